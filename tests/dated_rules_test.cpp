#include "history/dated_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

namespace vesmira {
namespace {

// The record of a kind in force on a date, by its figures.
struct RuleCase {
    const char* name;
    const char* document;  // the document the record should cite
    const char* kind;      // as the record's line names it
    CalendarDate date;
    const char* figures;  // the record's line after its dates and kind; null when none is in force
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

const RuleCase kRuleCases[] = {
    {"deduction_1994", "第二十九条", "deduction", {1994, 1, 1}, "basic 800/month, foreigners +3200/month"},
    {"deduction_last_day_of_800",
     "第二十九条",
     "deduction",
     {2005, 12, 31},
     "basic 800/month, foreigners +3200/month"},
    {"deduction_2006",
     "国税发〔2005〕196号",
     "deduction",
     {2006, 1, 1},
     "basic 1600/month, foreigners +3200/month"},
    {"deduction_2008_02_29",
     "国税发〔2005〕196号",
     "deduction",
     {2008, 2, 29},
     "basic 1600/month, foreigners +3200/month"},
    {"deduction_2008_03_01",
     "主席令第八十五号",
     "deduction",
     {2008, 3, 1},
     "basic 2000/month, foreigners +2800/month"},
    {"deduction_2011_09_01",
     "国务院令第600号",
     "deduction",
     {2011, 9, 1},
     "basic 3500/month, foreigners +1300/month"},
    {"deduction_2018_09_30",
     "国务院令第600号",
     "deduction",
     {2018, 9, 30},
     "basic 3500/month, foreigners +1300/month"},
    {"deduction_2018_10_01",
     "财税〔2018〕98号",
     "deduction",
     {2018, 10, 1},
     "basic 5000/month, foreigners +0/month"},
    {"deduction_2019",
     "国家税务总局公告2018年第61号",
     "deduction",
     {2019, 1, 1},
     "basic 5000/month, foreigners +0/month"},
    {"deduction_before_1994", "", "deduction", {1993, 12, 31}, nullptr},
    {"nine_levels",
     "税率表一",
     "wage-table",
     {2011, 8, 31},
     "monthly 500:0.05:0 2000:0.10:25 5000:0.15:125 20000:0.20:375 40000:0.25:1375 60000:0.30:3375 "
     "80000:0.35:6375 100000:0.40:10375 above:0.45:15375"},
    {"seven_levels_2011",
     "主席令第四十八号",
     "wage-table",
     {2011, 9, 1},
     "monthly 1500:0.03:0 4500:0.10:105 9000:0.20:555 35000:0.25:1005 55000:0.30:2755 80000:0.35:5505 "
     "above:0.45:13505"},
    {"fourth_quarter_2018",
     "财税〔2018〕98号",
     "wage-table",
     {2018, 12, 31},
     "monthly 3000:0.03:0 12000:0.10:210 25000:0.20:1410 35000:0.25:2660 55000:0.30:4410 80000:0.35:7160 "
     "above:0.45:15160"},
    {"cumulative_2019",
     "国家税务总局公告2018年第61号",
     "wage-table",
     {2025, 6, 30},
     "cumulative 36000:0.03:0 144000:0.10:2520 300000:0.20:16920 420000:0.25:31920 660000:0.30:52920 "
     "960000:0.35:85920 above:0.45:181920"},
    {"bonus_before_2005", "", "bonus", {2004, 12, 31}, nullptr},
    {"bonus_2005",
     "国税发〔2005〕9号",
     "bonus",
     {2005, 1, 1},
     "bonus/12 on the wage table in force, the month's shortfall first"},
    {"bonus_2018_12_31",
     "国税发〔2005〕9号",
     "bonus",
     {2018, 12, 31},
     "bonus/12 on the wage table in force, the month's shortfall first"},
    {"bonus_2019",
     "财税〔2018〕164号",
     "bonus",
     {2019, 1, 1},
     "separate, bonus/12 3000:0.03:0 12000:0.10:210 25000:0.20:1410 35000:0.25:2660 55000:0.30:4410 "
     "80000:0.35:7160 above:0.45:15160"},
    {"bonus_2022",
     "财政部 税务总局公告2021年第42号",
     "bonus",
     {2022, 1, 1},
     "separate, bonus/12 3000:0.03:0 12000:0.10:210 25000:0.20:1410 35000:0.25:2660 55000:0.30:4410 "
     "80000:0.35:7160 above:0.45:15160"},
    {"bonus_2027",
     "财政部 税务总局公告2023年第30号",
     "bonus",
     {2027, 12, 31},
     "separate, bonus/12 3000:0.03:0 12000:0.10:210 25000:0.20:1410 35000:0.25:2660 55000:0.30:4410 "
     "80000:0.35:7160 above:0.45:15160"},
    {"bonus_2028", "", "bonus", {2028, 1, 1}, nullptr},
    {"late_fee_2001_04_30", "税收征收管理法（1992）", "late-fee", {2001, 4, 30}, "0.002/day"},
    {"late_fee_2001_05_01", "第三十二条", "late-fee", {2001, 5, 1}, "0.0005/day"},
    {"deadline_july_2011", "第九条", "deadline", {2011, 7, 31}, "day 7 of the following month"},
    {"deadline_august_2011", "主席令第四十八号", "deadline", {2011, 8, 1}, "day 15 of the following month"},
    {"months_from_january_2019", "", "months-from-january", {2019, 12, 31}, nullptr},
    // Issued 2020-07-28, in force from 2020-07-01.
    {"months_from_january_june_2020", "", "months-from-january", {2020, 6, 30}, nullptr},
    {"months_from_january_july_2020",
     "国家税务总局公告2020年第13号",
     "months-from-january",
     {2020, 7, 1},
     "a first wage of the year counts its months from January"},
    {"low_income_2020", "", "low-income", {2020, 12, 31}, nullptr},
    {"non_resident_2018", "", "non-resident", {2018, 12, 31}, nullptr},
    {"non_resident_2019",
     "第六条",
     "non-resident",
     {2019, 1, 1},
     "a month's wages per payer less the deduction, 3000:0.03:0 12000:0.10:210 25000:0.20:1410 "
     "35000:0.25:2660 "
     "55000:0.30:4410 80000:0.35:7160 above:0.45:15160"},
    {"low_income_2021",
     "国家税务总局公告2020年第19号",
     "low-income",
     {2021, 1, 1},
     "after a year of wages every month from the same payer up to 60000, 60000 deducted from January"},
    {"unwithheld_2001_04_30",
     "国税函〔2004〕1199号",
     "unwithheld",
     {2001, 4, 30},
     "tax not withheld is owed by the payer, no late fee"},
    {"unwithheld_2001_05_01",
     "第六十九条",
     "unwithheld",
     {2001, 5, 1},
     "tax not withheld is owed by the taxpayer, no late fee"},
};

// The line of the record of `kind` in force on `date`; empty when none is.
std::string lineOn(std::string_view kind, CalendarDate date) {
    for (const std::string& line : ruleLines(date))
        if (line.find('\t' + std::string(kind) + '\t') != std::string::npos) return line;
    return {};
}

class DatedRuleTable : public testing::TestWithParam<RuleCase> {};

TEST_P(DatedRuleTable, FindsTheRecordInForce) {
    const RuleCase& c = GetParam();
    const std::string line = lineOn(c.kind, c.date);
    if (c.figures == nullptr) {
        EXPECT_EQ(line, "");
        return;
    }
    ASSERT_NE(line, "");
    EXPECT_NE(line.find(std::string("\t") + c.figures + "\t"), std::string::npos) << line;
    // The document ends the line.
    EXPECT_NE(line.substr(line.rfind('\t')).find(c.document), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(Records, DatedRuleTable, testing::ValuesIn(kRuleCases), caseName<RuleCase>);

// Each kind's records follow one another without a gap or an overlap, so a
// date finds at most one, and only the last may still be in force.
template <class Figures>
void expectOneUnbrokenLine() {
    const auto rules = datedTable<Figures>();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        EXPECT_LE(rules[i].first, rules[i].last) << ruleLine(rules[i]);
        EXPECT_FALSE(rules[i].document.empty()) << ruleLine(rules[i]);
        if (i + 1 == rules.size()) continue;
        const std::int64_t next = *dayNumber(rules[i + 1].first);
        EXPECT_EQ(next, *dayNumber(rules[i].last) + 1) << ruleLine(rules[i]) << "\n"
                                                       << ruleLine(rules[i + 1]);
    }
}

TEST(DatedRules, EachKindIsOneUnbrokenLine) {
    expectOneUnbrokenLine<Deduction>();
    expectOneUnbrokenLine<WageTable>();
    expectOneUnbrokenLine<BonusRule>();
    expectOneUnbrokenLine<LateFeeRate>();
    expectOneUnbrokenLine<Deadline>();
    expectOneUnbrokenLine<MonthsFromJanuary>();
    expectOneUnbrokenLine<LowIncomeDeduction>();
    expectOneUnbrokenLine<UnwithheldTax>();
    expectOneUnbrokenLine<NonResidentTable>();
}

TEST(DatedRules, LineHasDatesKindFiguresAndDocument) {
    EXPECT_EQ(ruleLine(*ruleOn<LateFeeRate>({2001, 5, 1})),
              "2001-05-01\t\tlate-fee\t0.0005/day\t税收征收管理法（2001年修订）第三十二条");
    EXPECT_EQ(ruleLine(*ruleOn<Deduction>({2007, 1, 1})),
              "2006-01-01\t2008-02-29\tdeduction\tbasic 1600/month, foreigners +3200/month\t"
              "主席令第四十四号；国税发〔2005〕196号");
}

}  // namespace
}  // namespace vesmira
