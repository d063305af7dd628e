#include "common/number.h"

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

std::string u128ToString(U128 v) {
    std::string s;
    do {
        s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    } while (v != 0);
    return s;
}

// Whole-number digits of an integral double (exact for every magnitude).
std::string wholeDigits(double x) {
    char buf[400];
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::fixed, 0);
    return std::string(buf, res.ptr);
}

std::string formatSignificant(double x, bool leadingZero) {
    if (x == 0 || std::isnan(x)) return "0";
    if (std::isinf(x)) return x < 0 ? "-inf" : "inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
    std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
    std::string out;
    if (sci.front() == '-') {
        out += '-';
        sci.remove_prefix(1);
    }
    const std::size_t ePos = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, ePos))
        if (c != '.') digits += c;
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+'), sci.data() + sci.size(), exponent);
    digits.erase(digits.find_last_not_of('0') + 1);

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
    static constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    decimals = decimals < 0 ? 0 : (decimals > 15 ? 15 : decimals);
    const BinaryParts b = binaryParts(x);
    if (b.shift <= 0) return x;                       // already a whole number
    if (b.shift > 120) return std::copysign(0.0, x);  // far below half a unit
    // |x| * 10^decimals = scaled / 2^shift, exactly.
    const U128 scaled = static_cast<U128>(b.mantissa) * static_cast<std::uint64_t>(kPow10[decimals]);
    U128 q = scaled >> b.shift;
    const U128 rest = scaled - (q << b.shift);
    const U128 half = static_cast<U128>(1) << (b.shift - 1);
    if (rest > half || (rest == half && (q & 1) != 0)) ++q;
    double magnitude;
    if (q <= (static_cast<U128>(1) << 53)) {
        magnitude = static_cast<double>(q) / kPow10[decimals];  // both exact: one rounding
    } else {
        const std::string text = u128ToString(q) + "e-" + std::to_string(decimals);
        std::from_chars(text.data(), text.data() + text.size(), magnitude);
    }
    return std::copysign(magnitude, x);
}

std::string FormatMoney(double x) {
    if (!std::isfinite(x)) return NumToText(x);
    const BinaryParts b = binaryParts(x);
    std::string text;
    if (x == 0 || b.shift > 120) {
        text = "0.00";
    } else if (b.shift <= 0) {
        text = wholeDigits(x) + ".00";
    } else {
        // Cents, half away from zero, on the exact binary value.
        const U128 scaled = static_cast<U128>(b.mantissa) * 100;
        U128 cents = scaled >> b.shift;
        const U128 rest = scaled - (cents << b.shift);
        if (rest >= (static_cast<U128>(1) << (b.shift - 1))) ++cents;
        const auto fraction = static_cast<int>(cents % 100);
        text = u128ToString(cents / 100) + '.' + static_cast<char>('0' + fraction / 10) +
               static_cast<char>('0' + fraction % 10);
    }
    if (x < 0 && text.find_first_not_of("0.") != std::string::npos) text.insert(text.begin(), '-');
    return text;
}

std::optional<std::int64_t> ToWholeHalfEven(double x, std::int64_t lowest, std::int64_t highest) {
    if (!std::isfinite(x)) return std::nullopt;
    const double whole = std::nearbyint(x);  // the default rounding mode sends halves to even
    // 2^63 itself is the first double beyond the 64-bit range.
    if (whole < -0x1p63 || whole >= 0x1p63) return std::nullopt;
    const auto n = static_cast<std::int64_t>(whole);
    if (n < lowest || n > highest) return std::nullopt;
    return n;
}

std::optional<std::int32_t> ToInt32HalfEven(double x) {
    const auto n = ToWholeHalfEven(x, INT32_MIN, INT32_MAX);
    if (!n) return std::nullopt;
    return static_cast<std::int32_t>(*n);
}

}  // namespace vesmira
