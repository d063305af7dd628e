/*
 * Builds the yearly reconciliation of comprehensive income: for each tax year in the payment rows
 * it reruns the wage history as the payers withheld it, then sums the year's incomes, deductions
 * and prepayments. It applies the claimed additional deductions and the donation cap, and works
 * out the tax to pay or refund, the small-payable exemption and any late fee. The dated figure
 * tables are exposed through datedTable and looked up by date with ruleOn. reconcile chooses the
 * years and runs one YearReconciliation per year, readDeductionClaim turns "name=value" text into
 * the claims those runs price, and reconciliationText prints the resulting lines.
 */
#include "history/annual.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "history/holidays.h"
#include "history/messages.h"
#include "history/wage_history.h"

namespace vesmira {

namespace {

// Labour remuneration, author's remuneration and royalties count less 20 %,
// author's remuneration 70 % of that; 60,000 a year off.
constexpr Dated<ComprehensiveIncome> kComprehensive[] = {
    {{2019, 1, 1}, kStillInForce, {80, 70, 60'000}, "个人所得税法（2018年修正）第六条"},
};

// 国发〔2018〕41号 from 2019; infant care from 2022 (国发〔2022〕8号) and the
// personal pension (财政部 税务总局公告2022年第34号); three items raised from
// 2023 (国发〔2023〕13号). Health insurance 2,400 a year (财税〔2017〕39号);
// donations up to 30 % of taxable income (the law of 2018, art. 6).
constexpr Dated<AdditionalDeductions> kAdditional[] = {
    {{2019, 1, 1},
     {2021, 12, 31},
     {1'000, 0, 2'000, 1'000, 1'000, {1'500, 1'100, 800}, 400, 3'600, 15'000, 80'000, 0, 2'400, 30},
     "国发〔2018〕41号；财税〔2017〕39号；个人所得税法（2018年修正）第六条"},
    {{2022, 1, 1},
     {2022, 12, 31},
     {1'000, 1'000, 2'000, 1'000, 1'000, {1'500, 1'100, 800}, 400, 3'600, 15'000, 80'000, 12'000, 2'400, 30},
     "国发〔2018〕41号；国发〔2022〕8号；财政部 税务总局公告2022年第34号；财税〔2017〕39号"},
    {{2023, 1, 1},
     kStillInForce,
     {2'000, 2'000, 3'000, 1'500, 1'000, {1'500, 1'100, 800}, 400, 3'600, 15'000, 80'000, 12'000, 2'400, 30},
     "国发〔2023〕13号；国发〔2022〕8号；财政部 税务总局公告2022年第34号；财税〔2017〕39号"},
};

// The exemption of a small payable, by tax year.
constexpr Dated<ReconciliationExemption> kExemptions[] = {
    {{2019, 1, 1}, {2020, 12, 31}, {120'000, 400}, "财政部 税务总局公告2019年第94号"},
    {{2021, 1, 1}, {2023, 12, 31}, {120'000, 400}, "财政部 税务总局公告2021年第42号"},
    {{2024, 1, 1}, {2027, 12, 31}, {120'000, 400}, "财政部 税务总局公告2023年第32号"},
};

// Citations attached to the reconciliation's lines. They are shown as text only and never looked
// up.
constexpr std::string_view kAnnualTableDocument = "个人所得税法（2018年修正）税率表一";
constexpr std::string_view kFilingDocument = "个人所得税法（2018年修正）第十一条";
constexpr std::string_view kMustFileDocument = "个人所得税法实施条例（2018年修订）第二十五条";
constexpr std::string_view kBonusDocument = "财税〔2018〕164号；国家税务总局公告2019年第44号";
constexpr std::string_view kFeeDocument = "税收征收管理法（2001年修订）第三十二条";
constexpr std::string_view kDonationDocument =
    "个人所得税法（2018年修正）第六条；财政部 税务总局公告2019年第99号";

// One tax computation on the annual table. taxable is already clamped at zero, and rate, quick
// deduction and tax stay zero when no band covers it.
struct YearTax {
    Fen taxable = 0;
    int ratePercent = 0;
    std::int64_t quickDeduction = 0;
    Fen tax = 0;
};

// A negative taxable income is taxed as zero before the band is looked up. If bandOf finds no
// band, the result carries the clamped income and zero tax instead of failing.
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
    // The deadline is assumed to be a valid calendar day, so the optional from dayNumber is
    // dereferenced unchecked. Day numbers let the rest-day loop step across a month end without
    // date arithmetic.
    std::int64_t day = *dayNumber({year + 1, 6, 30});
    while (isRestDay(calendarDate(day))) ++day;
    return calendarDate(day);
}

// One tax year's rows, reconciled.
// A claim's name in the reconciliation.
constexpr std::string_view claimName(DeductionItem item) {
    // The switch returns for every enumerator. Only an out-of-range value reaches the empty view
    // below.
    switch (item) {
        case DeductionItem::Children:
            return "子女教育";
        case DeductionItem::Infants:
            return "3岁以下婴幼儿照护";
        case DeductionItem::Elderly:
            return "赡养老人";
        case DeductionItem::Loan:
            return "住房贷款利息";
        case DeductionItem::Rent:
            return "住房租金";
        case DeductionItem::Degree:
            return "继续教育（学历）";
        case DeductionItem::Certificate:
            return "继续教育（职业资格）";
        case DeductionItem::Illness:
            return "大病医疗";
        case DeductionItem::Pension:
            return "个人养老金";
        case DeductionItem::Health:
            return "商业健康保险";
        case DeductionItem::Donation:
            return "公益慈善捐赠";
    }
    return {};
}

// What a claim deducts in a year; empty, with the reason, for an item the
// year does not have. Donations are capped later, on the taxable income.
std::optional<Fen> claimed(const DeductionClaim& claim, const AdditionalDeductions& year, int taxYear,
                           std::string& problem) {
    // Monthly figures in the table are yuan per month, turned into fen for a whole year. For
    // example, a child at 2,000 a month, 2 children and a 50 % share gives 2,000 × 12 × 2 × 50 % =
    // 24,000 yuan.
    const auto monthly = [](std::int64_t yuan) { return fenFromYuan(yuan) * 12; };
    const auto shared = [&](Fen whole) { return divideHalfAway(whole * claim.share, 100); };
    switch (claim.item) {
        case DeductionItem::Children:
            return shared(monthly(year.children) * claim.count);
        case DeductionItem::Infants:
            // A table row with zero for this item means the year has no such deduction. The break
            // falls through to the problem message rather than claiming nothing.
            if (year.infants == 0) break;
            return shared(monthly(year.infants) * claim.count);
        case DeductionItem::Elderly:
            // Without "only", claim.amount is the monthly share agreed among siblings. It is
            // capped at the table's sibling limit and then multiplied by 12.
            return claim.only ? monthly(year.elderlyOnly)
                              : std::min(claim.amount, fenFromYuan(year.elderlySibling)) * 12;
        case DeductionItem::Loan:
            return shared(monthly(year.housingLoan));
        case DeductionItem::Rent:
            // claim.count is the rent tier, 1 to 3, which readDeductionClaim guarantees. It picks
            // one of the three monthly rent figures.
            return monthly(year.rent[claim.count - 1]);
        case DeductionItem::Degree:
            // For a degree, count is the number of months studied, each month worth the table's
            // degree figure.
            return fenFromYuan(year.degree) * claim.count;
        case DeductionItem::Certificate:
            return fenFromYuan(year.certificate);
        case DeductionItem::Illness:
            // Only the part above the threshold counts, up to the limit. With a threshold of
            // 15,000 and a limit of 80,000, a bill of 100,000 gives 85,000, clamped to 80,000. A
            // bill of 10,000 gives 0.
            return std::clamp(claim.amount - fenFromYuan(year.illnessAbove), Fen{0},
                              fenFromYuan(year.illnessUpTo));
        case DeductionItem::Pension:
            if (year.pensionYearly == 0) break;
            return std::min(claim.amount, fenFromYuan(year.pensionYearly));
        case DeductionItem::Health:
            return std::min(claim.amount, fenFromYuan(year.healthYearly));
        case DeductionItem::Donation:
            // The full donation is returned here. run caps it against the taxable income once
            // every other deduction is known.
            return claim.amount;
    }
    // Reached only through the two breaks above, for a deduction the year's table does not have.
    problem = messageText(Message::NotADeductionOfYear, {claimName(claim.item), std::to_string(taxYear)});
    return std::nullopt;
}

// One tax year's reconciliation. It is built and run once, and keeps references to the options and
// claims, so those must outlive it.
class YearReconciliation {
public:
    // `rows`: the year before's first (`context` of them, which the
    // withholding of the year looks at), then the year's.
    YearReconciliation(int year, std::vector<HistoryRow> rows, std::size_t context,
                       const HistoryOptions& options, BonusChoice bonus,
                       std::span<const DeductionClaim> claims)
        : year_(year),
          rows_(std::move(rows)),
          context_(context),
          options_(options),
          bonus_(bonus),
          claims_(claims) {}

    // Fills out.problem and returns early on the first failure: a history row without figures, an
    // unknown deduction item, or a late fee that cannot be computed. The remaining fields are then
    // left at their defaults.
    Reconciliation run() {
        Reconciliation out;
        out.year = year_;
        // The history's figures as the payers withheld them: its switches,
        // never its settle day or its reading of the bonus.
        HistoryOptions history = options_;
        // Bonus merging, settle day and demand are switched off so that every row's figures are
        // those of ordinary withholding. The bonus choice and the late fee are decided here
        // instead.
        history.bonusCombined = false;
        history.settle.reset();
        history.demand.reset();
        const HistoryOutcome outcome = wageHistory(rows_, history);
        // Rows of the year before are context only. A failure among them does not stop the year.
        for (std::size_t i = context_; i < rows_.size(); ++i) {
            if (outcome.rows[i].figures) continue;
            out.problem =
                messageText(Message::RowOnDate, {isoDateText(rows_[i].paid), outcome.rows[i].problem});
            return out;
        }
        const std::optional<std::size_t> bonus = separateBonus();
        // Rows of the year before are skipped from here on. They only shaped the withholding
        // computed above.
        Fen wages = 0, labour = 0, author = 0, royalty = 0, deductions = 0, prepaid = 0;
        bool payerFailed = false;
        for (std::size_t i = context_; i < rows_.size(); ++i) {
            const HistoryRow& row = rows_[i];
            // Special deductions count for every row, the separately taxed bonus included. Its
            // amount and withholding are left out because the bonus is taxed apart.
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
                    // Hire income adds its withholding to the prepayment but nothing to
                    // comprehensive income.
                    break;
            }
            // A payment's prepayment short: its payer did not withhold as required.
            if (isPaymentKind(row.kind) && outcome.rows[i].figures->difference > 0) payerFailed = true;
        }
        // A payer that ended the year short also rules out the exemption, even when no single
        // payment showed a difference.
        for (const PayerYear& payer : outcome.years)
            payerFailed = payerFailed || (payer.year == year_ && payer.shortfall > 0);

        // reconcile only creates years that have a ComprehensiveIncome rule, so this lookup holds.
        // The deduction and wage-table lookups below are dereferenced on the same footing.
        const auto& rule = *ruleOn<ComprehensiveIncome>({year_, 1, 1});
        const ComprehensiveIncome& figures = rule.figures;
        const auto bands = ruleOn<WageTable>({year_, 1, 1})->figures.bands;
        // An agent's commissions count as they are withheld on: less 25 % more for business costs.
        const auto* agent = ruleOn<AgentCommission>({year_, 1, 1});
        // Labour income counts at the agent percentage only when the agent option is set and the
        // year has an agent rule. Otherwise it uses the ordinary payment percentage.
        const int labourPercent =
            options_.agent && agent ? agent->figures.incomePercent : figures.paymentPercent;
        // Author income is scaled twice, hence the divisor of 10,000. With 80 and 70, an author
        // payment of 10,000 counts as 10,000 × 80 × 70 / 10,000 = 5,600.
        const Fen incomeAmount =
            wages + divideHalfAway(labour * labourPercent, 100) +
            divideHalfAway(royalty * figures.paymentPercent, 100) +
            divideHalfAway(author * figures.paymentPercent * figures.authorPercent, 10000);
        const Fen yearly = fenFromYuan(figures.yearlyDeduction);

        // The deductions claimed: the donations last, at most a share of the
        // taxable income before them.
        const auto& additional = *ruleOn<AdditionalDeductions>({year_, 1, 1});
        std::vector<std::pair<DeductionItem, Fen>> claimedItems;
        Fen donations = 0;
        // Claims are priced in order, and the first one the year lacks aborts the whole year.
        // Donations are summed apart because they are capped last.
        for (const DeductionClaim& claim : claims_) {
            const std::optional<Fen> amount = claimed(claim, additional.figures, year_, out.problem);
            if (!amount) return out;
            if (claim.item == DeductionItem::Donation)
                donations += *amount;
            else
                claimedItems.emplace_back(claim.item, *amount);
        }
        // The withheld special deductions alone, kept for their own line before the claimed items
        // are added in.
        const Fen special = deductions;
        for (const auto& [item, amount] : claimedItems) deductions += amount;

        // The bonus taxed on its own or added to the wages.
        Fen bonusAmount = 0, bonusWithheld = 0, bonusTax = 0;
        if (bonus) {
            bonusAmount = rows_[*bonus].amount;
            bonusWithheld = rows_[*bonus].withheld;
            bonusTax = outcome.rows[*bonus].figures->due;
        }
        // The cap is a percentage of the taxable income before donations, never below zero. At 30
        // % of 100,000 the cap is 30,000, so donations of 50,000 leave 70,000 taxable.
        const auto afterDonations = [&](Fen taxable) {
            const Fen cap =
                divideHalfAway(std::max(Fen{0}, taxable) * additional.figures.donationPercent, 100);
            return taxable - std::min(donations, cap);
        };
        // Both variants are always computed because the bonus lines show both totals, whatever the
        // choice. Each applies the donation cap to its own base.
        const YearTax apart = yearTax(bands, afterDonations(incomeAmount - yearly - deductions));
        const YearTax together =
            yearTax(bands, afterDonations(incomeAmount + bonusAmount - yearly - deductions));
        bool combined = bonus && bonus_ == BonusChoice::Combined;
        // Under Best, the bonus joins the wages only when that is strictly cheaper than the annual
        // tax plus the bonus's separate tax. A tie keeps it separate.
        if (bonus && bonus_ == BonusChoice::Best) combined = together.tax < apart.tax + bonusTax;
        const YearTax& tax = combined ? together : apart;
        // A combined bonus's withholding becomes part of the prepayment. Otherwise its separate
        // tax is treated as settled by its own withholding and left out of the result.
        if (combined) prepaid += bonusWithheld;
        // Positive means tax to pay, negative a refund.
        out.result = tax.tax - prepaid;
        // The exemption tests gross income, before the percentages, not the income amount.
        const Fen income = wages + labour + author + royalty + (combined ? bonusAmount : 0);

        const auto* exemption = ruleOn<ReconciliationExemption>({year_, 1, 1});
        // A small payable is exempt only if it is positive, no payer fell short, the year has an
        // exemption rule, and either the gross income or the payable is within its limit. For
        // example, a payable of 350 under a 400 limit is exempt.
        out.exempt = out.result > 0 && !payerFailed && exemption != nullptr &&
                     (income <= fenFromYuan(exemption->figures.incomeUpTo) ||
                      out.result <= fenFromYuan(exemption->figures.payableUpTo));
        out.deadline = payableDeadline(year_);
        // A late fee runs only for a payable that is neither exempt nor settled by the deadline.
        // The days are counted from the deadline day to the settle day.
        if (options_.settle && out.result > 0 && !out.exempt && *options_.settle > out.deadline) {
            const std::int64_t from = *dayNumber(out.deadline), through = *dayNumber(*options_.settle);
            const std::optional<Fen> fee = lateFeeFor(out.result, from, through, out.problem);
            if (!fee) return out;
            // With capFee set, the fee never exceeds the payable itself.
            out.fee = options_.capFee ? std::min(*fee, out.result) : *fee;
            out.daysLate = through - from;
        }

        // Lines are emitted in a fixed order as item, amount and citation. Amounts follow the
        // chosen bonus treatment, so wages and the income total include a combined bonus.
        std::vector<AnnualLine>& lines = out.lines;
        lines.push_back({"年度", std::to_string(year_), {}});
        lines.push_back({"工资、薪金收入", moneyText(wages + (combined ? bonusAmount : 0)), {}});
        lines.push_back({"劳务报酬收入", moneyText(labour), {}});
        lines.push_back({"稿酬收入", moneyText(author), {}});
        lines.push_back({"特许权使用费收入", moneyText(royalty), {}});
        lines.push_back(
            {"收入额合计", moneyText(incomeAmount + (combined ? bonusAmount : 0)), rule.document});
        lines.push_back({"减除费用", moneyText(yearly), rule.document});
        lines.push_back({"专项扣除", moneyText(special), {}});
        for (const auto& [item, amount] : claimedItems)
            lines.push_back({std::string(claimName(item)), moneyText(amount), additional.document});
        if (donations > 0) {
            // Recomputes the base of the chosen variant so the line shows the donation actually
            // deducted after the cap, not the amount claimed.
            const Fen before = (combined ? incomeAmount + bonusAmount : incomeAmount) - yearly - deductions;
            lines.push_back({std::string(claimName(DeductionItem::Donation)),
                             moneyText(before - afterDonations(before)), kDonationDocument});
        }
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
            // A separately taxed bonus shows its own tax and withholding, because neither is in
            // the prepayment above.
            if (!combined) {
                lines.push_back({"全年一次性奖金应纳税额", moneyText(bonusTax), kBonusDocument});
                lines.push_back({"全年一次性奖金已扣缴", moneyText(bonusWithheld), {}});
            }
        }
        lines.push_back(
            {"办理", handling(out, payerFailed), out.exempt ? exemption->document : kMustFileDocument});
        lines.push_back(
            {"汇算期限", isoDateText({year_ + 1, 3, 1}) + "至" + isoDateText(out.deadline), kFilingDocument});
        // Shown for any payable when a settle day is given. An exempt or on-time payable shows
        // zero days and zero fee.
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
        // The earliest payment date wins. On equal dates the earlier row keeps it, because the
        // comparison is strict.
        std::optional<std::size_t> first;
        for (std::size_t i = context_; i < rows_.size(); ++i)
            if (rows_[i].kind == IncomeKind::Bonus && (!first || rows_[i].paid < rows_[*first].paid))
                first = i;
        // A bonus paid on a day without a BonusRule is treated as ordinary wages.
        if (!first || ruleOn<BonusRule>(rows_[*first].paid) == nullptr) return std::nullopt;
        return first;
    }

    static std::string handling(const Reconciliation& out, bool payerFailed) {
        // The checks run in order: refund, nothing due, exempt, payer shortfall. An exempt year
        // never reaches the shortfall text, because exemption already requires that no payer fell
        // short.
        if (out.result < 0) return "可申请退税";
        if (out.result == 0) return "无需补退";
        if (out.exempt) return "可免于办理";
        if (payerFailed) return "需要办理（扣缴义务人未依法预扣预缴，不适用免于办理）";
        return "需要办理";
    }

    int year_;
    std::vector<HistoryRow> rows_;
    std::size_t context_;
    // Held by reference, so the options must outlive the reconciliation. reconcile runs each one
    // at once.
    const HistoryOptions& options_;
    BonusChoice bonus_;
    std::span<const DeductionClaim> claims_;
};

// A whole number from `text`, within [low, high]; empty otherwise.
std::optional<int> wholeNumber(std::string_view text, int low, int high) {
    // At most four digits, so the value cannot overflow an int. Signs and other characters are
    // rejected, and leading zeros are accepted: "0012" reads as 12.
    if (text.empty() || text.size() > 4) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

}  // namespace

// Specializations that hand this file's tables out as spans, so that the dated lookups by ruleOn
// can find them.
template <>
std::span<const Dated<AdditionalDeductions>> datedTable() {
    return kAdditional;
}

template <>
std::span<const Dated<ComprehensiveIncome>> datedTable() {
    return kComprehensive;
}

template <>
std::span<const Dated<ReconciliationExemption>> datedTable() {
    return kExemptions;
}

// Figures stay in yuan as the table holds them: monthly ones first, yearly ones after the
// semicolon.
std::string figuresText(const AdditionalDeductions& figures) {
    const auto yuan = [](std::int64_t amount) { return std::to_string(amount); };
    return "children " + yuan(figures.children) + ", infants " + yuan(figures.infants) + ", elderly " +
           yuan(figures.elderlyOnly) + " (siblings up to " + yuan(figures.elderlySibling) + "), loan " +
           yuan(figures.housingLoan) + ", rent " + yuan(figures.rent[0]) + "/" + yuan(figures.rent[1]) + "/" +
           yuan(figures.rent[2]) + ", degree " + yuan(figures.degree) + " a month; certificate " +
           yuan(figures.certificate) + ", illness above " + yuan(figures.illnessAbove) + " up to " +
           yuan(figures.illnessUpTo) + ", pension " + yuan(figures.pensionYearly) + ", health " +
           yuan(figures.healthYearly) + " a year; donations up to " +
           std::to_string(figures.donationPercent) + " %";
}

// The text is "name=value", split at the first "=". Without one, the whole text is the name and
// the value is empty, which every item then rejects.
ClaimReading readDeductionClaim(std::string_view text) {
    ClaimReading reading;
    const std::size_t equals = text.find('=');
    const std::string_view name = text.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view() : text.substr(equals + 1);
    const auto fail = [&](Message why) {
        reading.problem = messageText(Message::DeductProblem, {text, messageText(why)});
        return reading;
    };
    // Negative or unreadable amounts are rejected. readAmount decides what counts as a number.
    const auto money = [&]() -> std::optional<Fen> {
        const std::optional<double> number = readAmount(value);
        return number && *number >= 0 ? fenFromNumber(*number) : std::nullopt;
    };
    DeductionClaim claim{DeductionItem::Children};
    if (name == "children" || name == "infants" || name == "loan") {
        claim.item = name == "children"  ? DeductionItem::Children
                     : name == "infants" ? DeductionItem::Infants
                                         : DeductionItem::Loan;
        const bool loan = claim.item == DeductionItem::Loan;
        std::string_view count = loan ? std::string_view() : value;
        std::string_view share = loan ? value : std::string_view();
        // For children and infants, "count@share" splits at the first "@", so "children=2@50%"
        // means 2 children at a 50 % share. A value without "@" is the count at the full share.
        // For the loan, the whole value is the share.
        if (const std::size_t at = value.find('@'); !loan && at != std::string_view::npos) {
            count = value.substr(0, at);
            share = value.substr(at + 1);
        }
        if (share.ends_with('%')) share.remove_suffix(1);
        const std::optional<int> n = loan ? std::optional(1) : wholeNumber(count, 1, 99);
        const std::optional<int> percent = share.empty() ? std::optional(100) : wholeNumber(share, 1, 100);
        // A share has to be 100 or 50. Any other percentage, like a count outside 1 to 99, fails
        // with the item's own message.
        if (!n || !percent || (*percent != 100 && *percent != 50))
            return fail(loan ? Message::DeductNeedsLoan : Message::DeductNeedsChildren);
        claim.count = *n;
        claim.share = *percent;
    } else if (name == "elderly") {
        claim.item = DeductionItem::Elderly;
        // "only" claims the fixed amount for an only child. Any other value must be the monthly
        // sibling share as money.
        if (value == "only") {
            claim.only = true;
        } else if (const std::optional<Fen> amount = money()) {
            claim.amount = *amount;
        } else {
            return fail(Message::DeductNeedsElderly);
        }
    } else if (name == "rent") {
        claim.item = DeductionItem::Rent;
        const std::optional<int> tier = wholeNumber(value, 1, 3);
        if (!tier) return fail(Message::DeductNeedsTier);
        claim.count = *tier;
    } else if (name == "education") {
        // "certificate" claims the yearly certificate amount. A number from 1 to 12 is read as
        // months of degree study.
        if (value == "certificate") {
            claim.item = DeductionItem::Certificate;
        } else if (const std::optional<int> months = wholeNumber(value, 1, 12)) {
            claim.item = DeductionItem::Degree;
            claim.count = *months;
        } else {
            return fail(Message::DeductNeedsEducation);
        }
    } else if (name == "illness" || name == "pension" || name == "health" || name == "donation") {
        claim.item = name == "illness"   ? DeductionItem::Illness
                     : name == "pension" ? DeductionItem::Pension
                     : name == "health"  ? DeductionItem::Health
                                         : DeductionItem::Donation;
        const std::optional<Fen> amount = money();
        if (!amount) return fail(Message::DeductNeedsMoney);
        claim.amount = *amount;
    } else {
        return fail(Message::DeductUnknownItem);
    }
    reading.claim = claim;
    return reading;
}

std::string figuresText(const ComprehensiveIncome& figures) {
    // Integer division, so figures of 80 and 70 are shown as 56 %.
    return "labour and royalties " + std::to_string(figures.paymentPercent) + " %, author's " +
           std::to_string(figures.paymentPercent * figures.authorPercent / 100) + " % of income; " +
           std::to_string(figures.yearlyDeduction) + " a year off";
}

std::string figuresText(const ReconciliationExemption& figures) {
    return "a payable need not be reconciled with income up to " + std::to_string(figures.incomeUpTo) +
           " or a payable up to " + std::to_string(figures.payableUpTo);
}

std::vector<Reconciliation> reconcile(std::span<const HistoryRow> rows, const HistoryOptions& options,
                                      BonusChoice bonus, std::optional<int> onlyYear,
                                      std::span<const DeductionClaim> claims) {
    // The years come out sorted and unique, and only those with a ComprehensiveIncome rule on
    // their first day count. Other years' rows are ignored, except as context.
    std::set<int> years;
    for (const HistoryRow& row : rows)
        if (ruleOn<ComprehensiveIncome>({row.paid.year, 1, 1}) != nullptr &&
            (!onlyYear || row.paid.year == *onlyYear))
            years.insert(row.paid.year);
    std::vector<Reconciliation> out;
    for (int year : years) {
        // The previous year's rows come first and their count becomes the context, followed by the
        // year's own rows, both in input order.
        std::vector<HistoryRow> yearRows;
        for (const HistoryRow& row : rows)
            if (row.paid.year == year - 1) yearRows.push_back(row);
        const std::size_t context = yearRows.size();
        for (const HistoryRow& row : rows)
            if (row.paid.year == year) yearRows.push_back(row);
        out.push_back(YearReconciliation(year, std::move(yearRows), context, options, bonus, claims).run());
    }
    return out;
}

std::string reconciliationText(const Reconciliation& reconciliation) {
    std::string text;
    for (const AnnualLine& line : reconciliation.lines) {
        // Item, amount and citation are tab-separated, one line each. An empty citation leaves a
        // trailing tab.
        text += line.item + '\t' + line.amount + '\t';
        text += line.document;
        text += '\n';
    }
    return text;
}

}  // namespace vesmira
