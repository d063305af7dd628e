#include "common/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace vesmira {

namespace {

// Exact products of a 53-bit mantissa and a power of ten need 128 bits.
__extension__ typedef unsigned __int128 U128;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The digits of a decimal number without its point, where the point stood,
// and its exponent.
struct DecimalParts {
    bool negative = false;
    std::string digits;
    std::int64_t pointPos = 0;  // digits before the point
    std::int64_t exponent = 0;
};

void addExponentDigit(std::int64_t& exponent, char c) {
    // Saturate: any exponent this large already means overflow or zero.
    if (exponent < 1'000'000'000) exponent = exponent * 10 + (c - '0');
}

// Decimal digits to the nearest double; empty when beyond the range.
std::optional<double> toDouble(const DecimalParts& p) {
    std::size_t first = p.digits.find_first_not_of('0');
    if (first == std::string::npos) return 0.0;
    // Decimal exponent of the first significant digit.
    const std::int64_t sci = p.pointPos - static_cast<std::int64_t>(first) - 1 + p.exponent;
    if (sci > 400) return std::nullopt;
    if (sci < -400) return 0.0;
    std::string text;
    text.reserve(p.digits.size() - first + 16);
    text += p.digits[first];
    text += '.';
    text.append(p.digits, first + 1, std::string::npos);
    text += 'e';
    text += std::to_string(sci);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (sci > 0) return std::nullopt;
        value = 0.0;  // underflow reads as zero
    } else if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return p.negative ? -value : value;
}

bool isValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool isExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// The common case of ValNum after the sign: at most 15 digits and one point,
// ending where the full reading would end too (not at a blank or an exponent
// letter, which it reads on through). Such digits make a whole number below
// 2^53 and the point a power of ten up to 10^15, both exact doubles, so one
// division gives the correctly rounded value, as the full reading does.
// Empty when the text needs the full reading.
std::optional<double> plainDecimal(std::string_view text, bool negative) {
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (++digits > 15) return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (i < text.size() && (isValBlank(text[i]) || isExponentLetter(text[i]))) return std::nullopt;
    if (whole == 0) return 0.0;
    const double value = static_cast<double>(whole) / kPow10[decimals];
    return negative ? -value : value;
}

std::optional<double> valRadix(std::string_view text, std::size_t i, int radix) {
    double value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isValBlank(c)) continue;
        int d = -1;
        if (isDigit(c))
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        if (d < 0 || d >= radix) break;
        value = value * radix + d;
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Binary value |x| = mantissa / 2^shift, with shift <= 0 meaning a whole number.
struct BinaryParts {
    std::uint64_t mantissa;
    int shift;
};

BinaryParts binaryParts(double x) {
    int e = 0;
    const double m = std::frexp(std::fabs(x), &e);
    return {static_cast<std::uint64_t>(std::ldexp(m, 53)), 53 - e};
}

// A finite non-zero magnitude written with 15 significant digits, the digits
// a user sees: digits[0] stands at 10^exponent.
struct Significant {
    char digits[15];
    int exponent;
};

Significant significant(double magnitude) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 14);
    Significant s{};
    s.digits[0] = buf[0];
    std::copy(buf + 2, buf + 16, s.digits + 1);  // d.dddddddddddddde±xx
    std::from_chars(buf + 17 + (buf[17] == '+'), res.ptr, s.exponent);
    return s;
}

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// What a value exactly halfway between two neighbours goes to.
enum class Halves { ToEven, AwayFromZero };

// |x| * 10^decimals rounded to a whole number where the binary value alone
// decides it as the 15-digit form would: the last kept decimal lies well
// inside the 15 digits, and |x| is further from a halfway point than a unit
// of its 15th digit, so its 15-digit form is not halfway either. Empty
// otherwise. This is the whole work for nearly every amount.
std::optional<std::uint64_t> unitsAwayFromHalf(double magnitude, int decimals) {
    if (magnitude * kPow10[decimals] >= 1e12) return std::nullopt;
    const BinaryParts b = binaryParts(magnitude);
    if (b.shift > 120) return 0;  // far below half a unit
    // magnitude * 10^decimals = scaled / 2^shift, exactly.
    const U128 scaled = static_cast<U128>(b.mantissa) * static_cast<std::uint64_t>(kPow10[decimals]);
    const U128 whole = scaled >> b.shift;
    const double fraction = std::ldexp(static_cast<double>(scaled - (whole << b.shift)), -b.shift);
    // A 15th-digit unit of |x| is at most |x| * 1e-14; whole + 1 exceeds |x| * 10^decimals.
    if (std::fabs(fraction - 0.5) <= (static_cast<double>(whole) + 1) * 1e-14) return std::nullopt;
    return static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
}

