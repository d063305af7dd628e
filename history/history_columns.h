#pragma once

// The columns the history writes for each row, once for every output: the
// lines of `vesmira-calc history`, the window's table, its totals row and
// its CSV export. A column has its caption, its alignment, how its figure is
// written and whether the totals line sums it.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "history/annual.h"
#include "history/wage_history.h"

namespace vesmira {

enum class HistoryColumn : std::uint8_t {
    Paid,
    Kind,
    Amount,
    Rule,
    Deduction,
    Taxable,
    Rate,
    QuickDeduction,
    Due,
    Withheld,
    Difference,
    Deadline,
    DaysLate,
    Fee,
    Payer,
    Owes,
    FeeFrom,
};

enum class Align : std::uint8_t { Left, Right };

struct OutputColumn {
    HistoryColumn id;
    std::string_view caption;
    Align align;
    bool settledOnly;  // empty without a settle day
    // The sum of money the column shows; null for a column that is no sum.
    Fen (*money)(const HistoryRow& row, const HistoryFigures& figures);
    // How any other column writes its field.
    void (*write)(std::string& text, const HistoryRow& row, const HistoryFigures& figures);
    bool summed;  // the totals line holds its sum
};

inline constexpr std::size_t kOutputColumnCount = 17;
extern const std::array<OutputColumn, kOutputColumnCount> kOutputColumns;

// The first column of the row's figures: those before repeat its input.
inline constexpr std::size_t kFirstFigureColumn = static_cast<std::size_t>(HistoryColumn::Rule);

inline constexpr char kTotalsCaption[] = "合计";
inline constexpr char kYearCaption[] = "年度";
inline constexpr char kReconciliationCaption[] = "汇算";

// The sums of the summed columns.
struct HistoryTotals {
    std::array<Fen, kOutputColumnCount> sums{};

    // A row's figures: every summed column is a figure of the row.
    void add(const HistoryFigures& figures);
    Fen of(HistoryColumn column) const { return sums[static_cast<std::size_t>(column)]; }
};

// Column `column`'s field of a row.
void appendCell(std::string& text, HistoryColumn column, const HistoryRow& row, const HistoryFigures& figures,
                bool settled);
std::string cellText(HistoryColumn column, const HistoryRow& row, const HistoryFigures& figures,
                     bool settled);

// A row's line, the fields of every column TAB-separated.
std::string historyLine(const HistoryRow& row, const HistoryFigures& figures, bool settled);
void appendHistoryLine(std::string& line, const HistoryRow& row, const HistoryFigures& figures, bool settled);

// Column `column`'s field of the totals line: the caption under the first
// column, the sum under a summed column, else empty.
std::string totalText(HistoryColumn column, const HistoryTotals& totals, bool settled);

// The "合计" line: the totals under their columns.
std::string totalsLine(const HistoryTotals& totals, bool settled);

// A payer's year line: "年度" and the year under the date and the kind, the
// year's tax due, withheld and shortfall under due, withheld and
// difference, and the payer under its column.
std::string yearLine(const PayerYear& year);

// The taxpayer's reconciliation of a year from 2019, after its last year
// line: "汇算" and the year, the payable (a refund below 0) under the
// difference, its deadline, with a settle day the days late and the fee, and
// who owes it (免于办理 where the payable may be skipped).
std::string reconciliationLine(const Reconciliation& reconciliation, bool settled);

// One calendar year's totals, for a chart per year.
struct YearTotals {
    int year;
    HistoryTotals totals;

    // The tax withheld short in the year: its rows' differences (due less
    // withheld) summed, none where the year was withheld in full or more.
    Fen shortfall() const { return std::max(Fen{0}, totals.of(HistoryColumn::Difference)); }
};

// A row's figures added to the totals of calendar year `year`, the years
// kept in order.
void addToYearTotals(std::vector<YearTotals>& years, int year, const HistoryFigures& figures);

}  // namespace vesmira
