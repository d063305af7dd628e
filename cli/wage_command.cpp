#include <string>

#include "cli/commands.h"
#include "cli/failure.h"
#include "cli/line_input.h"
#include "cli/output.h"
#include "common/input_error.h"
#include "common/line_ends.h"
#include "compute/evaluate.h"
#include "pages/income/wage_tax.h"

namespace vesmira::cli {

namespace {

constexpr std::string_view kDefaultDeduction = "2000";

}  // namespace

int wageCommand(const Args& args, Output& output) {
    if (args.size() > 2) return usageError("wage takes at most AMOUNT and DEDUCTION");
    if (!args.empty()) {
        checkArguments(args);
        const std::string amount = enteredAmount(args[0]);
        const auto tax = wageTax(amount, args.size() > 1 ? args[1] : kDefaultDeduction);
        if (!tax) throw Failure{kInputErrorText};
        output.write(tax->taxText);
        output.put('\n');
        if (amount != kFormulaError) return 0;
        say("the formula could not be read", output);
        return 1;
    }

    // The rows as the wages page collects them, one per input line.
    WageLedger ledger;
    bool allAmounts = true;
    LineInput input(0, output);
    for (std::string_view line; input.next(line);) {
        const std::size_t tab = line.find('\t');
        const std::string amount = enteredAmount(line.substr(0, tab));
        const std::string_view deduction =
            tab == std::string_view::npos ? kDefaultDeduction : line.substr(tab + 1);
        if (amount == kFormulaError) {
            allAmounts = false;
            say("line " + std::to_string(input.lineNumber()) + ": the formula could not be read", output);
        }
        ledger.tjText += amount;
        const auto tax = wageTax(amount, deduction);
        if (!tax || !ledger.record(*tax))
            throw Failure{"line " + std::to_string(input.lineNumber()) + ": " + kInputErrorText};
    }
    output.write(withLineFeeds(ledger.tjText));
    output.write(ledger.totalLine.empty() ? std::string(kTotalCaption) + "0" : ledger.totalLine);
    output.put('\n');
    return allAmounts ? 0 : 1;
}

}  // namespace vesmira::cli
