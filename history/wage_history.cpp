#include "history/wage_history.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <utility>

#include "history/dated_rules.h"
#include "history/holidays.h"
#include "history/messages.h"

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

enum class Treatment { WageIncome, Bonus, Hire, Payment, Refused };

// A payer's year so far, from 2019.
struct PayerSoFar {
    int firstMonth = 1;      // January, or the month employment with the payer began
    bool hired = false;      // a hire row gave firstMonth
    bool lowIncome = false;  // the previous year's wages were low: 60,000 from January
    Fen income = 0;
    Fen deductions = 0;
    Fen wageDue = 0;  // the cumulative tax on the wages so far
    Fen due = 0;      // wages and bonus
    Fen withheld = 0;
    std::size_t rows = 0;  // of income
    std::size_t lastRow = 0;
};

// A payer's wages of a year, which decide the next year's low-income rule.
struct PayerWages {
    std::uint16_t months = 0;  // a bit for each month with a wage row
    Fen income = 0;            // wages and bonuses
};

// The tax of the month so far, up to 2018.
struct MonthSoFar {
    Fen income = 0;  // amounts less deductions
    Fen shown = 0;   // the tax the month's rows showed
    std::vector<Fen> amounts{};
};

class HistoryRun {
public:
    HistoryRun(std::span<const HistoryRow> rows, const HistoryOptions& options)
        : rows_(rows), options_(options) {
        outcome_.rows.resize(rows.size());
    }

    HistoryOutcome run() {
        // In payment-date order, rows of one day in the order given.
        std::vector<std::size_t> order(rows_.size());
        std::iota(order.begin(), order.end(), std::size_t{0});
        std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows_[i].paid; });
        for (std::size_t from = 0; from < order.size();) {
            const CalendarDate first = rows_[order[from]].paid;
            std::size_t to = from;
            while (to < order.size() && sameMonth(rows_[order[to]].paid, first)) ++to;
            if (first.year != year_) startYear(first.year);
            taxMonth(std::span(order).subspan(from, to - from));
            from = to;
        }
        finishYear();
        return std::move(outcome_);
    }

