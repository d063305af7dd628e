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

// Who owes a row's late fee, or the tax short on it when no fee runs.
enum class FeeOwer : std::uint8_t { None, Payer, Taxpayer };

// What a row's late fee runs from: the withholding deadline (tax withheld
// and remitted late), the day the tax office set for paying tax not withheld,
// or nothing (no fee runs). None without a settle day.
enum class FeeStart : std::uint8_t { None, Deadline, Demand, NoFee };

// How a row's tax was reckoned: with the month's other rows (up to 2018, and
// a non-resident's), cumulatively over the payer's year (from 2019), as a
// year-end bonus, or as one payment of labour, author's or royalty income
// (cumulatively for an agent or an intern).
enum class Reckoning : std::uint8_t { None, Month, Cumulative, Bonus, Payment, CumulativePayment };

// What one row comes to.
struct HistoryFigures {
    CalendarDate rule{};  // the first day of the period whose figures were applied
    Fen deduction = 0;    // basic and foreigners' extra; cumulative from 2019
    Fen taxable = 0;      // may be negative; cumulative from 2019
    int ratePercent = 0;  // 0 when nothing is taxable
    std::int64_t quickDeduction = 0;
    Fen due = 0;
    Fen withheld = 0;
    Fen difference = 0;            // due less withheld
    CalendarDate deadline{};       // with a settle day only; moved for public holidays
    bool deadlineUnmoved = false;  // the holidays its move depends on are not recorded
    // Up to 2018: the month's wages came from several payers and were taxed
    // together, the taxpayer's own liability beyond what each withheld.
    bool severalPayers = false;
    std::int64_t daysLate = 0;
    Fen fee = 0;
    FeeOwer owes = FeeOwer::None;
    FeeStart feeFrom = FeeStart::None;

    // What explains the figures.
    Reckoning reckoning = Reckoning::None;
    std::vector<Fen> amounts;  // by the month: the month's amounts so far, this row's last
    Fen income = 0;            // cumulatively: the year's income so far
    int months = 0;            // cumulatively: the months of basic deduction
    Fen bandTax = 0;           // the tax on the taxable amount
    Fen earlierDue = 0;        // what the month's or the year's earlier rows were due
    Fen feeBase = 0;           // the tax the fee runs on
    Fen shortfall = 0;         // on the last row of a month or a payer's year: the tax not withheld
};

// A row's figures, or why it has none.
struct HistoryResult {
    std::optional<HistoryFigures> figures;
    std::string problem;
};

// A payer's calendar year from 2019, when wages are withheld on cumulatively:
// the tax its rows were due and withheld, and what it should have withheld
// but did not by its last payment of the year (an early short month made
// good later is no shortfall).
struct PayerYear {
    int year = 0;
    std::string payer;
    std::size_t lastRow = 0;  // the index of its last row in the payment order, in `rows`
    Fen due = 0;
    Fen withheld = 0;
    Fen shortfall = 0;
};

struct HistoryOutcome {
    std::vector<HistoryResult> rows;  // in the order of the rows
    std::vector<PayerYear> years;     // in the order of their last rows' payment
};

// The late fee on `tax` fen for the days after day number `from` through
// `through`, each day at the rate in force on it; empty, with the reason in
// `problem`, when a day has no recorded rate.
[[nodiscard]] std::optional<Fen> lateFeeFor(Fen tax, std::int64_t from, std::int64_t through,
                                            std::string& problem);

// Why a row cannot be taxed whatever the other rows hold (no rule is recorded
// for it); empty when it can.
std::string rowProblem(const HistoryRow& row);

// The rows' figures. Up to 2018 the rows paid in one calendar month are
// taxed together, whoever paid them; from 2019 those of one payer in one
// calendar year, cumulatively. Within a month or a year rows are taken in
// payment-date order, rows of one day in the order given.
//
// With a settle day the late fee follows who failed to pay: the payer's on
// tax withheld but remitted after the deadline; none on tax that was not
// withheld (国税函〔2004〕1199号), unless the tax office set a day for paying
// it (options.demand), or options.feeFromDeadline charges the taxpayer from
// the deadline. Before 2019 a month's rows are one remittance: its shortfall
// is the month's tax due less the month's tax withheld, on its last row.
HistoryOutcome wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options);

}  // namespace vesmira
