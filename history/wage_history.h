#pragma once

// A wage history taxed by the rules of each payment date: wages and year-end
// bonuses from 1994 on, the tax due on each against what was withheld, and
// the late-payment fee on what was short up to the day it is settled.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "history/money.h"

namespace vesmira {

enum class IncomeKind { Wage, Bonus };

// One payment as the history's input gives it.
struct HistoryRow {
    CalendarDate paid;  // the day the money was actually received
    IncomeKind kind;
    Fen amount = 0;
    Fen deductions = 0;          // social insurance, housing fund; from 2019 also the special additional ones
    Fen withheld = 0;            // tax withheld at the time
    std::optional<Fen> basic{};  // a basic deduction instead of the period's (some cities deducted more)
};

struct HistoryOptions {
    bool foreigner = false;                // adds the period's extra deduction
    bool fromJanuary = false;              // from 2020: months counted from January
    bool bonusCombined = false;            // from 2019: the bonus added to the month's wages
    bool capFee = false;                   // the late fee at most the difference
    std::optional<CalendarDate> settle{};  // the day what was short is paid in
};

// What one row comes to.
struct HistoryFigures {
    CalendarDate rule{};  // the first day of the period whose figures were applied
    Fen deduction = 0;    // basic and foreigners' extra; cumulative from 2019
    Fen taxable = 0;      // may be negative; cumulative from 2019
    int ratePercent = 0;  // 0 when nothing is taxable
    std::int64_t quickDeduction = 0;
    Fen due = 0;
    Fen withheld = 0;
    Fen difference = 0;       // due less withheld
    CalendarDate deadline{};  // with a settle day only
    std::int64_t daysLate = 0;
    Fen fee = 0;
};

// A row's figures, or why it has none.
struct HistoryResult {
    std::optional<HistoryFigures> figures;
    std::string problem;
};

// The rows' figures in the order of the rows. Up to 2018 the rows paid in
// one calendar month are taxed together; from 2019 those of one calendar
// year, cumulatively. Within a month or a year rows are taken in
// payment-date order, rows of one day in the order given.
std::vector<HistoryResult> wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options);

// The same, for a caller that keeps its rows in a form of its own: `rowAt(i)`
// gives row i of `count` (at most UINT32_MAX), `each(i, result)` takes row
// i's result, in the order the rows are taxed. Once row i's result is
// taken, `rowAt(i)` is not asked again, so its room may take the result.
using HistoryRowSource = std::function<HistoryRow(std::size_t)>;
using HistoryResultSink = std::function<void(std::size_t, HistoryResult&&)>;
void wageHistory(std::size_t count, const HistoryRowSource& rowAt, const HistoryResultSink& each,
                 const HistoryOptions& options);

// A row's output line, TAB-separated: payment date, kind as typed, amount,
// rule, deduction, taxable, rate, quick deduction, due, withheld,
// difference, and with a settle day the deadline, days late and fee (three
// empty fields without).
std::string historyLine(const HistoryRow& row, std::string_view kindText, const HistoryFigures& figures,
                        bool settled);

// historyLine appended to `line`, for a caller that writes many.
void appendHistoryLine(std::string& line, const HistoryRow& row, std::string_view kindText,
                       const HistoryFigures& figures, bool settled);

struct HistoryTotals {
    Fen due = 0;
    Fen withheld = 0;
    Fen difference = 0;
    Fen fee = 0;

    void add(const HistoryFigures& figures);
};

// The "合计" line: 14 fields, the totals under due, withheld, difference and
// fee (the fee's empty without a settle day).
std::string totalsLine(const HistoryTotals& totals, bool settled);

inline constexpr char kTotalsCaption[] = "合计";

}  // namespace vesmira
