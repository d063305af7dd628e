#pragma once

// Sums of money as whole fen, so that every tax figure of the history is
// exact: a rate times a taxable amount in fen is a whole number of
// hundredths of a fen, rounded once. 128 bits hold the sums of any payroll.

#include <optional>
#include <string>
#include <string_view>

namespace vesmira {

__extension__ typedef __int128 Fen;

// The largest sum a field may hold: 9,999,999,999,999.99 yuan, so that every
// amount has at most 15 significant digits.
inline constexpr Fen kLargestFieldFen = Fen{999'999'999'999'999};

// n / d rounded to a whole number, halfway away from zero (d > 0).
Fen divideHalfAway(Fen n, Fen d);

// A number read from a field, to the fen: halfway away from zero on its
// decimal value, as FormatMoney rounds it. Empty beyond kLargestFieldFen.
[[nodiscard]] std::optional<Fen> fenFromNumber(double yuan);

// Whole yuan as fen.
constexpr Fen fenFromYuan(long long yuan) { return Fen{yuan} * 100; }

// "1234.56", "-0.50", "0.00".
std::string moneyText(Fen fen);

// moneyText(fen) appended to `text`.
void appendMoney(std::string& text, Fen fen);

}  // namespace vesmira
