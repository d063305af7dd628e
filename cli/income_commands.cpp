#include "cli/income_commands.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/failure.h"
#include "cli/line_input.h"
#include "cli/output.h"
#include "common/calculation.h"
#include "common/input_error.h"
#include "pages/income/business_rules.h"
#include "pages/income/contract_rules.h"
#include "pages/income/interest_rules.h"
#include "pages/income/labour_rules.h"
#include "pages/income/property_rules.h"

namespace vesmira::cli {

namespace {

using Fields = std::vector<std::string_view>;

// One income page as a command: its inputs in the order of its boxes, and
// its calculation on their texts.
struct IncomeCommand {
    std::string_view name;
    std::string_view synopsis;  // the inputs, as --help names them
    std::size_t required;       // inputs that must be given as arguments
    // What an input missing from the end of a line or of the arguments holds:
    // an empty box where the page starts empty, the page's default otherwise.
    std::vector<std::string_view> missing;
    int resultBox;
    std::function<Calculation(const Fields&)> calculate;  // given every input
};

// The result box's text, or empty when the calculation stopped.
std::optional<std::string> resultText(const IncomeCommand& command, Fields fields) {
    for (std::size_t i = fields.size(); i < command.missing.size(); ++i) fields.push_back(command.missing[i]);
    const Calculation calculation = command.calculate(fields);
    if (calculation.stopped()) return std::nullopt;
    return calculation.boxText(command.resultBox);
}

int run(const IncomeCommand& command, const Args& args, Output& output) {
    if (!args.empty()) {
        if (args.size() < command.required || args.size() > command.missing.size())
            return usageError(std::string(command.name) + " takes " + std::string(command.synopsis));
        checkArguments(args);
        const std::optional<std::string> result = resultText(command, args);
        if (!result) throw Failure{kInputErrorText};
        output.writeLine(*result);
        return 0;
    }

    // A line that cannot be computed leaves its result empty, as the page's
    // result box keeps no new text, and the next line is computed as usual.
    bool allComputed = true;
    LineInput input(0, output);
    for (std::string_view line; input.next(line);) {
        const Fields fields = tabFields(line);
        std::string problem;
        if (fields.size() > command.missing.size()) {
            problem =
                "too many fields; " + std::string(command.name) + " takes " + std::string(command.synopsis);
        } else if (const std::optional<std::string> result = resultText(command, fields)) {
            output.writeLine(*result);
            continue;
        } else {
            problem = kInputErrorText;
        }
        allComputed = false;
        output.put('\n');
        say(linePrefix(input.lineNumber()) + problem, output);
    }
    return allComputed ? 0 : 1;
}

const IncomeCommand kBusiness{
    .name = "business",
    .synopsis = "INCOME COSTS EXPENSES LOSSES",
    .required = 4,
    .missing = {"", "", "", ""},
    .resultBox = kBusinessResultBox,
    .calculate = [](const Fields& f) { return businessCalculation(f[0], f[1], f[2], f[3]); },
};

const IncomeCommand kContract{
    .name = "contract",
    .synopsis = "INCOME [DEDUCTION_PER_MONTH [MONTHS]]",
    .required = 1,
    .missing = {"", kContractDeductionPerMonth, kContractMonths},
    .resultBox = kContractResultBox,
    .calculate = [](const Fields& f) { return contractCalculation(f[0], f[1], f[2]); },
};

const IncomeCommand kTransfer{
    .name = "transfer",
    .synopsis = "INCOME VALUE EXPENSES",
    .required = 3,
    .missing = {"", "", ""},
    .resultBox = kPropertyResultBox,
    .calculate = [](const Fields& f) { return propertyTransferCalculation(f[0], f[1], f[2]); },
};

const IncomeCommand kInterest{
    .name = "interest",
    .synopsis = "AMOUNT",
    .required = 1,
    .missing = {""},
    .resultBox = kInterestResultBox,
    .calculate = [](const Fields& f) { return interestCalculation(f[0]); },
};

struct KindName {
    std::string_view name;
    LabourKind kind;
};

constexpr std::array<KindName, 3> kKinds{{
    {"labour", LabourKind::Labour},
    {"author", LabourKind::Author},
    {"royalty", LabourKind::Royalty},
}};

constexpr std::string_view kLabourSynopsis = "[--kind labour|author|royalty] [AMOUNT]";

}  // namespace

int businessCommand(const Args& args, Output& output) { return run(kBusiness, args, output); }

int contractCommand(const Args& args, Output& output) { return run(kContract, args, output); }

int transferCommand(const Args& args, Output& output) { return run(kTransfer, args, output); }

int interestCommand(const Args& args, Output& output) { return run(kInterest, args, output); }

int labourCommand(const Args& args, Output& output) {
    checkArguments(args);
    LabourKind kind = LabourKind::Labour;
    std::size_t next = 0;
    // Options come before the amount; "--" ends them, so an amount may start with "--".
    while (next < args.size() && args[next].starts_with("--")) {
        const std::string_view option = args[next++];
        if (option == "--") break;
        std::string_view value;
        if (option == "--kind") {
            if (next == args.size()) return usageError("--kind needs labour, author or royalty");
            value = args[next++];
        } else if (option.starts_with("--kind=")) {
            value = option.substr(7);
        } else {
            return usageError("labour: unknown option '" + std::string(option) + "'");
        }
        const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                         [value](const KindName& k) { return k.name == value; });
        if (found == kKinds.end())
            return usageError("unknown kind '" + std::string(value) + "': labour, author or royalty");
        kind = found->kind;
    }
    const Args amounts(args.begin() + static_cast<std::ptrdiff_t>(next), args.end());
    if (amounts.size() > 1) return usageError("labour takes " + std::string(kLabourSynopsis));
    const IncomeCommand command{
        .name = "labour",
        .synopsis = kLabourSynopsis,
        .required = 0,
        .missing = {""},
        .resultBox = kLabourResultBox,
        .calculate = [kind](const Fields& f) { return labourCalculation(f[0], kind); },
    };
    return run(command, amounts, output);
}

}  // namespace vesmira::cli
