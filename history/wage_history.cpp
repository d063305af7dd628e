#include "history/wage_history.h"

#include <algorithm>
#include <numeric>

#include "history/dated_rules.h"

namespace vesmira {

namespace {

struct BandTax {
    int ratePercent = 0;
    std::int64_t quickDeduction = 0;
    Fen tax = 0;
};

// The tax on `taxable` fen, its band picked by taxable / `scale` (12 for a
// year-end bonus); nothing when nothing is taxable.
BandTax taxOn(std::span<const TaxBand> bands, Fen taxable, int scale) {
    const TaxBand* band = bandOf(bands, taxable, scale);
    if (band == nullptr) return {};
    return {band->ratePercent, band->quickDeduction, bandTax(*band, taxable)};
}

// The record of one kind in force on a date, remembering the last one found:
// rows come in date order, so it mostly still holds.
template <class Figures>
class RuleCache {
public:
    const Dated<Figures>* on(CalendarDate date) {
        if (last_ == nullptr || !last_->inForceOn(date)) last_ = ruleOn<Figures>(date);
        return last_;
    }

private:
    const Dated<Figures>* last_ = nullptr;
};

bool sameMonth(CalendarDate a, CalendarDate b) { return a.year == b.year && a.month == b.month; }

enum class Treatment { WageIncome, Bonus, Refused };

// The tax of the year so far, from 2019.
struct YearSoFar {
    int firstMonth = 1;  // the month of the year's first payment
    bool bonusTaken = false;
    Fen income = 0;
    Fen deductions = 0;
    Fen due = 0;
};

// The tax of the month so far, up to 2018.
struct MonthSoFar {
    Fen income = 0;  // amounts less deductions
    Fen shown = 0;   // the tax the month's rows showed
};

class HistoryRun {
public:
    HistoryRun(std::span<const HistoryRow> rows, const HistoryOptions& options)
        : rows_(rows), options_(options), results_(rows.size()) {}

    std::vector<HistoryResult> run() {
        // In payment-date order, rows of one day in the order given.
        std::vector<std::size_t> order(rows_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows_[i].paid; });
        YearSoFar year;
        for (std::size_t from = 0; from < order.size();) {
            const CalendarDate first = rows_[order[from]].paid;
            std::size_t to = from;
            while (to < order.size() && sameMonth(rows_[order[to]].paid, first)) ++to;
            if (from == 0 || rows_[order[from - 1]].paid.year != first.year) year = YearSoFar{first.month};
            taxMonth(std::span(order).subspan(from, to - from), year);
            from = to;
        }
        return std::move(results_);
    }

private:
    // The rows of one calendar month, in date order.
    void taxMonth(std::span<const std::size_t> month, YearSoFar& year) {
        // The month's wage income, which a year-end bonus before 2019 needs
        // whether the wages came before or after it.
        treatments_.assign(month.size(), Treatment::WageIncome);
        Fen wageIncome = 0;
        for (std::size_t k = 0; k < month.size(); ++k) {
            const HistoryRow& row = rows_[month[k]];
            treatments_[k] = treatment(row, results_[month[k]], year);
            if (treatments_[k] == Treatment::WageIncome) wageIncome += row.amount - row.deductions;
        }
        MonthSoFar so;
        for (std::size_t k = 0; k < month.size(); ++k) {
            if (treatments_[k] == Treatment::Refused) continue;
            const HistoryRow& row = rows_[month[k]];
            HistoryFigures figures;
            if (treatments_[k] == Treatment::Bonus)
                figures = bonusFigures(row, wageIncome);
            else if (table_.on(row.paid)->figures.cumulative)
                figures = cumulativeFigures(row, year);
            else
                figures = monthlyFigures(row, so);
            figures.withheld = row.withheld;
            figures.difference = figures.due - row.withheld;
            settle(row, figures, results_[month[k]]);
        }
    }

    Treatment treatment(const HistoryRow& row, HistoryResult& result, YearSoFar& year) {
        result.problem = rowProblem(row);
        if (!result.problem.empty()) return Treatment::Refused;
        if (row.kind != IncomeKind::Bonus) return Treatment::WageIncome;
        const bool cumulative = table_.on(row.paid)->figures.cumulative;
        // With the cumulative method a bonus without a rule of its own is
        // wage income; so is a second bonus in a year.
        if (bonus_.on(row.paid) == nullptr || year.bonusTaken || (cumulative && options_.bonusCombined))
            return Treatment::WageIncome;
        year.bonusTaken = true;
        return Treatment::Bonus;
    }

    // The basic deduction the row takes, in fen a month, and the foreigners'
    // extra.
    Fen monthlyDeduction(const HistoryRow& row, const Deduction& deduction) const {
        const Fen basic = row.basic ? *row.basic : fenFromYuan(deduction.basic);
        return basic + (options_.foreigner ? fenFromYuan(deduction.extra) : 0);
    }

