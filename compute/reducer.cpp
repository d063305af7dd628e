#include "compute/reducer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "common/number.h"
#include "compute/evaluate.h"
#include "compute/prepare.h"

namespace vesmira {

namespace {

// The sanitizer build checks itself after every step (see selfCheck). That
// costs a pass over the text per step, so longer texts go unchecked.
#ifdef VESMIRA_SELF_CHECK
constexpr bool kSelfCheck = true;
#else
constexpr bool kSelfCheck = false;
#endif
constexpr std::size_t kSelfCheckUpTo = 4096;

// A value written in exponent form with "+" would split at it at the next
// scan, and "1E" is no number. Every other text of OperandText is one
// ToNumber accepts: digits with at most one point and "E-" exponent, a
// leading "-", and never beyond the range of a double.
void checkWritable(const std::string& value) {
    if (value.find('+') != std::string::npos) throw FormulaError{};
}

}  // namespace

Reducer::Reducer(std::string_view prepared, std::vector<std::size_t> opens)
    : prepared_(prepared),
      opens_(std::move(opens)),
      text_(prepared),
      total_(static_cast<std::int64_t>(prepared.size())) {
    if (opens_.empty()) return;
    beforeOf_.reserve(opens_.size());
    OperandShape operand;
    BeforeId shared;
    for (char c : prepared_) {
        if (c == '(') {
            if (shared == kNone && !operand.empty()) {
                shared = BeforeId(before_.size());
                before_.push_back(operand);
            }
            beforeOf_.push_back(shared);
        } else if (isOperator(c)) {
            operand = OperandShape{};
            shared = kNone;
        } else if (c != ')') {
            operand.append(c);
            shared = kNone;
        }
    }
}

std::string Reducer::run() {
    std::size_t end = prepared_.size();
    for (std::size_t k = opens_.size(); k-- > 0;) {
        text_.push(opens_[k] + 1, end);
        end = opens_[k];
        bracket_ = opens_[k] + 1;
        step("pushing the text after the \"(\"", static_cast<std::int64_t>(bracket_));
        reduceInnermostBracket(k);
    }
    text_.push(0, end);
    bracket_ = 0;
    step("pushing the text before the first \"(\"");
    return reduceOuterText();
}

// The innermost bracket: the last "(" and the first ")" after it, the top
// region in between. Its inside is evaluated as a text of its own, and the
// value takes the place of the bracket.
void Reducer::reduceInnermostBracket(std::size_t k) {
    const Region& inside = text_.inside();
    // An inside that ends with "#" counts as prepared: it gets no sign
    // rewriting and no second end marker.
    const bool markerInText = text_.isEndMarker(inside.bottom);
    const bool changes = markerInText || text_.products().size() > inside.products ||
                         text_.quotients().size() > inside.quotients || text_.sums().size() > inside.sums;
    checkInside(markerInText);

    const std::int32_t lengthBefore = inside.length;
    if (changes) reduceOperations(markerInText);
    const std::int32_t lengthAfter = text_.inside().length;
    const bool oneOperand = text_.inside().top == text_.inside().bottom;
    const ItemId last = text_.removeClose();
    total_ += lengthAfter - lengthBefore - 2;
    if (total_ > static_cast<std::int64_t>(kMaxExpressionLength)) throw FormulaError{};
    step("the value in place of the bracket", static_cast<std::int64_t>(bracket_ - 1));
    // With nothing reduced only the brackets went, and operands take no
    // brackets: every operand of the outer text is as it was.
    if (!changes) return;

    // The scan after the splice. Only two operands changed: the one the
    // value's first operand joins across the "(", and the one its last joins
    // across the ")"; with a one-operand value they are the same.
    if (!oneOperand && !text_.reach(last).accepted()) throw FormulaError{};
    const OperandShape reach = text_.reach(text_.top());
    const BeforeId before = beforeOf_[k];
    if (!(before == kNone ? reach : join(before_[before.index()], reach)).accepted()) throw FormulaError{};
}

// The first scan of the inside as a text of its own. The operands between its
// first and its last are whole operands of the outer text as well, which
// passed the outer text's scans; only the first and the last run on across
// the brackets there, so they are checked on their own here.
void Reducer::checkInside(bool markerInText) {
    const Region& inside = text_.inside();
    if (!text_.isOperand(inside.top)) throw FormulaError{};
    const ItemId last = markerInText ? text_.above(inside.bottom) : inside.bottom;
    if (!text_.isOperand(last)) throw FormulaError{};
    if (!markerInText && inside.rewritableMinus > 0) throw FormulaError{};
    OperandStore& operands = text_.operands();
    if (!operands.shape(text_.operand(inside.top)).accepted()) throw FormulaError{};
    if (last != inside.top && !operands.shape(text_.operand(last)).accepted()) throw FormulaError{};
}

// The outer text, once no bracket is left: every operation, then the text
// without its end marker.
std::string Reducer::reduceOuterText() {
    reduceOperations(true);
    return text_.text();
}

// Every "*" of the top region left to right, then every "/", then every "+",
// as the rules reduce them one per scan. In the end the end marker goes.
void Reducer::reduceOperations(bool markerInText) {
    auto reduceEach = [&](std::vector<ItemId>& operators, std::size_t from) {
        for (std::size_t i = operators.size(); i-- > from;) reduceProduct(operators[i], markerInText);
        operators.resize(from);
    };
    reduceEach(text_.products(), text_.inside().products);
    reduceEach(text_.quotients(), text_.inside().quotients);

    std::vector<ItemId>& sums = text_.sums();
    const std::size_t sumsFrom = text_.inside().sums;
    for (;;) {
        // A sum's cut may have taken later "+" with it.
        while (sums.size() > sumsFrom && text_.removed(sums.back())) sums.pop_back();
        if (sums.size() == sumsFrom) break;
        if (!reduceSum(markerInText)) {
            sums.resize(sumsFrom);
            return;
        }
    }
    if (markerInText) {
        text_.remove(text_.inside().bottom);
        step("removing the end marker");
    }
}

// a * b or a / b becomes one value.
void Reducer::reduceProduct(ItemId op, bool markerInText) {
    const bool product = text_.op(op) == '*';
    const ItemId a = text_.above(op);
    const ItemId b = text_.below(op);
    const double x = valueOf(a);
    const double y = valueOf(b);
    if (!product && y == 0) throw FormulaError{};
    const double result = product ? x * y : x / y;
    if (!std::isfinite(result)) throw FormulaError{};
    const std::string value = OperandText(result);
    checkWritable(value);
    text_.remove(op);
    text_.remove(b);
    text_.write(a, text_.operands().keep(value));
    checkLength(markerInText);
    step(product ? "a product" : "a quotient");
}

// The first "+" adds the first two operands wherever it stands, and the text
// goes on from the length of operand 2 after that "+". Returns false when that
// cut falls past the end, so the value stands alone without end marker.
bool Reducer::reduceSum(bool markerInText) {
    const Region& inside = text_.inside();
    const ItemId first = inside.top;
    const ItemId second = text_.below(text_.below(first));
    const ItemId plus = text_.sums().back();
    const double x = valueOf(first) + valueOf(second);
    if (!std::isfinite(x)) throw FormulaError{};
    const std::string value = OperandText(x);
    std::int64_t position = 0;
    for (ItemId i = first; i != plus; i = text_.below(i)) position += text_.length(i);
    const std::int64_t cut = position + 1 + text_.length(second);

    if (cut >= inside.length + (markerInText ? 0 : 1)) {
        // Nothing is left, not even the end marker: the value is prepared and
        // evaluated again as a text of its own.
        const std::string again = Evaluate(value);
        if (again == kFormulaError) throw FormulaError{};
        while (inside.bottom != first) text_.remove(inside.bottom);
        text_.write(first, text_.operands().keep(again));
        step("a sum that leaves nothing after it");
        return false;
    }

    checkWritable(value);
    // Drop every item that lies wholly before the cut.
    const ItemId end = text_.below(inside.bottom);
    std::int64_t done = 0;
    ItemId i = first;
    while (i != end && done + text_.length(i) <= cut) {
        done += text_.length(i);
        i = text_.below(i);
    }
    while (text_.below(first) != i) text_.remove(text_.below(first));
    const std::string_view kept = text_.operands().keep(value);
    if (text_.isOperand(i)) {
        // The cut falls inside an operand, or at its start: the value and the
        // rest of that operand make the new first operand.
        text_.remove(first);
        text_.dropFront(i, static_cast<std::int32_t>(cut - done));
        text_.prepend(i, kept);
        if (!text_.operands().shape(text_.operand(i)).accepted()) throw FormulaError{};
    } else {
        // The cut falls on an operator or on the end marker: the value takes
        // the place of the first operand.
        text_.write(first, kept);
    }
    checkLength(markerInText);
    step("a sum");
    return true;
}

// Each operand is read once, by the step that consumes it.
double Reducer::valueOf(ItemId operand) {
    const std::optional<double> v = ValNum(text_.operands().view(text_.operand(operand), scratch_));
    if (!v) throw FormulaError{};
    return *v;
}

// The top region's text, with the end marker it has or gets as a text of its
// own, may not outgrow the limit of a scan.
void Reducer::checkLength(bool markerInText) {
    if (text_.inside().length + (markerInText ? 0 : 1) > static_cast<std::int64_t>(kMaxExpressionLength))
        throw FormulaError{};
}

void Reducer::step(const char* what, std::int64_t unpushed) {
    ++steps_;
    if constexpr (kSelfCheck) selfCheck(what, unpushed);
}

// Every kept shape, count and list recomputed from the text. The first step
// after which they differ from it is where the fast form and the rules part,
// so that is the step named.
void Reducer::selfCheck(const char* what, std::int64_t unpushed) {
    if (prepared_.size() > kSelfCheckUpTo) return;
    std::string wrong = text_.verify();
    if (wrong.empty() && unpushed >= 0 && total_ != unpushed + static_cast<std::int64_t>(text_.text().size()))
        wrong = "the length of the whole text is wrong";
    if (wrong.empty()) return;
    const std::string where =
        bracket_ == 0 ? "in the outer text" : "in the bracket at " + std::to_string(bracket_);
    std::fprintf(stderr, "Evaluator self-check failed after step %zu (%s, %s) of \"%.*s\": %s\n", steps_,
                 what, where.c_str(), static_cast<int>(std::min<std::size_t>(prepared_.size(), 200)),
                 prepared_.data(), wrong.c_str());
    std::abort();
}

}  // namespace vesmira
