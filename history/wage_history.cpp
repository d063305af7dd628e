#include "history/wage_history.h"

#include <algorithm>
#include <charconv>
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
    if (taxable <= 0) return {};
    for (const TaxBand& band : bands) {
        if (band.upTo != kNoLimit && taxable > fenFromYuan(band.upTo) * scale) continue;
        return {band.ratePercent, band.quickDeduction,
                divideHalfAway(taxable * band.ratePercent, 100) - fenFromYuan(band.quickDeduction)};
    }
    return {};
}

// The record of one kind in force on a date, remembering the last one found:
// rows come in date order, so it mostly still holds.
class RuleCache {
public:
    explicit RuleCache(RuleKind kind) : kind_(kind) {}

    const DatedRule* on(CalendarDate date) {
        if (last_ == nullptr || !inForce(*last_, date)) last_ = ruleOn(kind_, date);
        return last_;
    }

private:
    RuleKind kind_;
    const DatedRule* last_ = nullptr;
};

std::uint32_t dateKey(CalendarDate date) {
    return static_cast<std::uint32_t>(date.year * 10000 + date.month * 100 + date.day);
}

// The indexes of the rows in payment-date order, rows of one day in the
// order given, from their date keys: counted into their calendar months,
// then the days of a month put in order where they are not already.
std::vector<std::uint32_t> paymentOrder(const std::vector<std::uint32_t>& keys) {
    std::vector<std::uint32_t> order(keys.size());
    if (keys.empty()) return order;
    auto monthOf = [&](std::uint32_t key) { return (key / 10000) * 12 + key / 100 % 100; };
    const auto [least, most] = std::ranges::minmax(keys);
    const std::uint32_t first = monthOf(least);
    std::vector<std::uint32_t> starts(monthOf(most) - first + 2, 0);
    for (const std::uint32_t key : keys) ++starts[monthOf(key) - first + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (std::uint32_t i = 0; i < keys.size(); ++i) order[starts[monthOf(keys[i]) - first]++] = i;
    const auto byKey = [&](std::uint32_t i) { return keys[i]; };
    for (auto from = order.begin(); from != order.end();) {
        const auto to = std::ranges::find_if(
            from, order.end(), [&](std::uint32_t i) { return keys[i] / 100 != keys[*from] / 100; });
        if (!std::ranges::is_sorted(from, to, {}, byKey)) std::ranges::stable_sort(from, to, {}, byKey);
        from = to;
    }
    return order;
}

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
    HistoryRun(const HistoryOptions& options, const HistoryResultSink& each)
        : options_(options), each_(each) {}

    void run(std::size_t count, const HistoryRowSource& rowAt) {
        std::vector<std::uint32_t> keys(count);
        for (std::size_t i = 0; i < count; ++i) keys[i] = dateKey(rowAt(i).paid);
        const std::vector<std::uint32_t> order = paymentOrder(keys);

        YearSoFar year;
        for (std::size_t from = 0; from < order.size();) {
            const std::uint32_t month = keys[order[from]] / 100;
            std::size_t to = from;
            while (to < order.size() && keys[order[to]] / 100 == month) ++to;
            rows_.clear();
            for (std::size_t k = from; k < to; ++k) rows_.push_back(rowAt(order[k]));
            if (from == 0 || keys[order[from - 1]] / 10000 != month / 100)
                year = YearSoFar{rows_[0].paid.month};
            taxMonth(year);
            for (std::size_t k = from; k < to; ++k) each_(order[k], std::move(results_[k - from]));
            from = to;
        }
    }

private:
    // The rows of one calendar month, in date order, into `results_`.
    void taxMonth(YearSoFar& year) {
        results_.assign(rows_.size(), HistoryResult{});
        // The month's wage income, which a year-end bonus before 2019 needs
        // whether the wages came before or after it.
        treatments_.assign(rows_.size(), Treatment::WageIncome);
        Fen wageIncome = 0;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            const HistoryRow& row = rows_[k];
            treatments_[k] = treatment(row, k, year);
            if (treatments_[k] == Treatment::WageIncome) wageIncome += row.amount - row.deductions;
        }
        MonthSoFar so;
        for (std::size_t k = 0; k < rows_.size(); ++k) {
            if (treatments_[k] == Treatment::Refused) continue;
            const HistoryRow& row = rows_[k];
            HistoryFigures figures;
            if (treatments_[k] == Treatment::Bonus)
                figures = bonusFigures(row, wageIncome);
            else if (table_.on(row.paid)->cumulative)
                figures = cumulativeFigures(row, year);
            else
                figures = monthlyFigures(row, so);
            figures.withheld = row.withheld;
            figures.difference = figures.due - row.withheld;
            settle(row, figures, results_[k]);
        }
    }

    Treatment treatment(const HistoryRow& row, std::size_t index, YearSoFar& year) {
        const DatedRule* table = table_.on(row.paid);
        if (table == nullptr || deduction_.on(row.paid) == nullptr) {
            results_[index].problem = "no wage rule is recorded for " + isoDateText(row.paid);
            return Treatment::Refused;
        }
        if (row.kind != IncomeKind::Bonus) return Treatment::WageIncome;
        const DatedRule* bonus = bonus_.on(row.paid);
        if (bonus == nullptr) {
            // With the cumulative method a bonus without a rule of its own is
            // wage income; before, its rule is unknown.
            if (table->cumulative) return Treatment::WageIncome;
            results_[index].problem =
                "no rule is recorded for a year-end bonus paid on " + isoDateText(row.paid);
            return Treatment::Refused;
        }
        // Once a year; a second bonus is wage income of its month.
        if (year.bonusTaken || (table->cumulative && options_.bonusCombined)) return Treatment::WageIncome;
        year.bonusTaken = true;
        return Treatment::Bonus;
    }

    // The basic deduction the row takes, in fen a month, and the foreigners'
    // extra.
    Fen monthlyDeduction(const HistoryRow& row, const DatedRule& deduction) const {
        const Fen basic = row.basic ? *row.basic : fenFromYuan(deduction.basic);
        return basic + (options_.foreigner ? fenFromYuan(deduction.extra) : 0);
    }

    HistoryFigures monthlyFigures(const HistoryRow& row, MonthSoFar& so) {
        const DatedRule& deduction = *deduction_.on(row.paid);
        const DatedRule& table = *table_.on(row.paid);
        HistoryFigures figures;
        figures.rule = laterDate(deduction.first, table.first);
        figures.deduction = monthlyDeduction(row, deduction);
        so.income += row.amount - row.deductions;
        figures.taxable = so.income - figures.deduction;
        const BandTax tax = taxOn(table.bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = tax.tax - so.shown;
        so.shown = tax.tax;
        return figures;
    }

    HistoryFigures cumulativeFigures(const HistoryRow& row, YearSoFar& year) {
        const DatedRule& deduction = *deduction_.on(row.paid);
        const DatedRule& table = *table_.on(row.paid);
        const bool fromJanuary = options_.fromJanuary && fromJanuary_.on(row.paid) != nullptr;
        const int months = fromJanuary ? row.paid.month : row.paid.month - year.firstMonth + 1;
        HistoryFigures figures;
        figures.rule = laterDate(deduction.first, table.first);
        figures.deduction = monthlyDeduction(row, deduction) * months;
        year.income += row.amount;
        year.deductions += row.deductions;
        figures.taxable = year.income - figures.deduction - year.deductions;
        const BandTax tax = taxOn(table.bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        // Less what the year's earlier rows were due; not refunded in the year.
        figures.due = std::max(Fen{0}, tax.tax - year.due);
        year.due += figures.due;
        return figures;
    }

    HistoryFigures bonusFigures(const HistoryRow& row, Fen monthWageIncome) {
        const DatedRule& deduction = *deduction_.on(row.paid);
        const DatedRule& table = *table_.on(row.paid);
        const DatedRule& bonus = *bonus_.on(row.paid);
        HistoryFigures figures;
        figures.rule = laterDate(bonus.first, laterDate(deduction.first, table.first));
        figures.taxable = row.amount - row.deductions;
        std::span<const TaxBand> bands = bonus.bands;
        if (bands.empty()) {
            // On the wage table, after the month's shortfall below the deduction.
            bands = table.bands;
            figures.deduction = monthlyDeduction(row, deduction);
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
            const DatedRule* deadline = deadline_.on(row.paid);
            if (deadline == nullptr) {
                result.problem = "no payment deadline is recorded for " + isoDateText(row.paid);
                return;
            }
            const bool december = row.paid.month == 12;
            figures.deadline = {row.paid.year + (december ? 1 : 0), december ? 1 : row.paid.month + 1,
                                deadline->deadlineDay};
            const std::int64_t due = *dayNumber(figures.deadline);
            const std::int64_t settled = *dayNumber(*options_.settle);
            figures.daysLate = std::max<std::int64_t>(0, settled - due);
            if (figures.difference > 0 && figures.daysLate > 0) {
                // Each late day at the rate in force on that day.
                Fen rateDays = 0;
                for (std::int64_t day = due + 1; day <= settled;) {
                    const DatedRule* rate = lateFee_.on(calendarDate(day));
                    if (rate == nullptr) {
                        result.problem = "no late-fee rate is recorded for " + isoDateText(calendarDate(day));
                        return;
                    }
                    const std::int64_t end = std::min(settled, *dayNumber(rate->last));
                    rateDays += Fen{end - day + 1} * rate->dailyRateTenThousandths;
                    day = end + 1;
                }
                figures.fee = divideHalfAway(figures.difference * rateDays, 10000);
                if (options_.capFee) figures.fee = std::min(figures.fee, figures.difference);
            }
        }
        result.figures = figures;
    }

    const HistoryOptions& options_;
    const HistoryResultSink& each_;
    std::vector<HistoryRow> rows_;  // of the month being taxed
    std::vector<HistoryResult> results_;
    std::vector<Treatment> treatments_;
    RuleCache deduction_{RuleKind::Deduction};
    RuleCache table_{RuleKind::WageTable};
    RuleCache bonus_{RuleKind::Bonus};
    RuleCache lateFee_{RuleKind::LateFee};
    RuleCache deadline_{RuleKind::Deadline};
    RuleCache fromJanuary_{RuleKind::MonthsFromJanuary};
};

void appendField(std::string& line, std::string_view field) {
    line += '\t';
    line += field;
}

// isoDateText(date) appended, without the formatting of snprintf for the
// dates of four-digit years that the history holds.
void appendDate(std::string& line, CalendarDate date) {
    if (date.year < 0 || date.year > 9999 || date.month < 0 || date.month > 99 || date.day < 0 ||
        date.day > 99) {
        line += isoDateText(date);
        return;
    }
    const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
    const char text[] = {digit(date.year / 1000),
                         digit(date.year / 100),
                         digit(date.year / 10),
                         digit(date.year),
                         '-',
                         digit(date.month / 10),
                         digit(date.month),
                         '-',
                         digit(date.day / 10),
                         digit(date.day)};
    line.append(text, sizeof text);
}

void appendDateField(std::string& line, CalendarDate date) {
    line += '\t';
    appendDate(line, date);
}

void appendMoneyField(std::string& line, Fen fen) {
    line += '\t';
    appendMoney(line, fen);
}

void appendNumberField(std::string& line, std::int64_t number) {
    char text[24];
    const auto end = std::to_chars(text, text + sizeof text, number).ptr;
    line += '\t';
    line.append(text, static_cast<std::size_t>(end - text));
}

}  // namespace

