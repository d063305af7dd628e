#pragma once

// Monthly tax on wages and salaries: nine brackets from 5 % to 45 % applied
// to the income less the deduction, with the quick deduction of each bracket.
// The statistics rows and the running total of the wages page live here too.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/calculation.h"

namespace vesmira {

struct WageBracket {
    double rate;
    std::string_view rateText;  // the rate as the statistics row writes it
    double quickDeduction;
};

// The bracket of a taxable amount: each bracket excludes its lower bound and
// includes its upper one; zero and below pay nothing.
WageBracket wageBracket(double taxable);

struct WageTax {
    WageBracket bracket;
    double tax;           // rounded to cents, halves to even
    std::string taxText;  // as the result box shows it, "325.00"
};

// Tax from the texts of the amount and deduction boxes, each read by its
// leading number (an expression is not evaluated here). Empty when a number
// or the taxable amount lies beyond the range of a double.
[[nodiscard]] std::optional<WageTax> wageTax(std::string_view amountText, std::string_view deductionText);

// An amount is evaluated as an expression when it holds one of "/*-+".
bool holdsOperator(std::string_view amountText);

// The amount as Enter takes it: evaluated when it holds an operator.
std::string enteredAmount(std::string_view amountText);

inline constexpr std::string_view kTotalCaption = "累计应纳税额为：";

// "累计应纳税额为：" and a total in hundredths, in its shortest form (325, 1375.5).
std::string totalLine(std::int64_t hundredths);

// The range a running total in hundredths may take.
struct TotalRange {
    std::int64_t lowest;
    std::int64_t highest;
};

// The window keeps its total as a 32-bit integer: a total tax above
// 21474836.47 is an input error there.
inline constexpr TotalRange kWindowTotalRange{INT32_MIN, INT32_MAX};
// The command-line tool sums payrolls of any length.
inline constexpr TotalRange kWideTotalRange{INT64_MIN, INT64_MAX};

// The boxes of the wages page, by their index in Textsd0.
inline constexpr int kWageAmountBox = 0;
inline constexpr int kWageResultBox = 1;
inline constexpr int kWageDeductionBox = 2;
// The monthly deduction a wage earner takes unless another is typed.
inline constexpr char kDefaultDeduction[] = "2000";

// Cmdjs0 as data, given the total so far.
struct WageCalculation {
    // The page's writes: the tax into the result box. The button's tooltip
    // shows the ledger's total line, formatted only when it is shown.
    Calculation page;
    // What the statistics row gains: its rate and quick deduction, then its
    // tax field and line end once the total has taken the tax.
    std::string row;
    std::optional<std::int64_t> tjSum;  // the new total
};

// A number beyond a double stops Cmdjs0 before anything is written; a total
// leaving `range` stops it after the rate and quick deduction, so the row
// stays without its tax and the total keeps its value.
WageCalculation wageCalculation(std::string_view amountText, std::string_view deductionText,
                                std::int64_t tjSum, TotalRange range);

// Enter in the amount box, before the calculation.
struct WageEntry {
    bool evaluated;      // the amount held an operator and was replaced by its value
    std::string amount;  // the amount box's text after that: the row's income field
    Calculation calculation;
};

// The statistics rows and the running total of the wage taxes (tjText and
// tjSum), changed only through the steps of the wages page.
class WageLedger {
public:
    explicit WageLedger(TotalRange range) : range_(range) {}

    // Cmdjs0: computes and records the row's fields and the total. The writes
    // to boxes and to the tooltip are left to the caller.
    Calculation calculate(std::string_view amountText, std::string_view deductionText);

    // Enter in the amount box: an amount holding an operator is evaluated,
    // the amount starts the row as its income field, then Cmdjs0 runs on it.
    WageEntry enter(std::string_view amountText, std::string_view deductionText);

    // Clear ("清零(&K)"): no rows, a total of 0.
    void clear();

    const std::string& tjText() const { return tjText_; }
    std::int64_t tjSum() const { return tjSum_; }
    // The total line as the button's tooltip shows it: empty until a tax has
    // been added since the start or the last clear.
    std::string totalTip() const { return totalled_ ? totalLine(tjSum_) : std::string(); }

    // Hands over the rows collected so far and forgets them, for a caller
    // that prints rows as they come instead of keeping them.
    std::string takeRows() { return std::exchange(tjText_, {}); }

private:
    TotalRange range_;
    std::string tjText_;      // income TAB rate TAB quick deduction TAB tax CR LF, per row
    std::int64_t tjSum_ = 0;  // the running total in hundredths
    bool totalled_ = false;
};

// The statistics view: header, rows, an empty line, a rule, and the total line
// as the tooltip shows it. Empty when there are no rows, so the view keeps
// what it shows.
std::optional<std::string> statisticsView(std::string_view tjText, std::string_view totalTip);

}  // namespace vesmira