// The digits of |x| * 10^decimals rounded to a whole number, judged on the
// 15-digit form of |x|: exactly halfway only when that form is.
std::string unitsOfDecimalForm(double magnitude, int decimals, Halves halves) {
    const Significant s = significant(magnitude);
    // Digits of the form at or above the last kept decimal.
    const int kept = s.exponent + decimals + 1;
    if (kept < 0) return "0";  // below a tenth of a unit
    if (kept >= 15) return std::string(s.digits, 15) + std::string(static_cast<std::size_t>(kept - 15), '0');
    std::string units = kept == 0 ? "0" : std::string(s.digits, static_cast<std::size_t>(kept));
    const std::string_view dropped(s.digits + kept, static_cast<std::size_t>(15 - kept));
    const bool halfway = dropped[0] == '5' && dropped.find_first_not_of('0', 1) == std::string_view::npos;
    const bool up =
        halfway ? halves == Halves::AwayFromZero || (units.back() - '0') % 2 != 0 : dropped[0] >= '5';
    if (up) {
        std::size_t i = units.size();
        while (i > 0 && units[i - 1] == '9') units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    return units;
}

std::string formatSignificant(double x, bool leadingZero) {
    if (x == 0 || std::isnan(x)) return "0";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    const Significant s = significant(std::fabs(x));
    std::string out = x < 0 ? "-" : "";
    std::string digits(s.digits, 15);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = s.exponent;

    if (exponent >= 15 || exponent < -4) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += 'E';
        out += exponent < 0 ? '-' : '+';
        const int mag = std::abs(exponent);
        if (mag < 10) out += '0';
        out += std::to_string(mag);
    } else if (exponent >= 0) {
        const auto intLen = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intLen) {
            out += digits + std::string(intLen - digits.size(), '0');
        } else {
            out += digits.substr(0, intLen) + '.' + digits.substr(intLen);
        }
    } else {
        if (leadingZero) out += '0';
        out += '.' + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    }
    return out;
}

}  // namespace

std::optional<double> ValNum(std::string_view text) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && isValBlank(text[i])) ++i;
    };
    skipBlanks();
    if (i < text.size() && text[i] == '&') {
        std::size_t j = i + 1;
        while (j < text.size() && isValBlank(text[j])) ++j;
        if (j < text.size() && (text[j] == 'H' || text[j] == 'h')) return valRadix(text, j + 1, 16);
        if (j < text.size() && (text[j] == 'O' || text[j] == 'o')) return valRadix(text, j + 1, 8);
        return 0.0;
    }
    DecimalParts p;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        p.negative = text[i] == '-';
        ++i;
    }
    if (const std::optional<double> plain = plainDecimal(text.substr(i), p.negative)) return plain;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isValBlank(c)) continue;
        if (isDigit(c)) {
            p.digits += c;
            if (!point) ++p.pointPos;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (p.digits.empty()) return 0.0;
    if (i < text.size() && isExponentLetter(text[i])) {
        std::size_t j = i + 1;
        while (j < text.size() && isValBlank(text[j])) ++j;
        bool negative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) negative = text[j++] == '-';
        std::int64_t exponent = 0;
        bool any = false;
        for (; j < text.size(); ++j) {
            if (isValBlank(text[j])) continue;
            if (!isDigit(text[j])) break;
            addExponentDigit(exponent, text[j]);
            any = true;
        }
        if (any) p.exponent = negative ? -exponent : exponent;
    }
    return toDouble(p);
}

std::optional<double> ToNumber(std::string_view text) {
    const std::size_t from = text.find_first_not_of(' ');
    if (from == std::string_view::npos) return std::nullopt;
    text = text.substr(from, text.find_last_not_of(' ') + 1 - from);

    DecimalParts p;
    std::size_t i = 0;
    if (text[i] == '+' || text[i] == '-') p.negative = text[i++] == '-';
    for (; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            p.digits += text[i];
            ++p.pointPos;
        } else if (text[i] != ',' || p.digits.empty()) {
            break;
        }
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i) p.digits += text[i];
    }
    if (p.digits.empty()) return std::nullopt;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        std::int64_t exponent = 0;
        const std::size_t start = i;
        for (; i < text.size() && isDigit(text[i]); ++i) addExponentDigit(exponent, text[i]);
        if (i == start) return std::nullopt;
        p.exponent = negative ? -exponent : exponent;
    }
    if (i != text.size()) return std::nullopt;
    return toDouble(p);
}

std::string NumToText(double x) { return formatSignificant(x, true); }

std::string NumToTextNoLeadingZero(double x) { return formatSignificant(x, false); }

double RoundHalfEven(double x, int decimals) {
    if (!std::isfinite(x) || x == 0) return x;
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    const double magnitude = std::fabs(x);
    double rounded = 0;
    if (const auto units = unitsAwayFromHalf(magnitude, decimals)) {
        rounded = static_cast<double>(*units) / kPow10[decimals];  // both exact: one rounding
    } else {
        const std::string text =
            unitsOfDecimalForm(magnitude, decimals, Halves::ToEven) + "e-" + std::to_string(decimals);
        std::from_chars(text.data(), text.data() + text.size(), rounded);
    }
    return std::copysign(rounded, x);
}

std::string FormatMoney(double x) {
    if (!std::isfinite(x)) return NumToText(x);
    if (x == 0) return "0.00";
    const double magnitude = std::fabs(x);
    std::string text;
    if (const auto cents = unitsAwayFromHalf(magnitude, 2)) {
        char buf[24];
        text.assign(buf, std::to_chars(buf, buf + sizeof buf, *cents).ptr);
    } else {
        text = unitsOfDecimalForm(magnitude, 2, Halves::AwayFromZero);
    }
    if (text.size() < 3) text.insert(0, 3 - text.size(), '0');
    text.insert(text.size() - 2, 1, '.');
    if (x < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

std::optional<std::int64_t> toWholeHalfEven(double x, std::int64_t lowest, std::int64_t highest) {
    if (!std::isfinite(x)) return std::nullopt;
    const double whole = std::nearbyint(x);  // the default rounding mode sends halves to even
    // 2^63 itself is the first double beyond the 64-bit range.
    if (whole < -0x1p63 || whole >= 0x1p63) return std::nullopt;
    const auto n = static_cast<std::int64_t>(whole);
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

}  // namespace vesmira
