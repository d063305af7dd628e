#include "compute/evaluate.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "common/number.h"
#include "compute/prepare.h"

// The rules work on the text: scan it, check every operand, reduce one
// bracket or one operation, write the value back as text, scan again. Doing
// literally that costs a full scan per step, so the working text is kept as a
// linked list of items (operand text, operators, closing brackets), and after
// a step only the operands that the step changed are checked: all others
// passed the previous scan unchanged. A written value is never empty, so a
// step changes nothing but the operands at its seams.
//
// Brackets are reduced from the last "(" backwards. The text left of the
// current "(" is therefore still the prepared text, and everything right of
// it is a stack that changes only at its top: the inside of the bracket.
// Operands run on across brackets, so an operand at a seam can be long and
// made of many pieces; whether ToNumber accepts it follows from the shapes of
// its pieces (see Shape) without reading it again.

namespace vesmira {

namespace {

struct FormulaError {};

bool isBracket(char c) { return c == '(' || c == ')'; }

// ToNumber's reading of a whole text as a state machine, so that the verdict
// on a text joined from pieces follows from what each piece does.
enum State : std::uint8_t {
    kStart,       // blanks only
    kSign,        // after the leading sign
    kWhole,       // digits (and group commas) before the point
    kPoint,       // a point with no digit before it yet
    kFraction,    // digits after the point, or a point after digits
    kMarker,      // the exponent letter
    kMarkerSign,  // the exponent's sign
    kExponent,    // exponent digits
    kTrailing,    // blanks after a complete number
    kDead,
    kStates
};

enum CharClass : std::uint8_t {
    kBlankChar,
    kSignChar,
    kDigitChar,
    kCommaChar,
    kPointChar,
    kLetterChar,
    kOtherChar,
    kClasses
};

CharClass classOf(char c) {
    if (c >= '0' && c <= '9') return kDigitChar;
    switch (c) {
        case ' ':
            return kBlankChar;
        case '+':
        case '-':
            return kSignChar;
        case ',':
            return kCommaChar;
        case '.':
            return kPointChar;
        case 'E':
        case 'e':
        case 'D':
        case 'd':
            return kLetterChar;
        default:
            return kOtherChar;
    }
}

constexpr std::uint8_t kNext[kStates][kClasses] = {
    // columns: blank, sign, digit, comma, point, exponent letter, other
    {kStart, kSign, kWhole, kDead, kPoint, kDead, kDead},           // start
    {kDead, kDead, kWhole, kDead, kPoint, kDead, kDead},            // sign
    {kTrailing, kDead, kWhole, kWhole, kFraction, kMarker, kDead},  // whole
    {kDead, kDead, kFraction, kDead, kDead, kDead, kDead},          // point
    {kTrailing, kDead, kFraction, kDead, kDead, kMarker, kDead},    // fraction
    {kDead, kMarkerSign, kExponent, kDead, kDead, kDead, kDead},    // marker
    {kDead, kDead, kExponent, kDead, kDead, kDead, kDead},          // marker sign
    {kTrailing, kDead, kExponent, kDead, kDead, kDead, kDead},      // exponent
    {kTrailing, kDead, kDead, kDead, kDead, kDead, kDead},          // trailing
    {kDead, kDead, kDead, kDead, kDead, kDead, kDead},              // dead
};

// 2^1024 - 2^970, halfway between the largest double and 2^1024: from here
// on a number rounds to infinity, and ToNumber refuses it. Between 1E308 and
// 1E309 the first 309 significant digits therefore decide.
constexpr std::string_view kOverflowDigits =
    "1797693134862315807937289714053034150799341327100378269361737789804449682927647509466490179"
    "7758720709633028641669288791094655554785194040263065748867150582068190890200070838367627385"
    "4845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342"
    "711559699508093042880177904174497792";
constexpr std::size_t kSignificantDigits = kOverflowDigits.size();

// ToNumber saturates the exponent's digits; any exponent this large is out of
// range (or rounds to zero) however long the mantissa is.
constexpr std::int32_t kExponentCap = 1'000'000'000;

std::int32_t pushDigit(std::int32_t value, char digit) {
    if (value >= kExponentCap) return kExponentCap;
    const std::int64_t next = std::int64_t{value} * 10 + (digit - '0');
    return next < kExponentCap ? static_cast<std::int32_t>(next) : kExponentCap;
}

// value followed by `count` more digits worth `tail`.
std::int32_t joinDigits(std::int32_t value, std::int32_t count, std::int32_t tail) {
    if (value == 0) return tail;
    if (value >= kExponentCap || count >= 10) return kExponentCap;
    std::int64_t joined = value;
    for (std::int32_t i = 0; i < count; ++i) joined *= 10;
    joined += tail;
    return joined < kExponentCap ? static_cast<std::int32_t>(joined) : kExponentCap;
}

// What a stretch of operand text contributes to ToNumber's verdict on any
// text it is part of: the state reached from each state, and the digits it
// adds to the mantissa or the exponent.
struct Shape {
    std::array<std::uint8_t, kStates> next{};
    std::int32_t length = 0;
    // Read as a mantissa (entered before any exponent letter).
    std::int32_t digits = 0;        // digits before the exponent letter
    std::int32_t leadingZeros = 0;  // of those, zeros before the first other digit
    std::int32_t wholeDigits = 0;   // of those, digits before the point
    bool point = false;
    bool marker = false;  // holds an exponent letter
    bool exponentSign = false;
    bool exponentNegative = false;
    std::int32_t exponent = 0;
    std::string significant;  // from the first non-zero mantissa digit, at most kSignificantDigits
    // Read as the continuation of an exponent.
    bool leadSign = false;
    bool leadNegative = false;
    bool onlyExponent = true;  // nothing but a sign and digits
    std::int32_t leadDigits = 0;
    std::int32_t leadValue = 0;
    // Minus signs, for the sign rewriting of a bracket's inside.
    bool firstMinus = false;
    std::int32_t innerMinus = 0;  // minus signs after the first character

