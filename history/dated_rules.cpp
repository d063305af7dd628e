#include "history/dated_rules.h"

#include "common/number.h"
#include "history/annual.h"

namespace vesmira {

namespace {

// Nine levels: the law as amended in 1993, table one (bands and rates); the
// quick deductions follow from them.
constexpr TaxBand kNineLevels[] = {
    {500, 5, 0},         {2'000, 10, 25},       {5'000, 15, 125},
    {20'000, 20, 375},   {40'000, 25, 1'375},   {60'000, 30, 3'375},
    {80'000, 35, 6'375}, {100'000, 40, 10'375}, {kNoLimit, 45, 15'375},
};

// Seven levels of the 2011 amendment, table one.
constexpr TaxBand kSevenLevels2011[] = {
    {1'500, 3, 0},       {4'500, 10, 105},    {9'000, 20, 555},       {35'000, 25, 1'005},
    {55'000, 30, 2'755}, {80'000, 35, 5'505}, {kNoLimit, 45, 13'505},
};

// The 2018 annual table divided by twelve: 财税〔2018〕98号 table one for
// wages of October to December 2018; the same figures are the monthly
// converted table the separate year-end bonus is taxed on from 2019.
constexpr TaxBand kMonthly2018[] = {
    {3'000, 3, 0},       {12'000, 10, 210},   {25'000, 20, 1'410},    {35'000, 25, 2'660},
    {55'000, 30, 4'410}, {80'000, 35, 7'160}, {kNoLimit, 45, 15'160},
};

// The annual table of the 2018 law, 预扣率表一 of the cumulative withholding.
constexpr TaxBand kAnnual2019[] = {
    {36'000, 3, 0},        {144'000, 10, 2'520},  {300'000, 20, 16'920},   {420'000, 25, 31'920},
    {660'000, 30, 52'920}, {960'000, 35, 85'920}, {kNoLimit, 45, 181'920},
};

// Wages and bonuses follow the day they were actually received (实际取得),
// not the month they belong to; late fees follow each day the tax is late.

constexpr Dated<Deduction> kDeductions[] = {
    {{1994, 1, 1},
     {2005, 12, 31},
     {800, 3'200},
     "个人所得税法（1993年修正）第六条；实施条例（1994）第二十九条"},
    {{2006, 1, 1}, {2008, 2, 29}, {1'600, 3'200}, "主席令第四十四号；国税发〔2005〕196号"},
    {{2008, 3, 1}, {2011, 8, 31}, {2'000, 2'800}, "主席令第八十五号；实施条例（2008年修订）"},
    {{2011, 9, 1},
     {2018, 9, 30},
     {3'500, 1'300},
     "主席令第四十八号；国务院令第600号；国家税务总局公告2011年第46号"},
    // "并不再扣除附加减除费用": no extra deduction from 2018-10-01.
    {{2018, 10, 1}, {2018, 12, 31}, {5'000, 0}, "主席令第九号；财税〔2018〕98号"},
    // 60,000 a year; withheld as 5,000 for each month employed this year.
    {{2019, 1, 1}, kStillInForce, {5'000, 0}, "主席令第九号第六条；国家税务总局公告2018年第61号第六条"},
};

constexpr Dated<WageTable> kWageTables[] = {
    {{1994, 1, 1}, {2011, 8, 31}, {kNineLevels, false}, "个人所得税法（1993年修正）税率表一"},
    {{2011, 9, 1}, {2018, 9, 30}, {kSevenLevels2011, false}, "主席令第四十八号 税率表一"},
    {{2018, 10, 1}, {2018, 12, 31}, {kMonthly2018, false}, "财税〔2018〕98号 税率表一"},
    {{2019, 1, 1}, kStillInForce, {kAnnual2019, true}, "国家税务总局公告2018年第61号 预扣率表一"},
};

constexpr Dated<BonusRule> kBonusRules[] = {
    // Bonus / 12 picks the band of the wage table in force; a month's wage
    // below the deduction takes its shortfall off the bonus first.
    {{2005, 1, 1}, {2018, 12, 31}, {}, "国税发〔2005〕9号"},
    // Taxed on its own, without a shortfall, or added to the wages.
    {{2019, 1, 1}, {2021, 12, 31}, {kMonthly2018}, "财税〔2018〕164号"},
    {{2022, 1, 1}, {2023, 12, 31}, {kMonthly2018}, "财政部 税务总局公告2021年第42号"},
    {{2024, 1, 1}, {2027, 12, 31}, {kMonthly2018}, "财政部 税务总局公告2023年第30号"},
};

constexpr Dated<LateFeeRate> kLateFeeRates[] = {
    {{1993, 1, 1}, {2001, 4, 30}, {20}, "税收征收管理法（1992）"},
    {{2001, 5, 1}, kStillInForce, {5}, "税收征收管理法（2001年修订）第三十二条"},
};

constexpr Dated<Deadline> kDeadlines[] = {
    {{1994, 1, 1}, {2011, 7, 31}, {7}, "个人所得税法（1993年修正）第九条"},
    // From 2011-09-01 "七日内" became "十五日内"; payments of August 2011 are
    // due in September and take the 15th (the sources leave them open).
    {{2011, 8, 1}, kStillInForce, {15}, "主席令第四十八号；个人所得税法（2018年修正）第十四条"},
};

// Labour remuneration: 20 %, with the surcharge of half and of the whole
// again above 20,000 and 50,000 of taxable income (the law of 1993, art. 3(4);
// 实施条例 1994 art. 11); from 2019 the same levels are 预扣率表二.
constexpr TaxBand kLabourLevels[] = {{20'000, 20, 0}, {50'000, 30, 2'000}, {kNoLimit, 40, 7'000}};

constexpr Dated<PaymentRule> kPaymentRules[] = {
    {{1994, 1, 1},
     {2018, 12, 31},
     {4'000, 800, 20, kLabourLevels, 20, 70, true},
     "个人所得税法（1993年修正）第三条、第六条；实施条例（1994）第十一条"},
    {{2019, 1, 1},
     kStillInForce,
     {4'000, 800, 20, kLabourLevels, 20, 70, false},
     "国家税务总局公告2018年第61号第八条"},
};

// 80 % of the commission less 25 % of that: 60 %.
constexpr Dated<AgentCommission> kAgentCommissions[] = {
    {{2019, 1, 1}, kStillInForce, {60}, "财税〔2018〕164号第三条"},
};

// Issued 2020-07-28, in force from 2020-07-01.
constexpr Dated<InternLabour> kInternLabour[] = {
    {{2020, 7, 1}, kStillInForce, {80}, "国家税务总局公告2020年第13号第二条"},
};

// The law of 2018, art. 6(1)(1) and the note to table one: a non-resident's
// wages of a month less 5,000 on the table converted to months.
constexpr Dated<NonResidentTable> kNonResident[] = {
    {{2019, 1, 1},
     kStillInForce,
     {kMonthly2018},
     "个人所得税法（2018年修正）第六条、税率表一附注；财政部 税务总局公告2019年第35号"},
};

// Issued 2020-07-28, in force from 2020-07-01.
constexpr Dated<MonthsFromJanuary> kFromJanuary[] = {
    {{2020, 7, 1}, kStillInForce, {}, "国家税务总局公告2020年第13号"},
};

// Issued 2020-12-04, in force from 2021-01-01.
constexpr Dated<LowIncomeDeduction> kLowIncome[] = {
    {{2021, 1, 1}, kStillInForce, {60'000}, "国家税务总局公告2020年第19号"},
};

// Before the 2001 law the payer paid what it failed to withhold; from it the
// tax is recovered from the taxpayer and the payer fined 50 % to three times
// the tax. 国税函〔2004〕1199号 item 3: no late fee on it under either law.
constexpr Dated<UnwithheldTax> kUnwithheld[] = {
    {{1994, 1, 1}, {2001, 4, 30}, {true}, "税收征收管理法（1992）；国税函〔2004〕1199号"},
    {{2001, 5, 1}, kStillInForce, {false}, "税收征收管理法（2001年修订）第六十九条；国税函〔2004〕1199号"},
};

template <class Figures>
void appendLines(std::vector<std::string>& lines, std::optional<CalendarDate> date) {
    for (const Dated<Figures>& rule : datedTable<Figures>())
        if (!date || rule.inForceOn(*date)) lines.push_back(ruleLine(rule));
}

}  // namespace

template <>
std::span<const Dated<Deduction>> datedTable() {
    return kDeductions;
}
template <>
std::span<const Dated<WageTable>> datedTable() {
    return kWageTables;
}
template <>
std::span<const Dated<BonusRule>> datedTable() {
    return kBonusRules;
}
template <>
std::span<const Dated<LateFeeRate>> datedTable() {
    return kLateFeeRates;
}
template <>
std::span<const Dated<Deadline>> datedTable() {
    return kDeadlines;
}
template <>
std::span<const Dated<MonthsFromJanuary>> datedTable() {
    return kFromJanuary;
}

template <>
std::span<const Dated<LowIncomeDeduction>> datedTable() {
    return kLowIncome;
}

template <>
std::span<const Dated<UnwithheldTax>> datedTable() {
    return kUnwithheld;
}

template <>
std::span<const Dated<NonResidentTable>> datedTable() {
    return kNonResident;
}

template <>
std::span<const Dated<PaymentRule>> datedTable() {
    return kPaymentRules;
}

template <>
std::span<const Dated<AgentCommission>> datedTable() {
    return kAgentCommissions;
}

template <>
std::span<const Dated<InternLabour>> datedTable() {
    return kInternLabour;
}

std::string figuresText(const Deduction& figures) {
    return "basic " + std::to_string(figures.basic) + "/month, foreigners +" + std::to_string(figures.extra) +
           "/month";
}

std::string figuresText(const WageTable& figures) {
    return (figures.cumulative ? "cumulative " : "monthly ") + bandsText(figures.bands);
}

std::string figuresText(const BonusRule& figures) {
    if (figures.bands.empty()) return "bonus/12 on the wage table in force, the month's shortfall first";
    return "separate, bonus/12 " + bandsText(figures.bands);
}

std::string figuresText(const LateFeeRate& figures) {
    return NumToText(figures.tenThousandthsPerDay / 10000.0) + "/day";
}

std::string figuresText(const Deadline& figures) {
    return "day " + std::to_string(figures.day) + " of the following month";
}

std::string figuresText(const MonthsFromJanuary&) {
    return "a first wage of the year counts its months from January";
}

std::string figuresText(const LowIncomeDeduction& figures) {
    return "after a year of wages every month from the same payer up to " + std::to_string(figures.yearly) +
           ", " + std::to_string(figures.yearly) + " deducted from January";
}

std::string figuresText(const NonResidentTable& figures) {
    return "a month's wages per payer less the deduction, " + bandsText(figures.bands);
}

std::string figuresText(const PaymentRule& figures) {
    return "less " + std::to_string(figures.fixed) + " up to " + std::to_string(figures.fixedUpTo) +
           ", else " + std::to_string(figures.percent) + " %; labour " + bandsText(figures.labourBands) +
           ", others " + rateText(figures.ratePercent) + ", author's " +
           std::to_string(figures.authorPercent) +
           (figures.authorOnTax ? " % of the tax" : " % of the taxable amount");
}

std::string figuresText(const AgentCommission& figures) {
    return "commissions withheld cumulatively on " + std::to_string(figures.incomePercent) + " % of them";
}

std::string figuresText(const InternLabour& figures) {
    return "internship pay withheld cumulatively on " + std::to_string(figures.incomePercent) + " % of it";
}

std::string figuresText(const UnwithheldTax& figures) {
    return figures.payerOwes ? "tax not withheld is owed by the payer, no late fee"
                             : "tax not withheld is owed by the taxpayer, no late fee";
}

std::vector<std::string> ruleLines(std::optional<CalendarDate> date) {
    std::vector<std::string> lines;
    appendLines<Deduction>(lines, date);
    appendLines<WageTable>(lines, date);
    appendLines<BonusRule>(lines, date);
    appendLines<LateFeeRate>(lines, date);
    appendLines<Deadline>(lines, date);
    appendLines<MonthsFromJanuary>(lines, date);
    appendLines<LowIncomeDeduction>(lines, date);
    appendLines<UnwithheldTax>(lines, date);
    appendLines<NonResidentTable>(lines, date);
    appendLines<PaymentRule>(lines, date);
    appendLines<AgentCommission>(lines, date);
    appendLines<InternLabour>(lines, date);
    appendLines<ComprehensiveIncome>(lines, date);
    appendLines<AdditionalDeductions>(lines, date);
    appendLines<ReconciliationExemption>(lines, date);
    return lines;
}

}  // namespace vesmira