    HistoryFigures monthlyFigures(const HistoryRow& row, MonthSoFar& so) {
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        HistoryFigures figures;
        figures.rule = std::max(deduction.first, table.first);
        figures.deduction = monthlyDeduction(row, deduction.figures);
        so.income += row.amount - row.deductions;
        figures.taxable = so.income - figures.deduction;
        const BandTax tax = taxOn(table.figures.bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = tax.tax - so.shown;
        so.shown = tax.tax;
        return figures;
    }

    HistoryFigures cumulativeFigures(const HistoryRow& row, YearSoFar& year) {
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        const bool fromJanuary = options_.fromJanuary && fromJanuary_.on(row.paid) != nullptr;
        const int months = fromJanuary ? row.paid.month : row.paid.month - year.firstMonth + 1;
        HistoryFigures figures;
        figures.rule = std::max(deduction.first, table.first);
        figures.deduction = monthlyDeduction(row, deduction.figures) * months;
        year.income += row.amount;
        year.deductions += row.deductions;
        figures.taxable = year.income - figures.deduction - year.deductions;
        const BandTax tax = taxOn(table.figures.bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        // Less what the year's earlier rows were due; not refunded in the year.
        figures.due = std::max(Fen{0}, tax.tax - year.due);
        year.due += figures.due;
        return figures;
    }

    HistoryFigures bonusFigures(const HistoryRow& row, Fen monthWageIncome) {
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        const auto& bonus = *bonus_.on(row.paid);
        HistoryFigures figures;
        figures.rule = std::max({bonus.first, deduction.first, table.first});
        figures.taxable = row.amount - row.deductions;
        std::span<const TaxBand> bands = bonus.figures.bands;
        if (bands.empty()) {
            // On the wage table, after the month's shortfall below the deduction.
            bands = table.figures.bands;
            figures.deduction = monthlyDeduction(row, deduction.figures);
            if (monthWageIncome < figures.deduction) figures.taxable -= figures.deduction - monthWageIncome;
        }
        const BandTax tax = taxOn(bands, figures.taxable, 12);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = tax.tax;
        return figures;
    }

    // The deadline, days late and fee with a settle day; the figures go to
    // the result unless a late day has no recorded rate.
    void settle(const HistoryRow& row, HistoryFigures& figures, HistoryResult& result) {
        if (options_.settle) {
            const auto* deadline = deadline_.on(row.paid);
            if (deadline == nullptr) {
                result.problem = "no payment deadline is recorded for " + isoDateText(row.paid);
                return;
            }
            const bool december = row.paid.month == 12;
            figures.deadline = {row.paid.year + (december ? 1 : 0), december ? 1 : row.paid.month + 1,
                                deadline->figures.day};
            const std::int64_t due = *dayNumber(figures.deadline);
            const std::int64_t settled = *dayNumber(*options_.settle);
            figures.daysLate = std::max<std::int64_t>(0, settled - due);
            if (figures.difference > 0 && figures.daysLate > 0) {
                // Each late day at the rate in force on that day.
                Fen rateDays = 0;
                for (std::int64_t day = due + 1; day <= settled;) {
                    const auto* rate = lateFee_.on(calendarDate(day));
                    if (rate == nullptr) {
                        result.problem = "no late-fee rate is recorded for " + isoDateText(calendarDate(day));
                        return;
                    }
                    const std::int64_t end = std::min(settled, *dayNumber(rate->last));
                    rateDays += Fen{end - day + 1} * rate->figures.tenThousandthsPerDay;
                    day = end + 1;
                }
                figures.fee = divideHalfAway(figures.difference * rateDays, 10000);
                if (options_.capFee) figures.fee = std::min(figures.fee, figures.difference);
            }
        }
        result.figures = figures;
    }

    std::span<const HistoryRow> rows_;
    const HistoryOptions& options_;
    std::vector<HistoryResult> results_;
    std::vector<Treatment> treatments_;  // of the month being taxed
    RuleCache<Deduction> deduction_;
    RuleCache<WageTable> table_;
    RuleCache<BonusRule> bonus_;
    RuleCache<LateFeeRate> lateFee_;
    RuleCache<Deadline> deadline_;
    RuleCache<MonthsFromJanuary> fromJanuary_;
};

}  // namespace

std::string rowProblem(const HistoryRow& row) {
    const auto* table = ruleOn<WageTable>(row.paid);
    if (table == nullptr || ruleOn<Deduction>(row.paid) == nullptr)
        return "no wage rule is recorded for " + isoDateText(row.paid);
    // With the cumulative method a bonus without a rule of its own is wage
    // income; before, its rule is unknown.
    if (row.kind == IncomeKind::Bonus && ruleOn<BonusRule>(row.paid) == nullptr && !table->figures.cumulative)
        return "no rule is recorded for a year-end bonus paid on " + isoDateText(row.paid);
    return {};
}

std::vector<HistoryResult> wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options) {
    return HistoryRun(rows, options).run();
}

}  // namespace vesmira