    Shape() {
        for (std::uint8_t s = 0; s < kStates; ++s) next[s] = s;
    }
};

void append(Shape& s, char c) {
    const CharClass k = classOf(c);
    for (auto& state : s.next) state = kNext[state][k];
    if (c == '-') {
        if (s.length == 0)
            s.firstMinus = true;
        else
            ++s.innerMinus;
    }
    if (!s.marker) {
        if (k == kDigitChar) {
            const bool allZero = s.leadingZeros == s.digits;
            ++s.digits;
            if (!s.point) ++s.wholeDigits;
            if (allZero && c == '0')
                ++s.leadingZeros;
            else if (s.significant.size() < kSignificantDigits)
                s.significant += c;
        } else if (k == kPointChar) {
            s.point = true;
        } else if (k == kLetterChar) {
            s.marker = true;
        }
    } else if (k == kSignChar && !s.exponentSign) {
        s.exponentSign = true;
        s.exponentNegative = c == '-';
    } else if (k == kDigitChar) {
        s.exponent = pushDigit(s.exponent, c);
    }
    if (s.onlyExponent) {
        if (k == kSignChar && s.length == 0) {
            s.leadSign = true;
            s.leadNegative = c == '-';
        } else if (k == kDigitChar) {
            ++s.leadDigits;
            s.leadValue = pushDigit(s.leadValue, c);
        } else {
            s.onlyExponent = false;
        }
    }
    ++s.length;
}

Shape shapeOf(std::string_view text) {
    Shape s;
    for (char c : text) append(s, c);
    return s;
}

// The shape of a followed by b. Only texts that ToNumber accepts as a whole
// need correct digit counts; for the others the state machine says "dead".
Shape join(const Shape& a, const Shape& b) {
    if (a.length == 0) return b;
    if (b.length == 0) return a;
    Shape s;
    for (std::uint8_t st = 0; st < kStates; ++st) s.next[st] = b.next[a.next[st]];
    s.length = a.length + b.length;
    s.firstMinus = a.firstMinus;
    s.innerMinus = a.innerMinus + b.innerMinus + (b.firstMinus ? 1 : 0);
    if (a.marker) {
        s.digits = a.digits;
        s.leadingZeros = a.leadingZeros;
        s.wholeDigits = a.wholeDigits;
        s.point = a.point;
        s.marker = true;
        s.significant = a.significant;
        s.exponentSign = a.exponentSign || b.leadSign;
        s.exponentNegative = a.exponentSign ? a.exponentNegative : b.leadNegative;
        s.exponent = joinDigits(a.exponent, b.leadDigits, b.leadValue);
    } else {
        s.digits = a.digits + b.digits;
        s.leadingZeros = a.leadingZeros == a.digits ? a.digits + b.leadingZeros : a.leadingZeros;
        s.wholeDigits = a.point ? a.wholeDigits : a.digits + b.wholeDigits;
        s.point = a.point || b.point;
        s.marker = b.marker;
        s.exponentSign = b.exponentSign;
        s.exponentNegative = b.exponentNegative;
        s.exponent = b.exponent;
        if (a.leadingZeros < a.digits) {
            s.significant = a.significant;
            std::size_t room = kSignificantDigits - s.significant.size();
            const std::size_t zeros = std::min<std::size_t>(room, static_cast<std::size_t>(b.leadingZeros));
            s.significant.append(zeros, '0');
            room -= zeros;
            s.significant.append(b.significant, 0, room);
        } else {
            s.significant = b.significant;
        }
    }
    s.leadSign = a.leadSign;
    s.leadNegative = a.leadNegative;
    if (a.onlyExponent && !b.leadSign) {
        s.leadDigits = a.leadDigits + b.leadDigits;
        s.leadValue = joinDigits(a.leadValue, b.leadDigits, b.leadValue);
        s.onlyExponent = b.onlyExponent;
    } else {
        s.leadDigits = a.leadDigits;
        s.leadValue = a.leadValue;
        s.onlyExponent = false;
    }
    return s;
}

// Would ToNumber accept the whole text of this shape?
bool accepted(const Shape& s) {
    const std::uint8_t end = s.next[kStart];
    if (end != kWhole && end != kFraction && end != kExponent && end != kTrailing) return false;
    if (s.leadingZeros == s.digits) return true;  // zero
    const std::int64_t e = s.exponentNegative ? -s.exponent : s.exponent;
    const std::int64_t magnitude = s.wholeDigits - s.leadingZeros - 1 + e;
    if (magnitude != 308) return magnitude < 308;
    const std::string_view digits = s.significant;
    const int order = digits.compare(kOverflowDigits.substr(0, digits.size()));
    if (order != 0) return order < 0;
    return digits.size() < kOverflowDigits.size();  // the digits left over are zeros
}

// accepted(join(a, b)), without writing out the joined digits unless the
// number is close enough to the largest double to need them.
bool acceptedJoin(const Shape& a, const Shape& b) {
    if (a.length == 0) return accepted(b);
    if (b.length == 0) return accepted(a);
    const std::uint8_t end = b.next[a.next[kStart]];
    if (end != kWhole && end != kFraction && end != kExponent && end != kTrailing) return false;
    std::int32_t digits, leadingZeros, wholeDigits;
    std::int64_t e;
    if (a.marker) {
        digits = a.digits;
        leadingZeros = a.leadingZeros;
        wholeDigits = a.wholeDigits;
        const bool negative = a.exponentSign ? a.exponentNegative : b.leadNegative;
        const std::int32_t value = joinDigits(a.exponent, b.leadDigits, b.leadValue);
        e = negative ? -std::int64_t{value} : value;
    } else {
        digits = a.digits + b.digits;
        leadingZeros = a.leadingZeros == a.digits ? a.digits + b.leadingZeros : a.leadingZeros;
        wholeDigits = a.point ? a.wholeDigits : a.digits + b.wholeDigits;
        e = b.exponentNegative ? -std::int64_t{b.exponent} : b.exponent;
    }
    if (leadingZeros == digits) return true;
    const std::int64_t magnitude = std::int64_t{wholeDigits} - leadingZeros - 1 + e;
    if (magnitude != 308) return magnitude < 308;
    return accepted(join(a, b));
}

// A piece of operand text: a stretch of the prepared text or a written value.
struct Fragment {
    const char* data;
    std::int32_t size;
    std::int32_t next;
    std::int32_t shape = -1;  // while brackets are reduced, see Item
};

// While brackets are reduced, no fragment is longer than this, so cutting a
// few characters off the front of an operand rescans at most this many.
constexpr std::int32_t kPieceLength = 32;

enum class Kind : std::uint8_t { kText, kOperator, kClose };

// One item of the working text. Adjacent operand text is always one item.
//
// While brackets are reduced, an item's fragments form a queue built of two
// stacks, so that its shape stays known when fragments come and go at the
// front and arrive at the back: each fragment of the front part, up to
// `front`, holds the shape of itself and the rest of the front part; each
// fragment after it holds the shape of the back part up to itself.
struct Item {
    Kind kind;
    char op = 0;
    bool gone = false;
    std::int32_t up = -1;               // the item before it in the text
    std::int32_t down = -1;             // the item after it
    std::int32_t head = -1, tail = -1;  // fragments
    std::int32_t front = -1;            // last fragment of the front part
    std::int32_t pieces = 0;            // number of fragments
    std::int32_t length = 0;
    std::int32_t shape = -1;  // while brackets are reduced: of its text,
    std::int32_t reach = -1;  // and to the next operator, where that differs
};

// The items between two closing brackets. The top region is the inside of
// the bracket being reduced.
struct Region {
    // Where its operators begin in the operator stacks: a region's operators
    // are always the last ones there, as only the top region gets new ones.
    std::size_t products = 0, quotients = 0, sums = 0;
    std::int32_t top = -1, bottom = -1;  // first and last item
    std::int32_t length = 0;
    std::int32_t badMinus = 0;  // minus signs the sign rewriting would change
};

class Evaluator {
public:
    explicit Evaluator(std::string text) : s_(std::move(text)) {}

