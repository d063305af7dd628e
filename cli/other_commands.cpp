// The late-payment fee, deposit interest and formula converter on the
// command line: one row of results per set of inputs, the fields separated by
// tabs, as the pages fill their result boxes.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_input.h"
#include "cli/output.h"
#include "common/dates.h"
#include "common/number.h"
#include "compute/evaluate.h"
#include "pages/other/deposit_rules.h"
#include "pages/other/formula_rules.h"
#include "pages/other/late_fee_rules.h"

namespace vesmira::cli {

namespace {

// An input that cannot be computed at all: a date that is no calendar date,
// or a line with the wrong number of fields.
struct Unreadable {
    std::string message;
};

// The results of one set of inputs, and what went wrong, if anything.
struct Row {
    std::vector<std::string> fields;
    std::string problem;
};

std::int64_t readDay(std::string_view text, std::string_view what) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    const std::string named = std::string(what) + " '" + std::string(text) + "'";
    if (!date) throw Unreadable{named + " is not a calendar date written yyyy-mm-dd"};
    const std::int64_t day = *dayNumber(*date);
    if (day < *dayNumber(kEarliestDate) || day > *dayNumber(kLatestDate))
        throw Unreadable{named + " lies outside " + isoDateText(kEarliestDate) + " to " +
                         isoDateText(kLatestDate)};
    return day;
}

// The boxes as a calculation leaves them: the text last written to each, and
// empty for those it did not reach.
std::vector<std::string> boxTexts(const Calculation& calculation, std::initializer_list<int> boxes) {
    std::vector<std::string> fields;
    for (int box : boxes) fields.push_back(calculation.boxText(box).value_or(std::string()));
    return fields;
}

Row lateFeeRow(std::string_view tax, std::string_view due, std::string_view paid) {
    const std::int64_t dueDay = readDay(due, "due date");
    const std::int64_t paidDay = readDay(paid, "payment date");
    const Calculation c = lateFeeCalculation(tax, dueDay, paidDay, *dayNumber(kRateChangeDate));
    Row row{boxTexts(c, {kLateFeeDaysBox, kLateFeeFeeBox, kLateFeeTotalBox}), {}};
    if (c.stop) {
        switch (c.stop->step) {
            case 3:
                if (ToNumber(tax))
                    row.problem = "the fee lies beyond the range of a double";
                else if (tax.empty())
                    row.problem = "the tax amount is empty";
                else
                    row.problem = "the tax amount '" + std::string(tax) + "' is not a number";
                break;
            case 4:
                row.problem = "the fee lies beyond the range of a double";
                break;
            default:
                row.problem = "the total lies beyond the range of a double";
                break;
        }
    }
    return row;
}

Row depositRow(std::string_view principal, std::string_view depositDate, std::string_view withdrawalDate,
               std::string_view rate) {
    const std::int64_t depositDay = readDay(depositDate, "deposit date");
    const std::int64_t withdrawalDay = readDay(withdrawalDate, "withdrawal date");
    const Calculation c = depositCalculation(principal, depositDay, withdrawalDay, rate);
    Row row{boxTexts(c, {kDepositDaysBox, kDepositInterestBox, kDepositTaxBox, kDepositTotalBox}), {}};
    if (c.stop) {
        if (c.stop->reason == StopReason::ReversedDates) {
            row.problem = kReversedDatesText;
        } else {
            static constexpr const char* kFigures[] = {"the interest", "the interest tax", "the total"};
            row.problem = std::string(kFigures[c.stop->step <= 4 ? 0 : c.stop->step - 4]) +
                          " lies beyond the range of a double";
        }
    }
    return row;
}

Row convertRow(std::string_view formula, std::string_view a, std::string_view b) {
    Row row{{convertFormula(formula, a, b)}, {}};
    if (row.fields[0] == kFormulaError) row.problem = "the formula could not be read with these values";
    return row;
}

void writeFields(const std::vector<std::string>& fields, Output& output) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) output.put('\t');
        output.write(fields[i]);
    }
    output.put('\n');
}

// How a command reads one set of inputs.
struct RowCommand {
    std::string_view usage;    // the arguments, for messages
    std::size_t fewest, most;  // how many inputs it takes
    Row (*compute)(const std::vector<std::string_view>& inputs);
};

// A command with its inputs as arguments (one row) or, without arguments, as
// the tab-separated fields of each input line (one row per line). A row the
// calculation stopped in keeps the fields it reached and leaves the others
// empty; a line that cannot be read at all gives an empty line. Either way
// standard error names it, the command goes on with the next line and ends
// with status 1.
int runRowCommand(std::string_view name, const RowCommand& command, const Args& args, Output& output) {
    if (!args.empty()) {
        if (args.size() < command.fewest || args.size() > command.most)
            return usageError(std::string(name) + " takes " + std::string(command.usage));
        checkArguments(args);
        try {
            const Row row = command.compute(args);
            writeFields(row.fields, output);
            if (row.problem.empty()) return 0;
            say(row.problem, output);
        } catch (const Unreadable& unreadable) {
            say(unreadable.message, output);
        }
        return 1;
    }

    bool allComputed = true;
    LineInput input(0, output);
    for (std::string_view line; input.next(line);) {
        const std::string where = linePrefix(input.lineNumber());
        Row row;
        try {
            const std::vector<std::string_view> inputs = tabFields(line);
            if (inputs.size() < command.fewest || inputs.size() > command.most)
                throw Unreadable{"expected " + std::string(command.usage) + " separated by tabs"};
            row = command.compute(inputs);
        } catch (const Unreadable& unreadable) {
            row.problem = unreadable.message;  // an empty line keeps the line's place
        }
        writeFields(row.fields, output);
        if (!row.problem.empty()) {
            allComputed = false;
            say(where + row.problem, output);
        }
    }
    return allComputed ? 0 : 1;
}

const RowCommand kLateFee{"TAX DUE_DATE PAID_DATE", 3, 3, [](const std::vector<std::string_view>& in) {
                              return lateFeeRow(in[0], in[1], in[2]);
                          }};

const RowCommand kDeposit{
    "PRINCIPAL DEPOSIT_DATE WITHDRAWAL_DATE [RATE]", 3, 4, [](const std::vector<std::string_view>& in) {
        return depositRow(in[0], in[1], in[2], in.size() > 3 ? in[3] : kDefaultDepositRate);
    }};

const RowCommand kConvert{"FORMULA A [B]", 2, 3, [](const std::vector<std::string_view>& in) {
                              return convertRow(in[0], in[1], in.size() > 2 ? in[2] : std::string_view());
                          }};

}  // namespace

int lateFeeCommand(const Args& args, Output& output) {
    return runRowCommand("latefee", kLateFee, args, output);
}

int depositCommand(const Args& args, Output& output) {
    return runRowCommand("deposit", kDeposit, args, output);
}

int convertCommand(const Args& args, Output& output) {
    return runRowCommand("convert", kConvert, args, output);
}

}  // namespace vesmira::cli
