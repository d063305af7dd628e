#include <string>

#include "cli/commands.h"
#include "cli/failure.h"
#include "cli/line_input.h"
#include "cli/output.h"
#include "common/input_error.h"
#include "compute/evaluate.h"
#include "pages/income/wage_rules.h"

namespace vesmira::cli {

namespace {

// Writes a completed statistics row with LF for its CR LF.
void writeRow(std::string_view row, Output& output) {
    if (row.ends_with("\r\n")) row.remove_suffix(2);
    output.writeLine(row);
}

}  // namespace

int wageCommand(const Args& args, Output& output) {
    if (args.size() > 2) return usageError("wage takes at most AMOUNT and DEDUCTION");
    if (!args.empty()) {
        checkArguments(args);
        const std::string amount = enteredAmount(args[0]);
        const auto tax = wageTax(amount, args.size() > 1 ? args[1] : kDefaultDeduction);
        if (!tax) throw Failure{kInputErrorText};
        output.writeLine(tax->taxText);
        if (amount != kFormulaError) return 0;
        say("the formula could not be read", output);
        return 1;
    }

    // One Enter of the wages page per input line, each row printed as soon as
    // it is complete. Unlike the window's 32-bit total, this one sums any
    // payroll.
    WageLedger ledger(kWideTotalRange);
    bool allAmounts = true;
    LineInput input(0, output);
    for (std::string_view line; input.next(line);) {
        const std::size_t tab = line.find('\t');
        const std::string_view deduction =
            tab == std::string_view::npos ? kDefaultDeduction : line.substr(tab + 1);
        const WageEntry entry = ledger.enter(line.substr(0, tab), deduction);
        if (entry.calculation.stopped()) throw Failure{linePrefix(input.lineNumber()) + kInputErrorText};
        writeRow(ledger.takeRows(), output);
        if (entry.amount == kFormulaError) {
            allAmounts = false;
            say(linePrefix(input.lineNumber()) + "the formula could not be read", output);
        }
    }
    output.writeLine(totalLine(ledger.tjSum()));
    return allAmounts ? 0 : 1;
}

}  // namespace vesmira::cli