    std::string run();

private:
    void validate();
    void pushRange(std::size_t from, std::size_t to);
    void pushText(const char* data, std::int32_t size);
    void pushOperator(char op);
    void pushClose();
    std::int32_t newItem(Kind kind);
    void linkOnTop(std::int32_t item);
    void unlink(std::int32_t item);
    std::int32_t addFragment(const char* data, std::int32_t size);
    void setText(std::int32_t item, const char* data, std::int32_t size);
    void prependText(std::int32_t item, const char* data, std::int32_t size);
    void prependFragment(std::int32_t item, std::int32_t f, const Shape* own);
    void appendFragment(std::int32_t item, std::int32_t f);
    void popFragment(std::int32_t item);
    void dropFront(std::int32_t item, std::int32_t count);
    void joinTexts(std::int32_t upper, std::int32_t lower);
    Shape fragmentShape(std::int32_t f) const;
    const Shape& storedShape(std::int32_t f) const {
        return pieceShape_[static_cast<std::size_t>(fragments_[f].shape)];
    }
    void storeShape(std::int32_t f, Shape shape);
    void refreshShape(std::int32_t item);
    const char* own(std::string text);
    std::string textOf(std::int32_t item) const;
    double valueOf(std::int32_t item) const;
    std::int32_t badMinusOf(std::int32_t item) const;
    Shape& shapeAt(std::int32_t item) { return shape_[static_cast<std::size_t>(items_[item].shape)]; }
    const Shape& shapeAt(std::int32_t item) const {
        return shape_[static_cast<std::size_t>(items_[item].shape)];
    }
    const Shape* reachOf(std::int32_t item) const;
    const Shape* tailBelow(std::int32_t item) const;
    void refreshReach(std::int32_t item);
    void reduceBracket(std::size_t openIndex);
    // Reduces every operation of the top region; false when the text lost its
    // end marker and was evaluated afresh, leaving one item without it.
    bool reduceRegion(Region& r, bool markerInText);
    void reduceProduct(Region& r, std::int32_t op, std::int64_t& length);
    bool reduceSum(Region& r, bool markerInText, std::int64_t& length);
    static void checkValue(const std::string& text);
    std::string finish();

