#include "compute/operand_shape.h"

#include <algorithm>

namespace vesmira {

namespace {

// ToNumber's reading as a state machine over classes of characters.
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
static_assert(kStates == OperandShape::kStates);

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

}  // namespace

// A sign counts only as the first character of the run.
void OperandShape::push(DigitRun& run, bool sign, char c) {
    if (!run.open) return;
    if (sign && none(run)) {
        run.sign = true;
        run.negative = c == '-';
    } else if (c >= '0' && c <= '9') {
        ++run.count;
        run.value = pushDigit(run.value, c);
    } else {
        run.open = false;
    }
}

OperandShape::DigitRun OperandShape::join(const DigitRun& a, const DigitRun& b) {
    if (!a.open || none(b)) return a;
    if (none(a)) return b;
    DigitRun run = a;
    if (b.sign) {
        run.open = false;  // a sign inside the run ends it
        return run;
    }
    run.count = a.count + b.count;
    run.value = joinDigits(a.value, b.count, b.value);
    run.open = b.open;
    return run;
}

void OperandShape::append(char c) {
    const CharClass k = classOf(c);
    for (auto& state : next_) state = kNext[state][k];
    push(lead_, k == kSignChar, c);
    if (letter_) {
        push(exponent_, k == kSignChar, c);
    } else if (k == kDigitChar) {
        const bool allZero = leadingZeros_ == digits_;
        ++digits_;
        if (!point_) ++wholeDigits_;
        if (allZero && c == '0')
            ++leadingZeros_;
        else if (significant_.size() < kSignificantDigits)
            significant_ += c;
    } else if (k == kPointChar) {
        point_ = true;
    } else if (k == kLetterChar) {
        letter_ = true;
    }
    ++length_;
}

OperandShape shapeOf(std::string_view text) {
    OperandShape s;
    for (char c : text) s.append(c);
    return s;
}

// Every field is a function of the text, so the join is exact for any two
// texts, not only for those that ToNumber accepts.
OperandShape join(const OperandShape& a, const OperandShape& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    OperandShape s;
    for (std::uint8_t st = 0; st < kStates; ++st) s.next_[st] = b.next_[a.next_[st]];
    s.length_ = a.length_ + b.length_;
    s.lead_ = OperandShape::join(a.lead_, b.lead_);
    if (a.letter_) {
        // a's mantissa is complete, and b runs on in its exponent.
        s.digits_ = a.digits_;
        s.leadingZeros_ = a.leadingZeros_;
        s.wholeDigits_ = a.wholeDigits_;
        s.point_ = a.point_;
        s.letter_ = true;
        s.significant_ = a.significant_;
        s.exponent_ = OperandShape::join(a.exponent_, b.lead_);
        return s;
    }
    s.digits_ = a.digits_ + b.digits_;
    s.leadingZeros_ = a.leadingZeros_ == a.digits_ ? a.digits_ + b.leadingZeros_ : a.leadingZeros_;
    s.wholeDigits_ = a.point_ ? a.wholeDigits_ : a.digits_ + b.wholeDigits_;
    s.point_ = a.point_ || b.point_;
    s.letter_ = b.letter_;
    s.exponent_ = b.exponent_;
    if (a.leadingZeros_ < a.digits_) {
        // b's zeros before its first other digit are significant after a's.
        s.significant_ = a.significant_;
        std::size_t room = kSignificantDigits - s.significant_.size();
        const std::size_t zeros = std::min<std::size_t>(room, static_cast<std::size_t>(b.leadingZeros_));
        s.significant_.append(zeros, '0');
        room -= zeros;
        s.significant_.append(b.significant_, 0, room);
    } else {
        s.significant_ = b.significant_;
    }
    return s;
}

bool OperandShape::accepted() const {
    const std::uint8_t end = next_[kStart];
    if (end != kWhole && end != kFraction && end != kExponent && end != kTrailing) return false;
    if (leadingZeros_ == digits_) return true;  // zero
    const std::int64_t e = exponent_.negative ? -std::int64_t{exponent_.value} : exponent_.value;
    const std::int64_t magnitude = std::int64_t{wholeDigits_} - leadingZeros_ - 1 + e;
    if (magnitude != 308) return magnitude < 308;
    const std::string_view digits = significant_;
    const int order = digits.compare(kOverflowDigits.substr(0, digits.size()));
    if (order != 0) return order < 0;
    return digits.size() < kOverflowDigits.size();  // the digits left over are zeros
}

}  // namespace vesmira
