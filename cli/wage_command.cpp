#include "cli/wage_command.h"

#include <string>

#include "cli/failure.h"
#include "cli/messages.h"
#include "cli/output.h"
#include "cli/row_runner.h"
#include "common/input_error.h"
#include "compute/evaluate.h"
#include "pages/income/wage_rules.h"

namespace vesmira::cli {

namespace {

std::string_view deductionOf(const Args& inputs) { return inputs.size() > 1 ? inputs[1] : kDefaultDeduction; }

// The tax as the result box shows it, after Enter in the amount box.
Row resultBoxRow(const Args& inputs) {
    const std::string amount = enteredAmount(inputs[0]);
    const auto tax = wageTax(amount, deductionOf(inputs));
    if (!tax) return {std::nullopt, kInputErrorText};
    return {tax->taxText, amount == kFormulaError ? std::string(kFormulaNotRead) : std::string()};
}

// One Enter of the wages page: the completed statistics row, with LF for
// its CR LF.
Row statisticsRow(WageLedger& ledger, const Args& inputs) {
    const WageEntry entry = ledger.enter(inputs[0], deductionOf(inputs));
    std::string row = ledger.takeRows();
    if (entry.calculation.stopped()) {
        // A number beyond a double, or a tax that leaves the 64-bit total
        // even alone (3E94), is a line that cannot be computed, and the
        // batch goes on. A total that the taxes so far carry beyond that
        // range stops it, as no later total could be right.
        const bool fitsAlone =
            !wageCalculation(entry.amount, deductionOf(inputs), 0, kWideTotalRange).page.stopped();
        if (fitsAlone) throw Failure{kInputErrorText};
        return {std::nullopt, kInputErrorText};
    }
    if (row.ends_with("\r\n")) row.resize(row.size() - 2);
    return {std::move(row), entry.amount == kFormulaError ? std::string(kFormulaNotRead) : std::string()};
}

// With arguments, the result box; from standard input the rows take a ledger.
const RowCommand kWage{
    .name = "wage",
    .synopsis = "AMOUNT [DEDUCTION]",
    .fewestArguments = 1,
    .fewestFields = 1,
    .most = 2,
    .compute = resultBoxRow,
};

}  // namespace

int wageCommand(const Args& args, Output& output) {
    if (!args.empty()) return runRowCommand(kWage, args, output);
    // Unlike the window's 32-bit total, this one sums any payroll.
    WageLedger ledger(kWideTotalRange);
    RowCommand rows = kWage;
    rows.compute = [&ledger](const Args& inputs) { return statisticsRow(ledger, inputs); };
    const int status = runRowLines(rows, output);
    output.writeLine(totalLine(ledger.tjSum()));
    return status;
}

}  // namespace vesmira::cli
