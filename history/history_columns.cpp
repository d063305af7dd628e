#include "history/history_columns.h"

#include <algorithm>
#include <charconv>

#include "history/tax_table.h"

namespace vesmira {

namespace {

void appendWhole(std::string& text, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    text.append(digits, static_cast<std::size_t>(end - digits));
}

constexpr std::string_view inputCaption(InputField field) {
    return kInputFields[static_cast<std::size_t>(field)].caption;
}

std::string_view owerText(FeeOwer owes) {
    switch (owes) {
        case FeeOwer::Payer:
            return "扣缴义务人";
        case FeeOwer::Taxpayer:
            return "纳税人";
        case FeeOwer::None:
            break;
    }
    return {};
}

std::string_view feeStartText(FeeStart start) {
    switch (start) {
        case FeeStart::Deadline:
            return "到期";
        case FeeStart::Demand:
            return "限期";
        case FeeStart::NoFee:
            return "无";
        case FeeStart::None:
            break;
    }
    return {};
}

using Row = const HistoryRow&;
using Figures = const HistoryFigures&;

}  // namespace

const std::array<OutputColumn, kOutputColumnCount> kOutputColumns{{
    {HistoryColumn::Paid, inputCaption(InputField::Paid), Align::Left, false, nullptr,
     [](std::string& t, Row row, Figures) {
         appendIsoDate(t, row.paid);
         if (row.monthOnly) t.resize(t.size() - 3);  // yyyy-mm
     },
     false},
    {HistoryColumn::Kind, inputCaption(InputField::Kind), Align::Left, false, nullptr,
     [](std::string& t, Row row, Figures) { t += row.kindText; }, false},
    {HistoryColumn::Amount, inputCaption(InputField::Amount), Align::Right, false,
     [](Row row, Figures) { return row.amount; }, nullptr, false},
    {HistoryColumn::Rule, "适用规则", Align::Left, false, nullptr,
     [](std::string& t, Row, Figures f) { appendIsoDate(t, f.rule); }, false},
    {HistoryColumn::Deduction, "减除费用合计", Align::Right, false,
     [](Row, Figures f) { return f.deduction; }, nullptr, false},
    // A taxable amount below nothing is written as nothing.
    {HistoryColumn::Taxable, "应纳税所得额", Align::Right, false,
     [](Row, Figures f) { return std::max(Fen{0}, f.taxable); }, nullptr, false},
    {HistoryColumn::Rate, "税率", Align::Right, false, nullptr,
     [](std::string& t, Row, Figures f) { t += rateText(f.ratePercent); }, false},
    {HistoryColumn::QuickDeduction, "速算扣除数", Align::Right, false, nullptr,
     [](std::string& t, Row, Figures f) { appendWhole(t, f.quickDeduction); }, false},
    {HistoryColumn::Due, "应纳税额", Align::Right, false, [](Row, Figures f) { return f.due; }, nullptr,
     true},
    {HistoryColumn::Withheld, "已扣缴", Align::Right, false, [](Row, Figures f) { return f.withheld; },
     nullptr, true},
    {HistoryColumn::Difference, "应补(退)税额", Align::Right, false,
     [](Row, Figures f) { return f.difference; }, nullptr, true},
    {HistoryColumn::Deadline, "缴款期限", Align::Left, true, nullptr,
     [](std::string& t, Row, Figures f) { appendIsoDate(t, f.deadline); }, false},
    {HistoryColumn::DaysLate, "滞纳天数", Align::Right, true, nullptr,
     [](std::string& t, Row, Figures f) { appendWhole(t, f.daysLate); }, false},
    {HistoryColumn::Fee, "滞纳金", Align::Right, true, [](Row, Figures f) { return f.fee; }, nullptr, true},
    {HistoryColumn::Payer, inputCaption(InputField::Payer), Align::Left, false, nullptr,
     [](std::string& t, Row row, Figures) { t += row.payer; }, false},
    {HistoryColumn::Owes, "欠缴方", Align::Left, true, nullptr,
     [](std::string& t, Row, Figures f) { t += owerText(f.owes); }, false},
    {HistoryColumn::FeeFrom, "滞纳金起算", Align::Left, true, nullptr,
     [](std::string& t, Row, Figures f) { t += feeStartText(f.feeFrom); }, false},
}};

void HistoryTotals::add(const HistoryFigures& figures) {
    static const HistoryRow kNoRow{};
    for (const OutputColumn& column : kOutputColumns)
        if (column.summed) sums[static_cast<std::size_t>(column.id)] += column.money(kNoRow, figures);
}

void appendCell(std::string& text, HistoryColumn id, const HistoryRow& row, const HistoryFigures& figures,
                bool settled) {
    const OutputColumn& column = kOutputColumns[static_cast<std::size_t>(id)];
    if (column.settledOnly && !settled) return;
    // A hire row is no income: it has no figures.
    if (row.kind == IncomeKind::Hire && id != HistoryColumn::Paid && id != HistoryColumn::Kind &&
        id != HistoryColumn::Payer)
        return;
    if (column.money)
        appendMoney(text, column.money(row, figures));
    else
        column.write(text, row, figures);
}

std::string cellText(HistoryColumn column, const HistoryRow& row, const HistoryFigures& figures,
                     bool settled) {
    std::string text;
    appendCell(text, column, row, figures, settled);
    return text;
}

std::string historyLine(const HistoryRow& row, const HistoryFigures& figures, bool settled) {
    std::string line;
    appendHistoryLine(line, row, figures, settled);
    return line;
}

void appendHistoryLine(std::string& line, const HistoryRow& row, const HistoryFigures& figures,
                       bool settled) {
    for (const OutputColumn& column : kOutputColumns) {
        if (column.id != HistoryColumn::Paid) line += '\t';
        appendCell(line, column.id, row, figures, settled);
    }
}

std::string totalText(HistoryColumn id, const HistoryTotals& totals, bool settled) {
    const OutputColumn& column = kOutputColumns[static_cast<std::size_t>(id)];
    if (id == HistoryColumn::Paid) return kTotalsCaption;
    if (!column.summed || (column.settledOnly && !settled)) return {};
    return moneyText(totals.of(id));
}

std::string totalsLine(const HistoryTotals& totals, bool settled) {
    std::string line;
    for (const OutputColumn& column : kOutputColumns) {
        if (column.id != HistoryColumn::Paid) line += '\t';
        line += totalText(column.id, totals, settled);
    }
    return line;
}

std::string yearLine(const PayerYear& year) {
    std::string line;
    for (const OutputColumn& column : kOutputColumns) {
        if (column.id != HistoryColumn::Paid) line += '\t';
        switch (column.id) {
            case HistoryColumn::Paid:
                line += kYearCaption;
                break;
            case HistoryColumn::Kind:
                appendWhole(line, year.year);
                break;
            case HistoryColumn::Due:
                appendMoney(line, year.due);
                break;
            case HistoryColumn::Withheld:
                appendMoney(line, year.withheld);
                break;
            case HistoryColumn::Difference:
                appendMoney(line, year.shortfall);
                break;
            case HistoryColumn::Payer:
                line += year.payer;
                break;
            default:
                break;
        }
    }
    return line;
}

std::string reconciliationLine(const Reconciliation& reconciliation, bool settled) {
    std::string line;
    for (const OutputColumn& column : kOutputColumns) {
        if (column.id != HistoryColumn::Paid) line += '\t';
        switch (column.id) {
            case HistoryColumn::Paid:
                line += kReconciliationCaption;
                break;
            case HistoryColumn::Kind:
                appendWhole(line, reconciliation.year);
                break;
            case HistoryColumn::Difference:
                appendMoney(line, reconciliation.result);
                break;
            case HistoryColumn::Deadline:
                appendIsoDate(line, reconciliation.deadline);
                break;
            case HistoryColumn::DaysLate:
                if (settled) appendWhole(line, reconciliation.daysLate);
                break;
            case HistoryColumn::Fee:
                if (settled) appendMoney(line, reconciliation.fee);
                break;
            case HistoryColumn::Owes:
                if (reconciliation.result > 0) line += reconciliation.exempt ? "免于办理" : "纳税人";
                break;
            default:
                break;
        }
    }
    return line;
}

void addToYearTotals(std::vector<YearTotals>& years, int year, const HistoryFigures& figures) {
    auto at = std::ranges::lower_bound(years, year, {}, &YearTotals::year);
    if (at == years.end() || at->year != year) at = years.insert(at, YearTotals{year, {}});
    at->totals.add(figures);
}

}  // namespace vesmira
