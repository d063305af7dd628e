/*
 * Holds the wage bracket table, turns the amount and deduction texts into a tax, and keeps the
 * statistics rows and running total the wages page shows. readWageTax is the shared core: wageTax
 * drops its failed step, while wageCalculation turns its result into page writes, a row fragment
 * and a new total checked against a TotalRange. WageLedger passes its stored total into
 * wageCalculation and commits the row and the total. Its enter first evaluates an amount that
 * holds an operator and starts the row with it.
 */
#include "pages/income/wage_rules.h"

#include <array>
#include <cmath>
#include <variant>

#include "common/number.h"
#include "compute/evaluate.h"

namespace vesmira {

namespace {

struct BracketRow {
    double upTo;  // upper bound, included
    WageBracket bracket;
};

// The rows are searched in order, so each upper bound must exceed the one before; the last bound
// of INFINITY catches every finite amount.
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
    // Zero, negative amounts and NaN all fail this test and get the zero bracket.
    if (taxable > 0) {
        for (const BracketRow& row : kBrackets)
            if (taxable <= row.upTo) return row.bracket;
    }
    return {0, "0.00", 0};
}

namespace {

// Steps 1 to 6 of Cmdjs0: the tax, or the step whose number failed.
std::variant<WageTax, int> readWageTax(std::string_view amountText, std::string_view deductionText) {
    // The deduction is read before the income.
    const std::optional<double> deduction = ValNum(deductionText);
    if (!deduction) return 1;
    const std::optional<double> amount = ValNum(amountText);
    if (!amount) return 2;
    const double taxable = *amount - *deduction;
    if (!std::isfinite(taxable)) return 3;
    const WageBracket bracket = wageBracket(taxable);
    // Example: 3000 less 2000 leaves 1000 in the 10 % bracket, so the tax is 1000 × 0.10 − 25 =
    // 75.00.
    const double tax = RoundHalfEven(taxable * bracket.rate - bracket.quickDeduction, 2);
    return WageTax{bracket, tax, FormatMoney(tax)};
}

}  // namespace

std::optional<WageTax> wageTax(std::string_view amountText, std::string_view deductionText) {
    auto tax = readWageTax(amountText, deductionText);
    if (auto* found = std::get_if<WageTax>(&tax)) return std::move(*found);
    return std::nullopt;
}

bool holdsOperator(std::string_view amountText) {
    // A leading minus sign also counts, so a negative amount goes through Evaluate too.
    return amountText.find_first_of("/*-+") != std::string_view::npos;
}

std::string enteredAmount(std::string_view amountText) {
    return holdsOperator(amountText) ? Evaluate(amountText) : std::string(amountText);
}

std::string totalLine(std::int64_t hundredths) {
    // Example: 32550 hundredths give the caption followed by 325.5.
    return std::string(kTotalCaption) + NumToText(RoundHalfEven(static_cast<double>(hundredths) / 100.0, 2));
}

WageCalculation wageCalculation(std::string_view amountText, std::string_view deductionText,
                                std::int64_t tjSum, TotalRange range) {
    WageCalculation c;
    const auto read = readWageTax(amountText, deductionText);
    if (const int* failed = std::get_if<int>(&read)) {
        // The failed step is 1 for the deduction, 2 for the amount, or 3 for the taxable amount.
        c.page.stopAt(*failed);
        return c;
    }
    const WageTax* tax = std::get_if<WageTax>(&read);
    c.page.box(kWageResultBox, tax->taxText);
    c.row = '\t' + std::string(tax->bracket.rateText) + '\t' + NumToText(tax->bracket.quickDeduction);
    // The tax in cents joins the total as a double and is rounded half to even to a whole number;
    // an empty result means the total left the range. Example: a total of 7500 plus a tax of
    // 325.00 gives 40000.
    c.tjSum = toWholeHalfEven(static_cast<double>(tjSum) + tax->tax * 100, range.lowest, range.highest);
    if (!c.tjSum) {
        c.page.stopAt(8);
        return c;
    }
    c.row += '\t' + tax->taxText + "\r\n";
    return c;
}

Calculation WageLedger::calculate(std::string_view amountText, std::string_view deductionText) {
    WageCalculation c = wageCalculation(amountText, deductionText, tjSum_, range_);
    // The fragment is appended even on a stop at step 8, where it holds only the rate and the
    // quick deduction; on an earlier stop it is empty.
    tjText_ += c.row;
    if (c.tjSum) {
        tjSum_ = *c.tjSum;
        // totalled_ turns on with the first tax the total takes, and from then on totalTip is not
        // empty.
        totalled_ = true;
    }
    return std::move(c.page);
}

WageEntry WageLedger::enter(std::string_view amountText, std::string_view deductionText) {
    WageEntry entry{holdsOperator(amountText), enteredAmount(amountText), {}};
    // The income field goes in before calculate appends the rest, so each row starts with the
    // amount as entered or as evaluated.
    tjText_ += entry.amount;
    // The evaluated text, not the typed expression, is what gets taxed.
    entry.calculation = calculate(entry.amount, deductionText);
    return entry;
}

void WageLedger::clear() {
    tjText_.clear();
    tjSum_ = 0;
    totalled_ = false;
}

std::optional<std::string> statisticsView(std::string_view tjText, std::string_view totalTip) {
    // With no rows there is no view, for example right after clear.
    if (tjText.empty()) return std::nullopt;
    return "收入    税率    扣除     税额\r\n" + std::string(tjText) + "\r\n-----------\r\n" +
           std::string(totalTip);
}

}  // namespace vesmira