private:
    void startYear(int year) {
        finishYear();
        lastYear_.clear();
        if (year == year_ + 1) lastYear_ = std::move(wages_);
        wages_.clear();
        payers_.clear();
        labourPayers_.clear();
        year_ = year;
        bonusTaken_ = false;
    }

    // The payers' years from 2019: their shortfalls, said on their last rows.
    void finishYear() {
        for (auto& [payer, so] : payers_) {
            if (so.rows == 0) continue;
            PayerYear line{year_,  payer,       so.lastRow,
                           so.due, so.withheld, std::max(Fen{0}, so.due - so.withheld)};
            HistoryResult& last = outcome_.rows[so.lastRow];
            if (last.figures && !options_.feeFromDeadline)
                chargeShortfall(rows_[so.lastRow], line.shortfall, *last.figures, last);
            outcome_.years.push_back(std::move(line));
        }
        std::ranges::sort(outcome_.years, {}, [&](const PayerYear& line) {
            return std::pair(rows_[line.lastRow].paid, line.lastRow);
        });
        payers_.clear();
    }

    PayerSoFar& payer(const HistoryRow& row) {
        auto [found, added] = payers_.try_emplace(row.payer);
        PayerSoFar& so = found->second;
        if (added && !options_.noLowIncomeRule && ruleOn<LowIncomeDeduction>(row.paid) != nullptr) {
            const auto before = lastYear_.find(row.payer);
            so.lowIncome =
                before != lastYear_.end() && before->second.months == 0xFFF &&
                before->second.income <= fenFromYuan(ruleOn<LowIncomeDeduction>(row.paid)->figures.yearly);
        }
        return so;
    }

    // The rows of one calendar month, in date order.
    void taxMonth(std::span<const std::size_t> month) {
        treatments_.assign(month.size(), Treatment::WageIncome);
        std::optional<Fen> basic;  // the month's own basic deduction, when a row gives one
        Fen bonusDeductions = 0;   // before 2019: deductions typed on the month's bonus rows
        Fen wageIncome = 0;        // before 2019: what a bonus's shortfall is measured on
        for (std::size_t k = 0; k < month.size(); ++k) {
            const HistoryRow& row = rows_[month[k]];
            HistoryResult& result = outcome_.rows[month[k]];
            treatments_[k] = treatment(row, result);
            if (treatments_[k] == Treatment::Refused) continue;
            if (row.basic && basic && *row.basic != *basic) {
                result.problem =
                    messageText(Message::BasicDeductionDiffers, {moneyText(*row.basic), moneyText(*basic)});
                treatments_[k] = Treatment::Refused;
                continue;
            }
            if (row.basic) basic = row.basic;
            const bool cumulative = this->cumulative(row);
            if (treatments_[k] == Treatment::Hire) {
                if (cumulative) {
                    payer(row).firstMonth = row.paid.month;
                    payer(row).hired = true;
                }
                continue;
            }
            if (treatments_[k] == Treatment::Payment) continue;
            if (row.kind == IncomeKind::Wage) {
                PayerWages& wages = wages_[row.payer];
                wages.months |= static_cast<std::uint16_t>(1u << (row.paid.month - 1));
            }
            wages_[row.payer].income += row.amount;
            if (treatments_[k] == Treatment::Bonus) {
                // Deductions typed on a bonus row count with the wages, never off the bonus.
                if (cumulative)
                    payer(row).deductions += row.deductions;
                else
                    bonusDeductions += row.deductions;
            } else {
                wageIncome += row.amount - row.deductions;
            }
        }
        wageIncome -= bonusDeductions;
        MonthSoFar so{.income = -bonusDeductions};
        std::map<std::string, MonthSoFar> nonResident;  // by payer
        std::optional<std::size_t> lastComputed;
        Fen monthDue = 0, monthWithheld = 0;
        std::set<std::string_view> wagePayers;  // of the month's wages taxed together
        for (std::size_t k = 0; k < month.size(); ++k)
            if (treatments_[k] == Treatment::WageIncome && !cumulative(rows_[month[k]]) &&
                nonResidentTable(rows_[month[k]]) == nullptr)
                wagePayers.insert(rows_[month[k]].payer);
        for (std::size_t k = 0; k < month.size(); ++k) {
            if (treatments_[k] == Treatment::Refused) continue;
            const HistoryRow& row = rows_[month[k]];
            HistoryResult& result = outcome_.rows[month[k]];
            HistoryFigures figures;
            const bool cumulative = this->cumulative(row);
            if (treatments_[k] == Treatment::Hire) {
                figures.rule = row.paid;
            } else if (treatments_[k] == Treatment::Payment) {
                const std::optional<int> percent = cumulativeLabour(row);
                figures = percent ? cumulativeLabourFigures(row, *percent) : paymentFigures(row);
            } else if (treatments_[k] == Treatment::Bonus) {
                figures = bonusFigures(row, wageIncome, basic);
            } else if (cumulative) {
                figures = cumulativeFigures(row, payer(row), basic);
            } else if (const auto* table = nonResidentTable(row)) {
                figures = monthlyFigures(row, nonResident[row.payer], basic, *table);
            } else {
                figures = monthlyFigures(row, so, basic, *table_.on(row.paid));
            }
            figures.withheld = row.withheld;
            figures.difference = figures.due - row.withheld;
            figures.severalPayers = treatments_[k] == Treatment::WageIncome && wagePayers.size() > 1 &&
                                    wagePayers.contains(row.payer);
            const bool income = treatments_[k] != Treatment::Hire;
            if (cumulative && income) {
                PayerSoFar& its = payer(row);
                its.due += figures.due;
                its.withheld += row.withheld;
                ++its.rows;
                its.lastRow = month[k];
            }
            if (!settle(row, figures, result)) continue;
            monthDue += figures.due;
            monthWithheld += row.withheld;
            if (!cumulative && income) lastComputed = month[k];
        }
        // Before 2019 the month's rows are one remittance.
        if (lastComputed && !options_.feeFromDeadline) {
            HistoryResult& last = outcome_.rows[*lastComputed];
            chargeShortfall(rows_[*lastComputed], std::max(Fen{0}, monthDue - monthWithheld), *last.figures,
                            last);
        }
    }

    // The table a non-resident's row is taxed on; null for a resident, and
    // before 2019, where a non-resident is a foreigner.
    const Dated<NonResidentTable>* nonResidentTable(const HistoryRow& row) const {
        return options_.nonResident ? ruleOn<NonResidentTable>(row.paid) : nullptr;
    }

    bool cumulative(const HistoryRow& row) {
        return table_.on(row.paid)->figures.cumulative && nonResidentTable(row) == nullptr;
    }

    Treatment treatment(const HistoryRow& row, HistoryResult& result) {
        result.problem = rowProblem(row);
        if (!result.problem.empty()) return Treatment::Refused;
        if (row.kind == IncomeKind::Hire) return Treatment::Hire;
        if (isPaymentKind(row.kind) && nonResidentTable(row) != nullptr) {
            result.problem = messageText(Message::NonResidentPayment);
            return Treatment::Refused;
        }
        if (isPaymentKind(row.kind)) return Treatment::Payment;
        if (row.kind == IncomeKind::Bonus && nonResidentTable(row) != nullptr) {
            result.problem = messageText(Message::NonResidentBonus);
            return Treatment::Refused;
        }
        if (row.kind != IncomeKind::Bonus) return Treatment::WageIncome;
        const bool cumulative = this->cumulative(row);
        // With the cumulative method a bonus without a rule of its own is
        // wage income; so is a second bonus in a year.
        if (bonus_.on(row.paid) == nullptr || bonusTaken_ || (cumulative && options_.bonusCombined))
            return Treatment::WageIncome;
        bonusTaken_ = true;
        return Treatment::Bonus;
    }

    // The basic deduction a row takes, in fen a month (the month's own when a
    // row of the month gives one), and the foreigners' extra.
    Fen monthlyDeduction(const Deduction& deduction, std::optional<Fen> basic) const {
        return basic.value_or(fenFromYuan(deduction.basic)) +
               (options_.foreigner || options_.nonResident ? fenFromYuan(deduction.extra) : 0);
    }

    template <class Table>
    HistoryFigures monthlyFigures(const HistoryRow& row, MonthSoFar& so, std::optional<Fen> basic,
                                  const Dated<Table>& table) {
        const auto& deduction = *deduction_.on(row.paid);
        HistoryFigures figures;
        figures.rule = std::max(deduction.first, table.first);
        figures.deduction = monthlyDeduction(deduction.figures, basic);
        so.income += row.amount - row.deductions;
        so.amounts.push_back(row.amount);
        figures.taxable = so.income - figures.deduction;
        const BandTax tax = taxOn(table.figures.bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = tax.tax - so.shown;
        figures.reckoning = Reckoning::Month;
        figures.amounts = so.amounts;
        figures.bandTax = tax.tax;
        figures.earlierDue = so.shown;
        so.shown = tax.tax;
        return figures;
    }

    HistoryFigures cumulativeFigures(const HistoryRow& row, PayerSoFar& year, std::optional<Fen> basic) {
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        const bool fromJanuary = options_.fromJanuary && fromJanuary_.on(row.paid) != nullptr;
        const int months = fromJanuary ? row.paid.month : row.paid.month - year.firstMonth + 1;
        HistoryFigures figures;
        figures.rule = std::max(deduction.first, table.first);
        figures.deduction = monthlyDeduction(deduction.figures, basic) * std::max(1, months);
        if (year.lowIncome) {
            const auto& low = *ruleOn<LowIncomeDeduction>(row.paid);
            figures.deduction = std::max(figures.deduction, fenFromYuan(low.figures.yearly));
            figures.rule = std::max(figures.rule, low.first);
        }
        year.income += row.amount;
        year.deductions += row.deductions;
        figures.reckoning = Reckoning::Cumulative;
        figures.months = std::max(1, months);
        cumulativeTax(year, figures, table.figures.bands);
        return figures;
    }

    // The year's tax so far on the annual table, less what the year's
    // earlier rows were due; not refunded in the year.
    static void cumulativeTax(PayerSoFar& year, HistoryFigures& figures, std::span<const TaxBand> bands) {
        figures.taxable = year.income - figures.deduction - year.deductions;
        const BandTax tax = taxOn(bands, figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = std::max(Fen{0}, tax.tax - year.wageDue);
        figures.income = year.income;
        figures.bandTax = tax.tax;
        figures.earlierDue = year.wageDue;
        year.wageDue += figures.due;
    }

    HistoryFigures bonusFigures(const HistoryRow& row, Fen monthWageIncome, std::optional<Fen> basic) {
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        const auto& bonus = *bonus_.on(row.paid);
        HistoryFigures figures;
        figures.rule = std::max({bonus.first, deduction.first, table.first});
        figures.taxable = row.amount;
        std::span<const TaxBand> bands = bonus.figures.bands;
        if (bands.empty()) {
            // On the wage table, after the month's shortfall below the deduction.
            bands = table.figures.bands;
            figures.deduction = monthlyDeduction(deduction.figures, basic);
            if (monthWageIncome < figures.deduction) figures.taxable -= figures.deduction - monthWageIncome;
        }
        const BandTax tax = taxOn(bands, figures.taxable, 12);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = tax.tax;
        figures.reckoning = Reckoning::Bonus;
        figures.bandTax = tax.tax;
        return figures;
    }

    // The part of a labour payment withheld on cumulatively, for an agent
    // or an intern where the rule is in force; empty otherwise.
    std::optional<int> cumulativeLabour(const HistoryRow& row) const {
        if (row.kind != IncomeKind::Labour) return std::nullopt;
        if (const auto* agent = ruleOn<AgentCommission>(row.paid); agent && options_.agent)
            return agent->figures.incomePercent;
        if (const auto* intern = ruleOn<InternLabour>(row.paid); intern && options_.intern)
            return intern->figures.incomePercent;
        return std::nullopt;
    }

    // A labour payment withheld on cumulatively, per payer and year: 5,000
    // for each month from the payer's first payment of the year (or its hire
    // row), on the annual table, less what the year's earlier payments were
    // due.
    HistoryFigures cumulativeLabourFigures(const HistoryRow& row, int percent) {
        auto [found, added] = labourPayers_.try_emplace(row.payer);
        PayerSoFar& year = found->second;
        if (added) {
            const PayerSoFar& hire = payer(row);
            year.firstMonth = hire.hired ? hire.firstMonth : row.paid.month;
        }
        const auto& deduction = *deduction_.on(row.paid);
        const auto& table = *table_.on(row.paid);
        HistoryFigures figures;
        figures.rule = std::max(deduction.first, table.first);
        figures.deduction =
            fenFromYuan(deduction.figures.basic) * std::max(1, row.paid.month - year.firstMonth + 1);
        year.income += divideHalfAway(row.amount * percent, 100);
        year.deductions += row.deductions;
        figures.reckoning = Reckoning::CumulativePayment;
        figures.months = std::max(1, row.paid.month - year.firstMonth + 1);
        cumulativeTax(year, figures, table.figures.bands);
        return figures;
    }

    // One payment of labour remuneration, author's remuneration or
    // royalties: up to 2018 its final tax, from 2019 its prepayment.
    HistoryFigures paymentFigures(const HistoryRow& row) {
        const auto& rule = *payment_.on(row.paid);
        const PaymentRule& figuresOf = rule.figures;
        HistoryFigures figures;
        figures.rule = rule.first;
        figures.deduction = row.amount <= fenFromYuan(figuresOf.fixedUpTo)
                                ? std::min(row.amount, fenFromYuan(figuresOf.fixed))
                                : divideHalfAway(row.amount * figuresOf.percent, 100);
        figures.taxable = row.amount - figures.deduction;
        const bool author = row.kind == IncomeKind::Author;
        if (author && !figuresOf.authorOnTax)
            figures.taxable = divideHalfAway(figures.taxable * figuresOf.authorPercent, 100);
        const TaxBand flat{kNoLimit, figuresOf.ratePercent, 0};
        const BandTax tax = row.kind == IncomeKind::Labour ? taxOn(figuresOf.labourBands, figures.taxable, 1)
                                                           : taxOn(std::span(&flat, 1), figures.taxable, 1);
        figures.ratePercent = tax.ratePercent;
        figures.quickDeduction = tax.quickDeduction;
        figures.due = author && figuresOf.authorOnTax ? divideHalfAway(tax.tax * figuresOf.authorPercent, 100)
                                                      : tax.tax;
        figures.reckoning = Reckoning::Payment;
        figures.bandTax = tax.tax;
        return figures;
    }

    // The fee on `tax` for the days after `from` through `through` (day
    // numbers), each day at the rate in force on it; empty, with the
    // problem said, when a day has no recorded rate.
    std::optional<Fen> feeOn(Fen tax, std::int64_t from, std::int64_t through, HistoryResult& result) {
        const std::optional<Fen> fee = lateFeeFor(tax, from, through, result.problem);
        if (!fee) return std::nullopt;
        return options_.capFee ? std::min(*fee, tax) : *fee;
    }

    // The deadline and, with a settle day, the payer's fee on tax withheld
    // but remitted late (or, with feeFromDeadline, the taxpayer's on the
    // difference); the figures go to the result unless a late day has no
    // recorded rate.
    bool settle(const HistoryRow& row, HistoryFigures& figures, HistoryResult& result) {
        if (options_.settle && row.kind != IncomeKind::Hire) {
            const auto* deadline = deadline_.on(row.paid);
            if (deadline == nullptr) {
                result.problem = messageText(Message::NoDeadline, {isoDateText(row.paid)});
                return false;
            }
            const bool december = row.paid.month == 12;
            const MovedDeadline moved =
                movedDeadline({row.paid.year + (december ? 1 : 0), december ? 1 : row.paid.month + 1,
                               deadline->figures.day});
            figures.deadline = moved.day;
            figures.deadlineUnmoved = !moved.known;
            const std::int64_t due = *dayNumber(figures.deadline);
            const std::int64_t settled = *dayNumber(*options_.settle);
            figures.feeFrom = FeeStart::NoFee;
            if (options_.feeFromDeadline) {
                figures.daysLate = std::max<std::int64_t>(0, settled - due);
                if (figures.difference > 0) {
                    figures.owes = FeeOwer::Taxpayer;
                    figures.feeFrom = FeeStart::Deadline;
                }
                if (figures.difference > 0 && figures.daysLate > 0) {
                    const std::optional<Fen> fee = feeOn(figures.difference, due, settled, result);
                    if (!fee) return false;
                    figures.fee = *fee;
                    figures.feeBase = figures.difference;
                }
            } else if (row.withheld > 0 &&
                       (row.unpaid || (row.remitted && *dayNumber(*row.remitted) > due))) {
                const std::int64_t through =
                    row.unpaid ? settled : std::min(settled, *dayNumber(*row.remitted));
                const std::optional<Fen> fee = feeOn(row.withheld, due, through, result);
                if (!fee) return false;
                figures.fee = *fee;
                figures.feeBase = row.withheld;
                figures.daysLate = std::max<std::int64_t>(0, through - due);
                figures.owes = FeeOwer::Payer;
                figures.feeFrom = FeeStart::Deadline;
            }
        }
        result.figures = figures;
        return true;
    }

    // Tax the payer did not withhold: who owes it, and with a day the tax
    // office set for paying it, the late fee from the day after.
    void chargeShortfall(const HistoryRow& row, Fen shortfall, HistoryFigures& figures,
                         HistoryResult& result) {
        if (shortfall <= 0) return;
        figures.shortfall = shortfall;
        if (figures.owes == FeeOwer::Payer) return;
        const auto* unwithheld = ruleOn<UnwithheldTax>(row.paid);
        figures.owes =
            unwithheld != nullptr && unwithheld->figures.payerOwes ? FeeOwer::Payer : FeeOwer::Taxpayer;
        if (!options_.settle || !options_.demand) return;
        const std::int64_t from = *dayNumber(*options_.demand);
        const std::int64_t settled = *dayNumber(*options_.settle);
        if (settled <= from) return;
        const std::optional<Fen> fee = feeOn(shortfall, from, settled, result);
        if (!fee) {
            result.figures.reset();
            return;
        }
        figures.fee += *fee;
        figures.feeBase = shortfall;
        figures.daysLate = settled - from;
        figures.feeFrom = FeeStart::Demand;
    }

    std::span<const HistoryRow> rows_;
    const HistoryOptions& options_;
    HistoryOutcome outcome_;
    std::vector<Treatment> treatments_;  // of the month being taxed
    int year_ = 0;
    bool bonusTaken_ = false;
    std::map<std::string, PayerSoFar> payers_;        // of the year, from 2019
    std::map<std::string, PayerSoFar> labourPayers_;  // labour withheld cumulatively, of the year
    std::map<std::string, PayerWages> wages_;         // of the year
    std::map<std::string, PayerWages> lastYear_;      // of the year before
    RuleCache<Deduction> deduction_;
    RuleCache<WageTable> table_;
    RuleCache<BonusRule> bonus_;
    RuleCache<Deadline> deadline_;
    RuleCache<MonthsFromJanuary> fromJanuary_;
    RuleCache<PaymentRule> payment_;
};

}  // namespace

