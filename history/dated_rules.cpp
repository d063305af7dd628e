#include "history/dated_rules.h"

#include <algorithm>

#include "common/number.h"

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

constexpr DatedRule deduction(CalendarDate first, CalendarDate last, std::int64_t basic, std::int64_t extra,
                              std::string_view document) {
    DatedRule rule{first, last, RuleKind::Deduction};
    rule.basic = basic;
    rule.extra = extra;
    rule.document = document;
    return rule;
}

constexpr DatedRule table(CalendarDate first, CalendarDate last, std::span<const TaxBand> bands,
                          bool cumulative, std::string_view document) {
    DatedRule rule{first, last, RuleKind::WageTable};
    rule.bands = bands;
    rule.cumulative = cumulative;
    rule.document = document;
    return rule;
}

// A bonus record without bands is taxed on the wage table in force.
constexpr DatedRule bonus(CalendarDate first, CalendarDate last, std::span<const TaxBand> bands,
                          std::string_view document) {
    DatedRule rule{first, last, RuleKind::Bonus};
    rule.bands = bands;
    rule.document = document;
    return rule;
}

constexpr DatedRule lateFee(CalendarDate first, CalendarDate last, int tenThousandths,
                            std::string_view document) {
    DatedRule rule{first, last, RuleKind::LateFee};
    rule.dailyRateTenThousandths = tenThousandths;
    rule.document = document;
    return rule;
}

constexpr DatedRule deadline(CalendarDate first, CalendarDate last, int day, std::string_view document) {
    DatedRule rule{first, last, RuleKind::Deadline};
    rule.deadlineDay = day;
    rule.document = document;
    return rule;
}

constexpr DatedRule fromJanuary(CalendarDate first, CalendarDate last, std::string_view document) {
    DatedRule rule{first, last, RuleKind::MonthsFromJanuary};
    rule.document = document;
    return rule;
}

