#pragma once

// Number texts as the calculators read and write them. The decimal point is
// always "." whatever the user's locale, and nothing here depends on Qt.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesmira {

// The lenient leading-number reading: blanks, tabs and line feeds are skipped
// wherever they stand; an optional sign, digits, one "." and an exponent
// (E or D) are read; "&H" and "&O" read a hexadecimal or octal whole number.
// Reading stops at the first other character, so "2,000" gives 2 and a text
// without a leading number gives 0. Only a number beyond the range of a
// double fails.
[[nodiscard]] std::optional<double> ValNum(std::string_view text);

// The strict conversion of a whole text: blanks (U+0020) before and after, one
// leading sign, digit-group commas after the first digit, one ".", and an
// exponent (E or D, optional sign, at least one digit). Everything else fails:
// an empty text, any other character, a value beyond the range of a double,
// and also the forms some platforms add (currency signs, parentheses, a
// trailing sign, "&H" prefixes).
[[nodiscard]] std::optional<double> ToNumber(std::string_view text);

// Plain decimal text of a double with at most 15 significant digits: no group
// separators, no trailing zeros, "0" for zero (negative zero included), and
// exponent form ("1E+15", "1E-05") from 1E15 up and below 1E-4.
std::string NumToText(double x);

// The same digits with the "0" before the point left out (.25, -.25).
std::string NumToTextNoLeadingZero(double x);

// Rounds to `decimals` (0 to 15) decimals the value as NumToText writes it,
// with 15 significant digits: a value halfway there goes to the even
// neighbour (0.125 gives 0.12, 0.015 gives 0.02 although its double lies a
// little below 0.015), and digits beyond the 15th count as zeros.
double RoundHalfEven(double x, int decimals);

// The pattern "###0.00" on the same 15 significant digits: at least one
// integer digit, exactly two decimals, halves rounded away from zero (1.005
// gives 1.01), "-" only before a non-zero result; 1e23 gives
// 100000000000000000000000.00.
std::string FormatMoney(double x);

// The number, when it is finite: a step whose result overflowed to an
// infinity, or is no number, fails.
[[nodiscard]] inline std::optional<double> finite(double x) {
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}

// A double as a whole number of a running total: nearest whole number,
// halves to even; empty outside `lowest` to `highest`.
[[nodiscard]] std::optional<std::int64_t> toWholeHalfEven(double x, std::int64_t lowest,
                                                          std::int64_t highest);

}  // namespace vesmira
