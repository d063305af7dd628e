#include "cli/income_commands.h"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/row_runner.h"
#include "common/calculation.h"
#include "common/input_error.h"
#include "pages/income/business_rules.h"
#include "pages/income/contract_rules.h"
#include "pages/income/interest_rules.h"
#include "pages/income/labour_rules.h"
#include "pages/income/property_rules.h"

namespace vesmira::cli {

namespace {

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
    std::function<Calculation(const Args&)> calculate;  // given every input
};

// The result box's text; none, with the input error, when the calculation
// stopped, as the page's result box then keeps no new text.
Row resultRow(const IncomeCommand& command, Args inputs) {
    for (std::size_t i = inputs.size(); i < command.missing.size(); ++i) inputs.push_back(command.missing[i]);
    const Calculation calculation = command.calculate(inputs);
    if (calculation.stopped()) return {std::nullopt, kInputErrorText};
    return {calculation.boxText(command.resultBox), {}};
}

int run(const IncomeCommand& command, const Args& args, Output& output) {
    const RowCommand rows{
        .name = command.name,
        .synopsis = command.synopsis,
        .fewestArguments = command.required,
        .fewestFields = 1,
        .most = command.missing.size(),
        .compute = [&command](const Args& inputs) { return resultRow(command, inputs); },
    };
    return runRowCommand(rows, args, output);
}

const IncomeCommand kBusiness{
    .name = "business",
    .synopsis = "INCOME COSTS EXPENSES LOSSES",
    .required = 4,
    .missing = {"", "", "", ""},
    .resultBox = kBusinessResultBox,
    .calculate = [](const Args& f) { return businessCalculation(f[0], f[1], f[2], f[3]); },
};

const IncomeCommand kContract{
    .name = "contract",
    .synopsis = "INCOME [DEDUCTION_PER_MONTH [MONTHS]]",
    .required = 1,
    .missing = {"", kContractDeductionPerMonth, kContractMonths},
    .resultBox = kContractResultBox,
    .calculate = [](const Args& f) { return contractCalculation(f[0], f[1], f[2]); },
};

const IncomeCommand kTransfer{
    .name = "transfer",
    .synopsis = "INCOME VALUE EXPENSES",
    .required = 3,
    .missing = {"", "", ""},
    .resultBox = kPropertyResultBox,
    .calculate = [](const Args& f) { return propertyCalculation(f[0], f[1], f[2]); },
};

const IncomeCommand kInterest{
    .name = "interest",
    .synopsis = "AMOUNT",
    .required = 1,
    .missing = {""},
    .resultBox = kInterestResultBox,
    .calculate = [](const Args& f) { return interestCalculation(f[0]); },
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
            return usageError("labour: unknown option " + quoted(option));
        }
        const auto* found = std::find_if(kKinds.begin(), kKinds.end(),
                                         [value](const KindName& k) { return k.name == value; });
        if (found == kKinds.end())
            return usageError("unknown kind " + quoted(value) + ": labour, author or royalty");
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
        .calculate = [kind](const Args& f) { return labourCalculation(f[0], kind); },
    };
    return run(command, amounts, output);
}

}  // namespace vesmira::cli
