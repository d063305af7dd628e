/*
 * Computes the monthly wage tax from the amount and deduction texts, and keeps the statistics rows
 * and running total in a plain struct. wageTax yields a WageTax or nothing. record then appends
 * that tax's fields to the row already started in tjText, adds the tax to a 32-bit total and
 * rebuilds the total line. view joins the header, the rows and that line for display.
 */
#include "pages/income/wage_tax.h"

#include <array>
#include <cmath>

#include "common/number.h"
#include "compute/evaluate.h"

namespace vesmira {

namespace {

struct BracketRow {
    double upTo;  // upper bound, included
    WageBracket bracket;
};

// Each quick deduction keeps the tax continuous at the bounds: at 500, 500 × 0.05 = 25 equals 500
// × 0.10 − 25.
constexpr std::array<BracketRow, 9> kBrackets{{
    {500, {0.05, "0.05", 0}},
    {2000, {0.10, "0.10", 25}},
    {5000, {0.15, "0.15", 125}},
    {20000, {0.20, "0.20", 375}},
    {40000, {0.25, "0.25", 1375}},
    {60000, {0.30, "0.30", 3375}},
    {80000, {0.35, "0.35", 6375}},
    {100000, {0.40, "0.40", 10375}},
    {INFINITY, {0.45, "0.45", 15375}},
}};

}  // namespace

WageBracket wageBracket(double taxable) {
    if (taxable > 0) {
        for (const BracketRow& row : kBrackets)
            if (taxable <= row.upTo) return row.bracket;
    }
    return {0, "0.00", 0};
}

std::optional<WageTax> wageTax(std::string_view amountText, std::string_view deductionText) {
    // The deduction is read before the income.
    const std::optional<double> deduction = ValNum(deductionText);
    if (!deduction) return std::nullopt;
    const std::optional<double> amount = ValNum(amountText);
    if (!amount) return std::nullopt;
    const double taxable = *amount - *deduction;
    if (!std::isfinite(taxable)) return std::nullopt;
    const WageBracket bracket = wageBracket(taxable);
    // Example: 30000 less 2000 is 28000, in the 25 % bracket, so the tax is 7000 − 1375 = 5625.00.
    const double tax = RoundHalfEven(taxable * bracket.rate - bracket.quickDeduction, 2);
    return WageTax{bracket, tax, FormatMoney(tax)};
}

bool holdsOperator(std::string_view amountText) {
    return amountText.find_first_of("/*-+") != std::string_view::npos;
}

std::string enteredAmount(std::string_view amountText) {
    return holdsOperator(amountText) ? Evaluate(amountText) : std::string(amountText);
}

bool WageLedger::record(const WageTax& tax) {
    tjText += '\t';
    tjText += tax.bracket.rateText;
    tjText += '\t';
    tjText += NumToText(tax.bracket.quickDeduction);
    // The sum is formed as a double in hundredths before rounding. Example: a total of 7500 plus a
    // tax of 75.00 gives 15000.
    const std::optional<std::int32_t> sum = ToInt32HalfEven(tjSum + tax.tax * 100);
    if (!sum) return false;
    tjSum = *sum;
    tjText += '\t' + tax.taxText + "\r\n";
    // The line is rebuilt from tjSum on every successful record, so it matches the total until
    // clear empties both.
    totalLine = std::string(kTotalCaption) + NumToText(RoundHalfEven(tjSum / 100.0, 2));
    return true;
}

void WageLedger::clear() {
    tjText.clear();
    tjSum = 0;
    totalLine.clear();
}

std::optional<std::string> WageLedger::view() const {
    if (tjText.empty()) return std::nullopt;
    return "收入    税率    扣除     税额\r\n" + tjText + "\r\n-----------\r\n" + totalLine;
}

}  // namespace vesmira