std::vector<HistoryResult> wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options) {
    std::vector<HistoryResult> results(rows.size());
    wageHistory(
        rows.size(), [&](std::size_t i) { return rows[i]; },
        [&](std::size_t i, HistoryResult&& result) { results[i] = std::move(result); }, options);
    return results;
}

void wageHistory(std::size_t count, const HistoryRowSource& rowAt, const HistoryResultSink& each,
                 const HistoryOptions& options) {
    HistoryRun(options, each).run(count, rowAt);
}

std::string historyLine(const HistoryRow& row, std::string_view kindText, const HistoryFigures& figures,
                        bool settled) {
    std::string line;
    appendHistoryLine(line, row, kindText, figures, settled);
    return line;
}

void appendHistoryLine(std::string& line, const HistoryRow& row, std::string_view kindText,
                       const HistoryFigures& figures, bool settled) {
    appendDate(line, row.paid);
    appendField(line, kindText);
    appendMoneyField(line, row.amount);
    appendDateField(line, figures.rule);
    appendMoneyField(line, figures.deduction);
    appendMoneyField(line, std::max(Fen{0}, figures.taxable));
    appendField(line, rateText(figures.ratePercent));
    appendNumberField(line, figures.quickDeduction);
    appendMoneyField(line, figures.due);
    appendMoneyField(line, figures.withheld);
    appendMoneyField(line, figures.difference);
    if (settled) {
        appendDateField(line, figures.deadline);
        appendNumberField(line, figures.daysLate);
        appendMoneyField(line, figures.fee);
    } else {
        line += "\t\t\t";
    }
}

void HistoryTotals::add(const HistoryFigures& figures) {
    due += figures.due;
    withheld += figures.withheld;
    difference += figures.difference;
    fee += figures.fee;
}

std::string totalsLine(const HistoryTotals& totals, bool settled) {
    std::string line = kTotalsCaption;
    line += "\t\t\t\t\t\t\t";
    appendField(line, moneyText(totals.due));
    appendField(line, moneyText(totals.withheld));
    appendField(line, moneyText(totals.difference));
    line += "\t\t";
    if (settled)
        appendField(line, moneyText(totals.fee));
    else
        line += '\t';
    return line;
}

}  // namespace vesmira
