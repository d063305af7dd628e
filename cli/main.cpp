// vesmira-calc: the calculators of the window for scripts and spreadsheet
// columns. Every figure comes from the same library as the window's.

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/input_error.h"
#include "common/line_ends.h"
#include "compute/evaluate.h"
#include "pages/income/wage_rules.h"

namespace {

using Args = std::vector<std::string_view>;

constexpr std::string_view kUsage =
    "Usage: vesmira-calc COMMAND [ARGUMENT...]\n"
    "\n"
    "The Vesmira individual income tax calculators (rules of 2008) on the command line.\n"
    "Without arguments a command reads one input per line from standard input\n"
    "(UTF-8; a trailing CR is dropped) and prints one result per line.\n"
    "\n"
    "Commands:\n"
    "  eval [EXPR...]               value of each arithmetic expression, or 公式有错误\n"
    "  wage [AMOUNT [DEDUCTION]]    monthly wage tax; DEDUCTION defaults to 2000.\n"
    "                               From standard input, lines \"amount\" or\n"
    "                               \"amount<TAB>deduction\" give statistics rows\n"
    "                               (income, rate, quick deduction, tax) and the total.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "  -V, --version  show the version and exit\n"
    "\n"
    "Exit status: 0 on success, 1 when an expression or an input could not be\n"
    "computed, 2 on a usage error.\n";

int usageError(const std::string& message) {
    std::cerr << "vesmira-calc: " << message << "\nTry 'vesmira-calc --help' for more information.\n";
    return 2;
}

bool readLine(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

int evalCommand(const Args& args) {
    bool allNumbers = true;
    auto print = [&](std::string_view expression) {
        const std::string result = vesmira::Evaluate(expression);
        allNumbers = allNumbers && result != vesmira::kFormulaError;
        std::cout << result << '\n';
    };
    if (args.empty()) {
        for (std::string line; readLine(line);) print(line);
    } else {
        for (std::string_view expression : args) print(expression);
    }
    return allNumbers ? 0 : 1;
}

constexpr std::string_view kDefaultDeduction = "2000";

int wageCommand(const Args& args) {
    if (args.size() > 2) return usageError("wage takes at most AMOUNT and DEDUCTION");
    if (!args.empty()) {
        const std::string amount = vesmira::enteredAmount(args[0]);
        const auto tax = vesmira::wageTax(amount, args.size() > 1 ? args[1] : kDefaultDeduction);
        if (!tax) {
            std::cerr << "vesmira-calc: " << vesmira::kInputErrorText << '\n';
            return 1;
        }
        std::cout << tax->taxText << '\n';
        return amount == vesmira::kFormulaError ? 1 : 0;
    }

    // The rows as the wages page collects them, one Enter per input line.
    vesmira::WageLedger ledger(vesmira::kWindowTotalRange);
    bool allAmounts = true;
    std::size_t lineNumber = 0;
    for (std::string line; readLine(line);) {
        ++lineNumber;
        const std::size_t tab = line.find('\t');
        const std::string_view text(line);
        const std::string_view deduction =
            tab == std::string::npos ? kDefaultDeduction : text.substr(tab + 1);
        const vesmira::WageEntry entry = ledger.enter(text.substr(0, tab), deduction);
        allAmounts = allAmounts && entry.amount != vesmira::kFormulaError;
        if (entry.calculation.stopped()) {
            std::cerr << "vesmira-calc: line " << lineNumber << ": " << vesmira::kInputErrorText << '\n';
            return 1;
        }
    }
    std::cout << vesmira::withLineFeeds(ledger.tjText()) << vesmira::totalLine(ledger.tjSum()) << '\n';
    return allAmounts ? 0 : 1;
}

struct Command {
    std::string_view name;
    int (*run)(const Args&);
};

constexpr Command kCommands[] = {
    {"eval", evalCommand},
    {"wage", wageCommand},
};

}  // namespace

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const Args all(argv + 1, argv + argc);
    if (all.empty()) return usageError("missing command");
    const std::string_view first = all.front();
    if (first == "-h" || first == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "-V" || first == "--version") {
        std::cout << "vesmira-calc " << VESMIRA_VERSION << '\n';
        return 0;
    }
    for (const Command& command : kCommands) {
        if (command.name == first) return command.run(Args(all.begin() + 1, all.end()));
    }
    return usageError("unknown command '" + std::string(first) + "'");
}
