#include "history/annual.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "history/holidays.h"
#include "history/wage_history.h"

namespace vesmira {

namespace {

// Labour remuneration, author's remuneration and royalties count less 20 %,
// author's remuneration 70 % of that; 60,000 a year off.
constexpr Dated<ComprehensiveIncome> kComprehensive[] = {
    {{2019, 1, 1}, kStillInForce, {80, 70, 60'000}, "个人所得税法（2018年修正）第六条"},
};

// The exemption of a small payable, by tax year.
constexpr Dated<ReconciliationExemption> kExemptions[] = {
    {{2019, 1, 1}, {2020, 12, 31}, {120'000, 400}, "财政部 税务总局公告2019年第94号"},
    {{2021, 1, 1}, {2023, 12, 31}, {120'000, 400}, "财政部 税务总局公告2021年第42号"},
    {{2024, 1, 1}, {2027, 12, 31}, {120'000, 400}, "财政部 税务总局公告2023年第32号"},
};

constexpr std::string_view kAnnualTableDocument = "个人所得税法（2018年修正）税率表一";
constexpr std::string_view kFilingDocument = "个人所得税法（2018年修正）第十一条";
constexpr std::string_view kMustFileDocument = "个人所得税法实施条例（2018年修订）第二十五条";
constexpr std::string_view kBonusDocument = "财税〔2018〕164号；国家税务总局公告2019年第44号";
constexpr std::string_view kFeeDocument = "税收征收管理法（2001年修订）第三十二条";

struct YearTax {
    Fen taxable = 0;
    int ratePercent = 0;
    std::int64_t quickDeduction = 0;
    Fen tax = 0;
};

YearTax yearTax(std::span<const TaxBand> bands, Fen taxable) {
    YearTax tax{std::max(Fen{0}, taxable)};
    if (const TaxBand* band = bandOf(bands, tax.taxable)) {
        tax.ratePercent = band->ratePercent;
        tax.quickDeduction = band->quickDeduction;
        tax.tax = bandTax(*band, tax.taxable);
    }
    return tax;
}

// The day a payable of `year` is due: 30 June of the next year, a rest day
// moved to the next working day.
CalendarDate payableDeadline(int year) {
    std::int64_t day = *dayNumber({year + 1, 6, 30});
    while (isRestDay(calendarDate(day))) ++day;
    return calendarDate(day);
}

// One tax year's rows, reconciled.
class YearReconciliation {
public:
    YearReconciliation(int year, std::vector<HistoryRow> rows, const HistoryOptions& options,
                       BonusChoice bonus)
        : year_(year), rows_(std::move(rows)), options_(options), bonus_(bonus) {}

    Reconciliation run() {
        Reconciliation out;
        out.year = year_;
        // The history's figures as the payers withheld them: its switches,
        // never its settle day or its reading of the bonus.
        HistoryOptions history = options_;
        history.bonusCombined = false;
        history.settle.reset();
        history.demand.reset();
        const HistoryOutcome outcome = wageHistory(rows_, history);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            if (outcome.rows[i].figures) continue;
            out.problem = isoDateText(rows_[i].paid) + ": " + outcome.rows[i].problem;
            return out;
        }
        const std::optional<std::size_t> bonus = separateBonus();
        Fen wages = 0, labour = 0, author = 0, royalty = 0, deductions = 0, prepaid = 0;
        bool payerFailed = false;
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const HistoryRow& row = rows_[i];
            deductions += row.deductions;
            if (i == bonus) continue;
            prepaid += row.withheld;
            switch (row.kind) {
                case IncomeKind::Wage:
                case IncomeKind::Bonus:
                    wages += row.amount;
                    break;
                case IncomeKind::Labour:
                    labour += row.amount;
                    break;
                case IncomeKind::Author:
                    author += row.amount;
                    break;
                case IncomeKind::Royalty:
                    royalty += row.amount;
                    break;
                case IncomeKind::Hire:
                    break;
            }
            // A payment's prepayment short: its payer did not withhold as required.
            if (isPaymentKind(row.kind) && outcome.rows[i].figures->difference > 0) payerFailed = true;
        }
        for (const PayerYear& payer : outcome.years) payerFailed = payerFailed || payer.shortfall > 0;

        const auto& rule = *ruleOn<ComprehensiveIncome>({year_, 1, 1});
        const ComprehensiveIncome& figures = rule.figures;
        const auto bands = ruleOn<WageTable>({year_, 1, 1})->figures.bands;
        const Fen incomeAmount =
            wages + divideHalfAway(labour * figures.paymentPercent, 100) +
            divideHalfAway(royalty * figures.paymentPercent, 100) +
            divideHalfAway(author * figures.paymentPercent * figures.authorPercent, 10000);
        const Fen yearly = fenFromYuan(figures.yearlyDeduction);

        // The bonus taxed on its own or added to the wages.
        Fen bonusAmount = 0, bonusWithheld = 0, bonusTax = 0;
        if (bonus) {
            bonusAmount = rows_[*bonus].amount;
            bonusWithheld = rows_[*bonus].withheld;
            bonusTax = outcome.rows[*bonus].figures->due;
        }
        const YearTax apart = yearTax(bands, incomeAmount - yearly - deductions);
        const YearTax together = yearTax(bands, incomeAmount + bonusAmount - yearly - deductions);
        bool combined = bonus && bonus_ == BonusChoice::Combined;
        if (bonus && bonus_ == BonusChoice::Best) combined = together.tax < apart.tax + bonusTax;
        const YearTax& tax = combined ? together : apart;
        if (combined) prepaid += bonusWithheld;
        out.result = tax.tax - prepaid;
        const Fen income = wages + labour + author + royalty + (combined ? bonusAmount : 0);

        const auto* exemption = ruleOn<ReconciliationExemption>({year_, 1, 1});
        out.exempt = out.result > 0 && !payerFailed && exemption != nullptr &&
                     (income <= fenFromYuan(exemption->figures.incomeUpTo) ||
                      out.result <= fenFromYuan(exemption->figures.payableUpTo));
        out.deadline = payableDeadline(year_);
        if (options_.settle && out.result > 0 && !out.exempt && *options_.settle > out.deadline) {
            const std::int64_t from = *dayNumber(out.deadline), through = *dayNumber(*options_.settle);
            const std::optional<Fen> fee = lateFeeFor(out.result, from, through, out.problem);
            if (!fee) return out;
            out.fee = options_.capFee ? std::min(*fee, out.result) : *fee;
            out.daysLate = through - from;
        }

        std::vector<AnnualLine>& lines = out.lines;
        lines.push_back({"年度", std::to_string(year_), {}});
        lines.push_back({"工资、薪金收入", moneyText(wages + (combined ? bonusAmount : 0)), {}});
        lines.push_back({"劳务报酬收入", moneyText(labour), {}});
        lines.push_back({"稿酬收入", moneyText(author), {}});
        lines.push_back({"特许权使用费收入", moneyText(royalty), {}});
        lines.push_back(
            {"收入额合计", moneyText(incomeAmount + (combined ? bonusAmount : 0)), rule.document});
        lines.push_back({"减除费用", moneyText(yearly), rule.document});
        lines.push_back({"专项扣除", moneyText(deductions), {}});
        lines.push_back({"应纳税所得额", moneyText(tax.taxable), rule.document});
        lines.push_back({"税率", rateText(tax.ratePercent), kAnnualTableDocument});
        lines.push_back({"速算扣除数", std::to_string(tax.quickDeduction), kAnnualTableDocument});
        lines.push_back({"应纳税额", moneyText(tax.tax), kAnnualTableDocument});
        lines.push_back({"已预缴税额", moneyText(prepaid), {}});
        lines.push_back({out.result >= 0 ? "应补税额" : "应退税额",
                         moneyText(out.result >= 0 ? out.result : -out.result), kFilingDocument});
        if (bonus) {
            const char* way = combined ? "并入综合所得" : "单独计税";
            lines.push_back({"全年一次性奖金", moneyText(bonusAmount), kBonusDocument});
            lines.push_back({"奖金计税方式",
                             bonus_ == BonusChoice::Best ? std::string(way) + "（择优）" : way,
                             kBonusDocument});
            lines.push_back({"单独计税合计税额", moneyText(apart.tax + bonusTax), kBonusDocument});
            lines.push_back({"并入综合所得合计税额", moneyText(together.tax), kBonusDocument});
            if (!combined) {
                lines.push_back({"全年一次性奖金应纳税额", moneyText(bonusTax), kBonusDocument});
                lines.push_back({"全年一次性奖金已扣缴", moneyText(bonusWithheld), {}});
            }
        }
        lines.push_back(
            {"办理", handling(out, payerFailed), out.exempt ? exemption->document : kMustFileDocument});
        lines.push_back(
            {"汇算期限", isoDateText({year_ + 1, 3, 1}) + "至" + isoDateText(out.deadline), kFilingDocument});
        if (options_.settle && out.result > 0) {
            lines.push_back({"滞纳天数", std::to_string(out.daysLate), kFeeDocument});
            lines.push_back({"滞纳金", moneyText(out.fee), kFeeDocument});
        }
        return out;
    }

private:
    // The year-end bonus the history taxes on its own: the year's first, in
    // date order, where a rule of its own is recorded.
    std::optional<std::size_t> separateBonus() const {
        std::optional<std::size_t> first;
        for (std::size_t i = 0; i < rows_.size(); ++i)
            if (rows_[i].kind == IncomeKind::Bonus && (!first || rows_[i].paid < rows_[*first].paid))
                first = i;
        if (!first || ruleOn<BonusRule>(rows_[*first].paid) == nullptr) return std::nullopt;
        return first;
    }

    static std::string handling(const Reconciliation& out, bool payerFailed) {
        if (out.result < 0) return "可申请退税";
        if (out.result == 0) return "无需补退";
        if (out.exempt) return "可免于办理";
        if (payerFailed) return "需要办理（扣缴义务人未依法预扣预缴，不适用免于办理）";
        return "需要办理";
    }

    int year_;
    std::vector<HistoryRow> rows_;
    const HistoryOptions& options_;
    BonusChoice bonus_;
};

}  // namespace

template <>
std::span<const Dated<ComprehensiveIncome>> datedTable() {
    return kComprehensive;
}

template <>
std::span<const Dated<ReconciliationExemption>> datedTable() {
    return kExemptions;
}

std::string figuresText(const ComprehensiveIncome& figures) {
    return "labour and royalties " + std::to_string(figures.paymentPercent) + " %, author's " +
           std::to_string(figures.paymentPercent * figures.authorPercent / 100) + " % of income; " +
           std::to_string(figures.yearlyDeduction) + " a year off";
}

std::string figuresText(const ReconciliationExemption& figures) {
    return "a payable need not be reconciled with income up to " + std::to_string(figures.incomeUpTo) +
           " or a payable up to " + std::to_string(figures.payableUpTo);
}

std::vector<Reconciliation> reconcile(std::span<const HistoryRow> rows, const HistoryOptions& options,
                                      BonusChoice bonus, std::optional<int> onlyYear) {
    std::set<int> years;
    for (const HistoryRow& row : rows)
        if (ruleOn<ComprehensiveIncome>({row.paid.year, 1, 1}) != nullptr &&
            (!onlyYear || row.paid.year == *onlyYear))
            years.insert(row.paid.year);
    std::vector<Reconciliation> out;
    for (int year : years) {
        std::vector<HistoryRow> yearRows;
        for (const HistoryRow& row : rows)
            if (row.paid.year == year) yearRows.push_back(row);
        out.push_back(YearReconciliation(year, std::move(yearRows), options, bonus).run());
    }
    return out;
}

std::string reconciliationText(const Reconciliation& reconciliation) {
    std::string text;
    for (const AnnualLine& line : reconciliation.lines) {
        text += line.item + '\t' + line.amount + '\t';
        text += line.document;
        text += '\n';
    }
    return text;
}

}  // namespace vesmira