std::optional<Fen> lateFeeFor(Fen tax, std::int64_t from, std::int64_t through, std::string& problem) {
    Fen rateDays = 0;
    for (std::int64_t day = from + 1; day <= through;) {
        const auto* rate = ruleOn<LateFeeRate>(calendarDate(day));
        if (rate == nullptr) {
            problem = messageText(Message::NoLateFeeRate, {isoDateText(calendarDate(day))});
            return std::nullopt;
        }
        const std::int64_t end = std::min(through, *dayNumber(rate->last));
        rateDays += Fen{end - day + 1} * rate->figures.tenThousandthsPerDay;
        day = end + 1;
    }
    return divideHalfAway(tax * rateDays, 10000);
}

std::string rowProblem(const HistoryRow& row) {
    const auto* table = ruleOn<WageTable>(row.paid);
    if (table == nullptr || ruleOn<Deduction>(row.paid) == nullptr)
        return messageText(Message::NoWageRule, {isoDateText(row.paid)});
    // With the cumulative method a bonus without a rule of its own is wage
    // income; before, its rule is unknown.
    if (row.kind == IncomeKind::Bonus && ruleOn<BonusRule>(row.paid) == nullptr && !table->figures.cumulative)
        return messageText(Message::NoBonusRule, {isoDateText(row.paid)});
    return {};
}

HistoryOutcome wageHistory(std::span<const HistoryRow> rows, const HistoryOptions& options) {
    return HistoryRun(rows, options).run();
}

}  // namespace vesmira