// Wages and bonuses follow the day they were actually received (实际取得),
// not the month they belong to; late fees follow each day the tax is late.
constexpr DatedRule kRules[] = {
    deduction({1994, 1, 1}, {2005, 12, 31}, 800, 3'200,
              "个人所得税法（1993年修正）第六条；实施条例（1994）第二十九条"),
    deduction({2006, 1, 1}, {2008, 2, 29}, 1'600, 3'200, "主席令第四十四号；国税发〔2005〕196号"),
    deduction({2008, 3, 1}, {2011, 8, 31}, 2'000, 2'800, "主席令第八十五号；实施条例（2008年修订）"),
    deduction({2011, 9, 1}, {2018, 9, 30}, 3'500, 1'300,
              "主席令第四十八号；国务院令第600号；国家税务总局公告2011年第46号"),
    // "并不再扣除附加减除费用": no extra deduction from 2018-10-01.
    deduction({2018, 10, 1}, {2018, 12, 31}, 5'000, 0, "主席令第九号；财税〔2018〕98号"),
    // 60,000 a year; withheld as 5,000 for each month employed this year.
    deduction({2019, 1, 1}, kStillInForce, 5'000, 0,
              "主席令第九号第六条；国家税务总局公告2018年第61号第六条"),

    table({1994, 1, 1}, {2011, 8, 31}, kNineLevels, false, "个人所得税法（1993年修正）税率表一"),
    table({2011, 9, 1}, {2018, 9, 30}, kSevenLevels2011, false, "主席令第四十八号 税率表一"),
    table({2018, 10, 1}, {2018, 12, 31}, kMonthly2018, false, "财税〔2018〕98号 税率表一"),
    table({2019, 1, 1}, kStillInForce, kAnnual2019, true, "国家税务总局公告2018年第61号 预扣率表一"),

    // Bonus / 12 picks the band of the wage table in force; a month's wage
    // below the deduction takes its shortfall off the bonus first.
    bonus({2005, 1, 1}, {2018, 12, 31}, {}, "国税发〔2005〕9号"),
    // Taxed on its own, without a shortfall, or added to the wages.
    bonus({2019, 1, 1}, {2021, 12, 31}, kMonthly2018, "财税〔2018〕164号"),
    bonus({2022, 1, 1}, {2023, 12, 31}, kMonthly2018, "财政部 税务总局公告2021年第42号"),
    bonus({2024, 1, 1}, {2027, 12, 31}, kMonthly2018, "财政部 税务总局公告2023年第30号"),

    lateFee({1993, 1, 1}, {2001, 4, 30}, 20, "税收征收管理法（1992）"),
    lateFee({2001, 5, 1}, kStillInForce, 5, "税收征收管理法（2001年修订）第三十二条"),

    deadline({1994, 1, 1}, {2011, 7, 31}, 7, "个人所得税法（1993年修正）第九条"),
    // From 2011-09-01 "七日内" became "十五日内"; payments of August 2011 are
    // due in September and take the 15th (the sources leave them open).
    deadline({2011, 8, 1}, kStillInForce, 15, "主席令第四十八号；个人所得税法（2018年修正）第十四条"),

    fromJanuary({2020, 1, 1}, kStillInForce, "国家税务总局公告2020年第13号"),
};

std::string_view kindName(RuleKind kind) {
    switch (kind) {
        case RuleKind::Deduction:
            return "deduction";
        case RuleKind::WageTable:
            return "wage-table";
        case RuleKind::Bonus:
            return "bonus";
        case RuleKind::LateFee:
            return "late-fee";
        case RuleKind::Deadline:
            return "deadline";
        case RuleKind::MonthsFromJanuary:
            return "months-from-january";
    }
    return {};
}

std::string bandsText(std::span<const TaxBand> bands) {
    std::string text;
    for (const TaxBand& band : bands) {
        if (!text.empty()) text += ' ';
        text += band.upTo == kNoLimit ? "above" : std::to_string(band.upTo);
        text += ':' + rateText(band.ratePercent) + ':' + std::to_string(band.quickDeduction);
    }
    return text;
}

std::string figuresText(const DatedRule& rule) {
    switch (rule.kind) {
        case RuleKind::Deduction:
            return "basic " + std::to_string(rule.basic) + "/month, foreigners +" +
                   std::to_string(rule.extra) + "/month";
        case RuleKind::WageTable:
            return (rule.cumulative ? "cumulative " : "monthly ") + bandsText(rule.bands);
        case RuleKind::Bonus:
            if (rule.bands.empty()) return "bonus/12 on the wage table in force, the month's shortfall first";
            return "separate, bonus/12 " + bandsText(rule.bands);
        case RuleKind::LateFee:
            return NumToText(rule.dailyRateTenThousandths / 10000.0) + "/day";
        case RuleKind::Deadline:
            return "day " + std::to_string(rule.deadlineDay) + " of the following month";
        case RuleKind::MonthsFromJanuary:
            return "a first wage of the year counts its months from January";
    }
    return {};
}

}  // namespace

std::span<const DatedRule> datedRules() { return kRules; }

bool inForce(const DatedRule& rule, CalendarDate date) {
    return compareDates(rule.first, date) <= 0 && compareDates(date, rule.last) <= 0;
}

const DatedRule* ruleOn(RuleKind kind, CalendarDate date) {
    const auto found = std::ranges::find_if(
        kRules, [&](const DatedRule& rule) { return rule.kind == kind && inForce(rule, date); });
    return found == std::end(kRules) ? nullptr : &*found;
}

std::string rateText(int percent) {
    return std::string("0.") + static_cast<char>('0' + percent / 10) + static_cast<char>('0' + percent % 10);
}

std::string ruleLine(const DatedRule& rule) {
    std::string line = isoDateText(rule.first) + '\t';
    if (rule.last != kStillInForce) line += isoDateText(rule.last);
    line += '\t';
    line += kindName(rule.kind);
    line += '\t' + figuresText(rule) + '\t';
    line += rule.document;
    return line;
}

}  // namespace vesmira
