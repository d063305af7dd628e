#pragma once

// A wage history taxed by the rules of each payment date: wages and year-end
// bonuses from 1994 on, the tax due on each against what was withheld, and
// the late-payment fee on what was short up to the day it is settled.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/dates.h"
#include "history/history_options.h"
#include "history/history_record.h"
#include "history/money.h"

namespace vesmira {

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

// Why a row cannot be taxed whatever the other rows hold (no rule is recorded
// for it); empty when it can.
std::string rowProblem(const HistoryRow& row);

// The rows' figures in the order of the rows. Up to 2018 the rows paid in
// one calendar month are taxed together; from 2019 those of one calendar
// year, cumulatively. Within a month or a year rows are taken in
// payment-date order, rows of one day in the order given.
std::vector<HistoryResult> wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options);

}  // namespace vesmira