    std::string s_;
    std::vector<Item> items_;
    std::vector<Fragment> fragments_;
    std::vector<Shape> pieceShape_;
    std::vector<std::int32_t> scratch_;
    std::deque<std::string> owned_;
    std::vector<Shape> shape_;
    std::vector<Shape> reach_;
    std::vector<Region> regions_;
    std::vector<std::int32_t> products_, quotients_, sums_;  // operators, rightmost first
    std::vector<std::size_t> opens_;
    // Operand text before each "(" in the prepared text; brackets in a row
    // share one.
    std::vector<Shape> before_;
    std::vector<std::int32_t> beforeOf_;
    std::int32_t top_ = -1;
    std::int64_t total_ = 0;
    bool shapes_ = false;
};

void Evaluator::validate() {
    const std::size_t n = s_.size();
    std::int64_t depth = 0;
    std::string operand;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = s_[i];
        if (IsOperator(c)) {
            if (!ToNumber(operand)) throw FormulaError{};
            operand.clear();
        } else if (isBracket(c)) {
            if (i > 0 && isBracket(s_[i - 1]) && s_[i - 1] != c) throw FormulaError{};
            if (c == '(') {
                opens_.push_back(i);
                ++depth;
            } else if (--depth < 0) {
                throw FormulaError{};
            }
        } else {
            operand += c;
        }
    }
    if (depth != 0) throw FormulaError{};
}

std::int32_t Evaluator::addFragment(const char* data, std::int32_t size) {
    fragments_.push_back({data, size, -1});
    return static_cast<std::int32_t>(fragments_.size() - 1);
}

Shape Evaluator::fragmentShape(std::int32_t f) const {
    return shapeOf(std::string_view(fragments_[f].data, static_cast<std::size_t>(fragments_[f].size)));
}

void Evaluator::storeShape(std::int32_t f, Shape shape) {
    if (fragments_[f].shape < 0) {
        fragments_[f].shape = static_cast<std::int32_t>(pieceShape_.size());
        pieceShape_.push_back(std::move(shape));
    } else {
        pieceShape_[static_cast<std::size_t>(fragments_[f].shape)] = std::move(shape);
    }
}

void Evaluator::prependFragment(std::int32_t item, std::int32_t f, const Shape* own) {
    Item& it = items_[item];
    fragments_[f].next = it.head;
    if (it.head < 0) it.tail = f;
    if (shapes_) {
        Shape mine = own ? *own : fragmentShape(f);
        if (it.front < 0) {
            it.front = f;
            storeShape(f, std::move(mine));
        } else {
            storeShape(f, join(mine, storedShape(it.head)));
        }
    }
    it.head = f;
    ++it.pieces;
    it.length += fragments_[f].size;
}

void Evaluator::appendFragment(std::int32_t item, std::int32_t f) {
    Item& it = items_[item];
    fragments_[f].next = -1;
    if (shapes_) {
        const bool backEmpty = it.tail < 0 || it.tail == it.front;
        storeShape(f, backEmpty ? fragmentShape(f) : join(storedShape(it.tail), fragmentShape(f)));
    }
    if (it.tail >= 0)
        fragments_[it.tail].next = f;
    else
        it.head = f;
    it.tail = f;
    ++it.pieces;
    it.length += fragments_[f].size;
}

void Evaluator::popFragment(std::int32_t item) {
    Item& it = items_[item];
    if (shapes_ && it.front < 0) {
        // The front part is used up: the back part becomes the front part.
        scratch_.clear();
        for (std::int32_t f = it.head; f >= 0; f = fragments_[f].next) scratch_.push_back(f);
        for (std::size_t k = scratch_.size(); k-- > 0;) {
            const std::int32_t f = scratch_[k];
            storeShape(f, k + 1 == scratch_.size() ? fragmentShape(f)
                                                   : join(fragmentShape(f), storedShape(scratch_[k + 1])));
        }
        it.front = it.tail;
    }
    const std::int32_t f = it.head;
    it.head = fragments_[f].next;
    if (f == it.front) it.front = -1;
    if (it.head < 0) it.tail = -1;
    --it.pieces;
    it.length -= fragments_[f].size;
}

// Cuts `count` characters off the front of an item's text.
void Evaluator::dropFront(std::int32_t item, std::int32_t count) {
    while (count > 0) {
        const std::int32_t f = items_[item].head;
        const Fragment fr = fragments_[f];
        popFragment(item);
        if (fr.size <= count) {
            count -= fr.size;
        } else {
            prependFragment(item, addFragment(fr.data + count, fr.size - count), nullptr);
            count = 0;
        }
    }
}

void Evaluator::prependText(std::int32_t item, const char* data, std::int32_t size) {
    if (!shapes_) {
        prependFragment(item, addFragment(data, size), nullptr);
        return;
    }
    for (std::int32_t end = size; end > 0; end -= kPieceLength) {
        const std::int32_t start = end > kPieceLength ? end - kPieceLength : 0;
        prependFragment(item, addFragment(data + start, end - start), nullptr);
    }
}

void Evaluator::setText(std::int32_t item, const char* data, std::int32_t size) {
    Item& it = items_[item];
    it.head = it.tail = it.front = -1;
    it.pieces = it.length = 0;
    prependText(item, data, size);
}

// The lower item's text becomes the upper's followed by its own; the
// fragments of the shorter list move.
void Evaluator::joinTexts(std::int32_t upper, std::int32_t lower) {
    Item& up = items_[upper];
    Item& low = items_[lower];
    if (!shapes_) {
        fragments_[up.tail].next = low.head;
        low.head = up.head;
        low.pieces += up.pieces;
        low.length += up.length;
    } else if (up.pieces <= low.pieces) {
        scratch_.clear();
        for (std::int32_t f = up.head; f >= 0; f = fragments_[f].next) scratch_.push_back(f);
        for (std::size_t k = scratch_.size(); k-- > 0;) prependFragment(lower, scratch_[k], nullptr);
    } else {
        scratch_.clear();
        for (std::int32_t f = low.head; f >= 0; f = fragments_[f].next) scratch_.push_back(f);
        for (std::int32_t f : scratch_) appendFragment(upper, f);
        Item& u = items_[upper];
        Item& l = items_[lower];
        l.head = u.head;
        l.tail = u.tail;
        l.front = u.front;
        l.pieces = u.pieces;
        l.length = u.length;
    }
    Item& u = items_[upper];
    u.head = u.tail = u.front = -1;
    u.pieces = u.length = 0;
}

// The shape of an item's text from its fragments.
void Evaluator::refreshShape(std::int32_t item) {
    const Item& it = items_[item];
    const bool hasFront = it.front >= 0;
    const bool hasBack = it.tail >= 0 && it.tail != it.front;
    if (hasFront && hasBack)
        shapeAt(item) = join(storedShape(it.head), storedShape(it.tail));
    else if (hasFront)
        shapeAt(item) = storedShape(it.head);
    else if (hasBack)
        shapeAt(item) = storedShape(it.tail);
    else
        shapeAt(item) = Shape{};
}

const char* Evaluator::own(std::string text) {
    owned_.push_back(std::move(text));
    return owned_.back().data();
}

std::int32_t Evaluator::newItem(Kind kind) {
    items_.push_back(Item{kind});
    if (shapes_ && kind == Kind::kText) {
        items_.back().shape = static_cast<std::int32_t>(shape_.size());
        shape_.emplace_back();
    }
    return static_cast<std::int32_t>(items_.size() - 1);
}

void Evaluator::linkOnTop(std::int32_t item) {
    items_[item].down = top_;
    items_[item].up = -1;
    if (top_ >= 0) items_[top_].up = item;
    top_ = item;
}

void Evaluator::unlink(std::int32_t item) {
    Item& it = items_[item];
    if (it.up >= 0)
        items_[it.up].down = it.down;
    else
        top_ = it.down;
    if (it.down >= 0) items_[it.down].up = it.up;
    it.gone = true;
}

std::string Evaluator::textOf(std::int32_t item) const {
    const Item& it = items_[item];
    if (it.kind == Kind::kOperator) return std::string(1, it.op);
    std::string out;
    out.reserve(static_cast<std::size_t>(it.length));
    for (std::int32_t f = it.head; f >= 0; f = fragments_[f].next)
        out.append(fragments_[f].data, static_cast<std::size_t>(fragments_[f].size));
    return out;
}

// Each operand is read once, by the step that consumes it.
double Evaluator::valueOf(std::int32_t item) const {
    const Item& it = items_[item];
    const std::optional<double> v =
        it.head == it.tail
            ? ValNum(std::string_view(fragments_[it.head].data, static_cast<std::size_t>(it.length)))
            : ValNum(textOf(item));
    if (!v) throw FormulaError{};
    return *v;
}

// Minus signs of a text item that the sign rewriting would precede with "+":
// those inside it, and a leading one after "#".
std::int32_t Evaluator::badMinusOf(std::int32_t item) const {
    if (!shapes_ || items_[item].kind != Kind::kText) return 0;
    const Shape& s = shapeAt(item);
    const std::int32_t up = items_[item].up;
    const bool afterMarker = up >= 0 && items_[up].kind == Kind::kOperator && items_[up].op == '#';
    return s.innerMinus + (s.firstMinus && afterMarker ? 1 : 0);
}

// The shape of the text from the item to the next operator, brackets left
// out; none for a closing bracket right before an operator.
const Shape* Evaluator::reachOf(std::int32_t item) const {
    const Item& it = items_[item];
    if (it.reach >= 0) return &reach_[static_cast<std::size_t>(it.reach)];
    if (it.kind == Kind::kText) return &shapeAt(item);
    return nullptr;
}

const Shape* Evaluator::tailBelow(std::int32_t item) const {
    const std::int32_t d = items_[item].down;
    if (d < 0 || items_[d].kind == Kind::kOperator) return nullptr;
    return reachOf(d);
}

void Evaluator::refreshReach(std::int32_t item) {
    const Shape* below = tailBelow(item);
    Item& it = items_[item];
    if (below == nullptr) {
        it.reach = -1;
        return;
    }
    Shape reach = it.kind == Kind::kText ? join(shapeAt(item), *below) : *below;
    if (it.reach < 0) {
        it.reach = static_cast<std::int32_t>(reach_.size());
        reach_.push_back(std::move(reach));
    } else {
        reach_[static_cast<std::size_t>(it.reach)] = std::move(reach);
    }
}

void Evaluator::pushText(const char* data, std::int32_t size) {
    Region& r = regions_.back();
    r.length += size;
    if (top_ >= 0 && items_[top_].kind == Kind::kText) {
        if (shapes_) r.badMinus -= badMinusOf(top_);
        prependText(top_, data, size);
        if (shapes_) {
            refreshShape(top_);
            refreshReach(top_);
            r.badMinus += badMinusOf(top_);
        }
        return;
    }
    const std::int32_t item = newItem(Kind::kText);
    prependText(item, data, size);
    linkOnTop(item);
    r.top = item;
    if (r.bottom < 0) r.bottom = item;
    if (shapes_) {
        refreshShape(item);
        refreshReach(item);
        r.badMinus += badMinusOf(item);
    }
}

void Evaluator::pushOperator(char op) {
    Region& r = regions_.back();
    const std::int32_t item = newItem(Kind::kOperator);
    items_[item].op = op;
    items_[item].length = 1;
    r.length += 1;
    const std::int32_t below = top_;
    const std::int32_t before = below >= 0 ? badMinusOf(below) : 0;
    linkOnTop(item);
    if (below >= 0) r.badMinus += badMinusOf(below) - before;
    r.top = item;
    if (r.bottom < 0) r.bottom = item;
    if (op == '*')
        products_.push_back(item);
    else if (op == '/')
        quotients_.push_back(item);
    else if (op == '+')
        sums_.push_back(item);
}

void Evaluator::pushClose() {
    const std::int32_t item = newItem(Kind::kClose);
    linkOnTop(item);
    if (shapes_) refreshReach(item);
    Region r;
    r.products = products_.size();
    r.quotients = quotients_.size();
    r.sums = sums_.size();
    regions_.push_back(r);
}

// Pushes the prepared text from `from` to `to` (exclusive), right to left.
void Evaluator::pushRange(std::size_t from, std::size_t to) {
    std::size_t i = to;
    while (i > from) {
        const char c = s_[i - 1];
        if (IsOperator(c)) {
            pushOperator(c);
            --i;
        } else if (c == ')') {
            pushClose();
            --i;
        } else {
            std::size_t j = i - 1;
            while (j > from && !IsOperator(s_[j - 1]) && !isBracket(s_[j - 1])) --j;
            pushText(s_.data() + j, static_cast<std::int32_t>(i - j));
            i = j;
        }
    }
}

// A value written in exponent form with "+" splits at it at the next scan,
// and "1E" is no number. Every other text of OperandText is one ToNumber
// accepts: digits with at most one point and "E-" exponent, a leading "-",
// and never beyond the range of a double.
void Evaluator::checkValue(const std::string& text) {
    if (text.find('+') != std::string::npos) throw FormulaError{};
}

// The first "*" left to right, then the next: a * b becomes one value.
void Evaluator::reduceProduct(Region& r, std::int32_t op, std::int64_t& length) {
    const std::int32_t a = items_[op].up;
    const std::int32_t b = items_[op].down;
    const double x = valueOf(a);
    const double y = valueOf(b);
    double result;
    if (items_[op].op == '*') {
        result = x * y;
    } else {
        if (y == 0) throw FormulaError{};
        result = x / y;
    }
    if (!std::isfinite(result)) throw FormulaError{};
    std::string text = OperandText(result);
    checkValue(text);
    const std::int32_t removed = items_[a].length + 1 + items_[b].length;
    const auto size = static_cast<std::int32_t>(text.size());
    length += size - removed;
    if (length > static_cast<std::int64_t>(kMaxExpressionLength)) throw FormulaError{};
    r.length += size - removed;
    r.badMinus -= badMinusOf(a) + badMinusOf(b);
    if (r.bottom == b) r.bottom = a;
    unlink(op);
    unlink(b);
    setText(a, own(std::move(text)), size);
    if (shapes_) {
        refreshShape(a);
        items_[a].reach = -1;
        r.badMinus += badMinusOf(a);
    }
}

// The first "+" adds the first two operands wherever it stands, and the text
// goes on from the length of operand 2 after that "+". Returns false when that
// cut falls past the end, so the value stands alone without end marker.
bool Evaluator::reduceSum(Region& r, bool markerInText, std::int64_t& length) {
    const std::int32_t first = r.top;
    const std::int32_t second = items_[items_[first].down].down;
    const std::int32_t plus = sums_.back();
    const double x = valueOf(first) + valueOf(second);
    if (!std::isfinite(x)) throw FormulaError{};
    std::string text = OperandText(x);
    std::int64_t position = 0;
    for (std::int32_t i = first; i != plus; i = items_[i].down) position += items_[i].length;
    const std::int64_t cut = position + 1 + items_[second].length;

    if (cut >= length) {
        // Nothing is left, not even the end marker: the value is prepared and
        // evaluated again as a text of its own.
        const std::string again = Evaluate(text);
        if (again == kFormulaError) throw FormulaError{};
        const std::int32_t end = items_[r.bottom].down;
        while (items_[first].down != end) unlink(items_[first].down);
        const auto size = static_cast<std::int32_t>(again.size());
        setText(first, own(again), size);
        r.bottom = first;
        r.length = size;
        sums_.resize(r.sums);
        if (shapes_) {
            refreshShape(first);
            r.badMinus = badMinusOf(first);
        }
        length = size;
        return false;
    }

    checkValue(text);
    // Drop every item that lies wholly before the cut, and the part of the
    // item the cut falls in; their minus signs are counted while they still
    // stand after their operators.
    const std::int32_t end = items_[r.bottom].down;
    std::int64_t done = 0;
    std::int32_t i = r.top;
    while (i != end && done + items_[i].length <= cut) {
        done += items_[i].length;
        r.badMinus -= badMinusOf(i);
        i = items_[i].down;
    }
    if (i != end) r.badMinus -= badMinusOf(i);
    while (items_[first].down != i) unlink(items_[first].down);
    const auto size = static_cast<std::int32_t>(text.size());
    length = size + (length - cut);
    if (length > static_cast<std::int64_t>(kMaxExpressionLength)) throw FormulaError{};
    r.length = static_cast<std::int32_t>(length - (markerInText ? 0 : 1));
    const char* data = own(std::move(text));

    if (i != end && items_[i].kind == Kind::kText) {
        // The cut falls inside an operand, or at its start: the value and the
        // rest of that operand make the new first operand.
        unlink(first);
        r.top = i;
        dropFront(i, static_cast<std::int32_t>(cut - done));
        if (!shapes_ && !ToNumber(std::string(data, static_cast<std::size_t>(size)) + textOf(i)))
            throw FormulaError{};
        prependFragment(i, addFragment(data, size), nullptr);
        if (shapes_) {
            refreshShape(i);
            if (!accepted(shapeAt(i))) throw FormulaError{};
            refreshReach(i);
            r.badMinus += badMinusOf(i);
        }
        return true;
    }
    // The cut falls on an operator or on the end marker: the value takes the
    // place of the first operand.
    setText(first, data, size);
    if (i == end) r.bottom = first;
    if (shapes_) {
        refreshShape(first);
        refreshReach(first);
        r.badMinus += badMinusOf(first);
    }
    return true;
}

bool Evaluator::reduceRegion(Region& r, bool markerInText) {
    std::int64_t length = r.length + (markerInText ? 0 : 1);
    for (std::size_t i = products_.size(); i-- > r.products;) reduceProduct(r, products_[i], length);
    products_.resize(r.products);
    for (std::size_t i = quotients_.size(); i-- > r.quotients;) reduceProduct(r, quotients_[i], length);
    quotients_.resize(r.quotients);
    for (;;) {
        while (sums_.size() > r.sums && items_[sums_.back()].gone) sums_.pop_back();
        if (sums_.size() == r.sums) break;
        if (!reduceSum(r, markerInText, length)) return false;
    }
    if (markerInText) {
        const std::int32_t marker = r.bottom;
        r.bottom = items_[marker].up;
        r.length -= 1;
        unlink(marker);
    }
    return true;
}

void Evaluator::reduceBracket(std::size_t openIndex) {
    Region& r = regions_.back();
    const std::int32_t close = items_[r.bottom].down;
    const bool markerInText = items_[r.bottom].kind == Kind::kOperator && items_[r.bottom].op == '#';
    const bool unchanged = !markerInText && products_.size() == r.products &&
                           quotients_.size() == r.quotients && sums_.size() == r.sums;

    // The first scan of the inside: no empty first or last operand, no minus
    // sign that the sign rewriting would change (it always makes an operand
    // "1E", blank or empty), and the first and last operands are numbers.
    // The operands between them are whole operands of the outer text.
    if (items_[r.top].kind != Kind::kText) throw FormulaError{};
    const std::int32_t last = markerInText ? items_[r.bottom].up : r.bottom;
    if (last < 0 || items_[last].kind != Kind::kText) throw FormulaError{};
    if (!markerInText && r.badMinus > 0) throw FormulaError{};
    if (!accepted(shapeAt(r.top)) || !accepted(shapeAt(last))) throw FormulaError{};

    const std::int32_t insideLength = r.length;
    if (!unchanged) reduceRegion(r, markerInText);

    // Splice the value in place of the bracket.
    const std::int32_t valueLast = r.bottom;
    const bool oneOperand = r.top == valueLast;
    Region& outer = regions_[regions_.size() - 2];
    const std::int32_t below = items_[close].down;
    unlink(close);
    total_ += r.length - insideLength - 2;
    std::int32_t joined = valueLast;
    if (below >= 0 && items_[below].kind == Kind::kText) {
        // The value's last operand runs on into the text after ")".
        const std::int32_t bad = badMinusOf(valueLast) + badMinusOf(below);
        joinTexts(valueLast, below);
        refreshShape(below);
        refreshReach(below);
        if (r.top == valueLast) r.top = below;
        unlink(valueLast);
        r.badMinus += outer.badMinus - bad + badMinusOf(below);
        joined = below;
    } else {
        refreshReach(valueLast);
        r.badMinus += outer.badMinus;
        if (outer.bottom < 0) outer.bottom = valueLast;
    }
    outer.badMinus = r.badMinus;
    outer.top = r.top;
    outer.length += r.length;
    regions_.pop_back();
    if (total_ > static_cast<std::int64_t>(kMaxExpressionLength)) throw FormulaError{};
    if (unchanged) return;

    // The scan after the splice: only the operands at the two seams changed.
    if (!oneOperand) {
        refreshReach(top_);
        if (!accepted(*reachOf(joined))) throw FormulaError{};
    }
    if (!acceptedJoin(before_[static_cast<std::size_t>(beforeOf_[openIndex])], *reachOf(top_)))
        throw FormulaError{};
}

std::string Evaluator::finish() {
    Region& r = regions_.back();
    reduceRegion(r, true);
    std::string out;
    out.reserve(static_cast<std::size_t>(r.length));
    for (std::int32_t i = top_; i >= 0; i = items_[i].down) out += textOf(i);
    return out;
}

std::string Evaluator::run() {
    validate();
    total_ = static_cast<std::int64_t>(s_.size());
    regions_.reserve(opens_.size() + 1);
    regions_.emplace_back();
    items_.reserve(s_.size() + 1);
    fragments_.reserve(s_.size() + 1);
    if (opens_.empty()) {
        pushRange(0, s_.size());
        return finish();
    }

    shapes_ = true;
    shape_.reserve(s_.size() / 2 + 16);
    beforeOf_.reserve(opens_.size());
    Shape operand;
    bool taken = false;
    for (char c : s_) {
        if (IsOperator(c) || isBracket(c)) {
            if (c == '(') {
                if (!taken) before_.push_back(operand);
                beforeOf_.push_back(static_cast<std::int32_t>(before_.size() - 1));
                taken = true;
            } else if (c != ')') {
                operand = Shape{};
                taken = false;
            }
        } else {
            append(operand, c);
            taken = false;
        }
    }
    std::size_t upTo = s_.size();
    for (std::size_t k = opens_.size(); k-- > 0;) {
        pushRange(opens_[k] + 1, upTo);
        upTo = opens_[k];
        reduceBracket(k);
    }
    shapes_ = false;
    pushRange(0, upTo);
    return finish();
}

}  // namespace

std::string OperandText(double x) { return NumToTextNoLeadingZero(x); }

std::string Evaluate(std::string_view expression) {
    if (expression.empty()) return std::string(kFormulaError);
    std::string s = expression.back() == '#' ? std::string(expression) : PrepareExpression(expression);
    if (s.size() > kMaxExpressionLength) return std::string(kFormulaError);
    try {
        return Evaluator(std::move(s)).run();
    } catch (const FormulaError&) {
        return std::string(kFormulaError);
    }
}

}  // namespace vesmira
