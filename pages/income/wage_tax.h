#pragma once

// Monthly tax on wages and salaries: nine brackets from 5 % to 45 % applied
// to the income less the deduction, with the quick deduction of each bracket.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The statistics rows and the running total of the wage taxes.
struct WageLedger {
    std::string tjText;        // income TAB rate TAB quick deduction TAB tax CR LF, per row
    std::int32_t tjSum = 0;    // the running total in hundredths
    std::string totalLine;     // kTotalCaption and the total; empty until the first row

    // Completes the current row with the tax's rate, quick deduction and tax,
    // and adds the tax to the total. When the total would leave the 32-bit
    // range it returns false with the rate and quick deduction written but
    // the total, the tax field and the line end not.
    [[nodiscard]] bool record(const WageTax& tax);

    void clear();

    // The statistics view: header, rows, an empty line, a rule, the total
    // line. Empty when there are no rows, so the view keeps what it shows.
    std::optional<std::string> view() const;
};

}  // namespace vesmira
