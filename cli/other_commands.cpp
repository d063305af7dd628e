#include "cli/other_commands.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "cli/messages.h"
#include "cli/row_runner.h"
#include "common/dates.h"
#include "common/number.h"
#include "compute/evaluate.h"
#include "pages/other/deposit_rules.h"
#include "pages/other/formula_rules.h"
#include "pages/other/late_fee_rules.h"

namespace vesmira::cli {

namespace {

// The day number of a date field; empty, with `problem` saying why, when it
// is no calendar date within the pickers' range.
std::optional<std::int64_t> readDay(std::string_view text, std::string_view what, std::string& problem) {
    const std::optional<CalendarDate> date = readIsoDate(text);
    const std::string named = std::string(what) + " " + quoted(text);
    if (!date) {
        problem = named + " is not a calendar date written yyyy-mm-dd";
        return std::nullopt;
    }
    const std::int64_t day = *dayNumber(*date);
    if (day < *dayNumber(kEarliestDate) || day > *dayNumber(kLatestDate)) {
        problem = named + " lies outside " + isoDateText(kEarliestDate) + " to " + isoDateText(kLatestDate);
        return std::nullopt;
    }
    return day;
}

// The boxes as a calculation leaves them, TAB-separated: the text last
// written to each, and empty for those it did not reach.
std::string boxTexts(const Calculation& calculation, std::initializer_list<int> boxes) {
    std::string row;
    bool first = true;
    for (int box : boxes) {
        if (!std::exchange(first, false)) row += '\t';
        row += calculation.boxText(box).value_or(std::string());
    }
    return row;
}

Row lateFeeRow(const Args& in) {
    const std::string_view tax = in[0];
    Row row;
    const std::optional<std::int64_t> dueDay = readDay(in[1], "due date", row.problem);
    if (!dueDay) return row;
    const std::optional<std::int64_t> paidDay = readDay(in[2], "payment date", row.problem);
    if (!paidDay) return row;
    const Calculation c = lateFeeCalculation(tax, *dueDay, *paidDay);
    row.results = boxTexts(c, {kLateFeeDaysBox, kLateFeeFeeBox, kLateFeeTotalBox});
    if (c.stop) {
        switch (c.stop->step) {
            case 3:
                if (ToNumber(tax))
                    row.problem = "the fee lies beyond the range of a double";
                else if (tax.empty())
                    row.problem = "the tax amount is empty";
                else
                    row.problem = "the tax amount " + quoted(tax) + " is not a number";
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

Row depositRow(const Args& in) {
    Row row;
    const std::optional<std::int64_t> depositDay = readDay(in[1], "deposit date", row.problem);
    if (!depositDay) return row;
    const std::optional<std::int64_t> withdrawalDay = readDay(in[2], "withdrawal date", row.problem);
    if (!withdrawalDay) return row;
    const std::string_view rate = in.size() > 3 ? in[3] : kDefaultDepositRate;
    const Calculation c = depositCalculation(in[0], *depositDay, *withdrawalDay, rate);
    row.results = boxTexts(c, {kDepositDaysBox, kDepositInterestBox, kDepositTaxBox, kDepositTotalBox});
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

Row convertRow(const Args& in) {
    Row row{convertFormula(in[0], in[1], in.size() > 2 ? in[2] : std::string_view()), {}};
    if (*row.results == kFormulaError) row.problem = "the formula could not be read with these values";
    return row;
}

const RowCommand kLateFee{
    .name = "latefee",
    .synopsis = "TAX DUE_DATE PAID_DATE",
    .fewestArguments = 3,
    .fewestFields = 3,
    .most = 3,
    .compute = lateFeeRow,
};

const RowCommand kDeposit{
    .name = "deposit",
    .synopsis = "PRINCIPAL DEPOSIT_DATE WITHDRAWAL_DATE [RATE]",
    .fewestArguments = 3,
    .fewestFields = 3,
    .most = 4,
    .compute = depositRow,
};

const RowCommand kConvert{
    .name = "convert",
    .synopsis = "FORMULA A [B]",
    .fewestArguments = 2,
    .fewestFields = 2,
    .most = 3,
    .compute = convertRow,
};

}  // namespace

int lateFeeCommand(const Args& args, Output& output) { return runRowCommand(kLateFee, args, output); }

int depositCommand(const Args& args, Output& output) { return runRowCommand(kDeposit, args, output); }

int convertCommand(const Args& args, Output& output) { return runRowCommand(kConvert, args, output); }

}  // namespace vesmira::cli
