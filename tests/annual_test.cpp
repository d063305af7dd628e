#include "history/annual.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "history/history_columns.h"
#include "history/wage_history.h"

namespace vesmira {
namespace {

Fen yuan(double amount) { return *fenFromNumber(amount); }

// Monthly wages of `monthly` from `payer` in 2019, January to `months`,
// each withheld as the cumulative method requires.
void addYearOfWages(std::vector<HistoryRow>& rows, const std::string& payer, double monthly,
                    int months = 12) {
    std::vector<HistoryRow> year;
    for (int month = 1; month <= months; ++month)
        year.push_back(
            {.paid = {2019, month, 10}, .kind = IncomeKind::Wage, .amount = yuan(monthly), .payer = payer});
    const HistoryOutcome outcome = wageHistory(year, {});
    for (std::size_t i = 0; i < year.size(); ++i) year[i].withheld = outcome.rows[i].figures->due;
    rows.insert(rows.end(), year.begin(), year.end());
}

// The amount of the line named `item`; empty when there is none.
std::string lineOf(const Reconciliation& reconciliation, std::string_view item) {
    for (const AnnualLine& line : reconciliation.lines)
        if (line.item == item) return line.amount;
    return {};
}

Reconciliation only(std::span<const HistoryRow> rows, const HistoryOptions& options = {},
                    BonusChoice bonus = BonusChoice::Best) {
    const std::vector<Reconciliation> years = reconcile(rows, options, bonus);
    EXPECT_EQ(years.size(), 1u);
    return years.empty() ? Reconciliation{} : years.front();
}

// Two payers at 120,000 each, each deducting 5,000 a month: prepaid 6,960,
// due 19,080, payable 12,120, due by 30 June 2020; settled on 31 July, 31
// days at 0.05 %.
TEST(AnnualReconciliation, TwoPayersOweTheDifference) {
    std::vector<HistoryRow> rows;
    addYearOfWages(rows, "A", 10000);
    addYearOfWages(rows, "B", 10000);
    const Reconciliation year = only(rows, {.settle = CalendarDate{2020, 7, 31}});
    EXPECT_EQ(lineOf(year, "已预缴税额"), "6960.00");
    EXPECT_EQ(lineOf(year, "应纳税额"), "19080.00");
    EXPECT_EQ(lineOf(year, "应补税额"), "12120.00");
    EXPECT_EQ(lineOf(year, "办理"), "需要办理");
    EXPECT_EQ(year.deadline, (CalendarDate{2020, 6, 30}));
    EXPECT_EQ(lineOf(year, "滞纳天数"), "31");
    EXPECT_EQ(lineOf(year, "滞纳金"), "187.86");
}

// 100,000 of income with a payable of 1,480: exempt when every payer
// withheld as the law required, not when one withheld nothing.
TEST(AnnualReconciliation, SmallIncomeExemptUnlessAPayerFailed) {
    std::vector<HistoryRow> rows;
    addYearOfWages(rows, "A", 5000, 10);
    addYearOfWages(rows, "B", 5000, 10);
    Reconciliation year = only(rows, {.settle = CalendarDate{2020, 12, 31}});
    EXPECT_EQ(lineOf(year, "应补税额"), "1480.00");
    EXPECT_TRUE(year.exempt);
    EXPECT_EQ(lineOf(year, "办理"), "可免于办理");
    EXPECT_EQ(year.fee, 0);

    std::vector<HistoryRow> unwithheld;
    for (int month = 1; month <= 10; ++month)
        unwithheld.push_back({.paid = {2019, month, 10}, .kind = IncomeKind::Wage, .amount = yuan(10000)});
    year = only(unwithheld);
    EXPECT_EQ(lineOf(year, "应补税额"), "1480.00");
    EXPECT_FALSE(year.exempt);
    EXPECT_EQ(lineOf(year, "办理"), "需要办理（扣缴义务人未依法预扣预缴，不适用免于办理）");
}

// Above 120,000 of income a payable of 400.00 is exempt and 400.01 is not.
TEST(AnnualReconciliation, FourHundredIsTheLimit) {
    for (const auto& [deductions, payable, exempt] :
         {std::tuple{46666.67, "400.00", true}, std::tuple{46666.34, "400.01", false}}) {
        const HistoryRow rows[] = {
            {.paid = {2019, 12, 31},
             .kind = IncomeKind::Wage,
             .amount = yuan(60000),
             .deductions = yuan(deductions),
             .payer = "A"},
            {.paid = {2019, 12, 31},
             .kind = IncomeKind::Wage,
             .amount = yuan(60001),
             .withheld = 3,
             .payer = "B"},
        };
        const Reconciliation year = only(rows);
        EXPECT_EQ(lineOf(year, "应补税额"), payable);
        EXPECT_EQ(year.exempt, exempt) << payable;
    }
}

// A bonus of 36,000 beside 100,000 of wages is better taxed on its own;
// beside 30,000 of wages, with them.
TEST(AnnualReconciliation, BestBonusChoice) {
    std::vector<HistoryRow> rows;
    addYearOfWages(rows, "", 100000.0 / 12);
    rows.push_back(
        {.paid = {2019, 1, 20}, .kind = IncomeKind::Bonus, .amount = yuan(36000), .withheld = yuan(1080)});
    Reconciliation year = only(rows);
    EXPECT_EQ(lineOf(year, "奖金计税方式"), "单独计税（择优）");
    EXPECT_EQ(lineOf(year, "单独计税合计税额"), "2560.00");
    EXPECT_EQ(lineOf(year, "并入综合所得合计税额"), "5080.00");
    EXPECT_EQ(lineOf(year, "全年一次性奖金应纳税额"), "1080.00");
    EXPECT_EQ(lineOf(year, "应补税额"), "0.00");
    year = only(rows, {}, BonusChoice::Combined);
    EXPECT_EQ(lineOf(year, "奖金计税方式"), "并入综合所得");
    EXPECT_EQ(lineOf(year, "应补税额"), "2520.00");

    std::vector<HistoryRow> low;
    addYearOfWages(low, "", 2500);
    low.push_back(
        {.paid = {2019, 1, 20}, .kind = IncomeKind::Bonus, .amount = yuan(36000), .withheld = yuan(1080)});
    year = only(low);
    EXPECT_EQ(lineOf(year, "奖金计税方式"), "并入综合所得（择优）");
    EXPECT_EQ(lineOf(year, "应纳税额"), "180.00");
    EXPECT_EQ(lineOf(year, "应退税额"), "900.00");
}

// Labour remuneration counts 80 % of itself, author's 56 %, royalties 80 %;
// what was prepaid on them above the annual tax comes back.
TEST(AnnualReconciliation, PaymentsCountTheirIncomeAmount) {
    const HistoryRow rows[] = {
        {.paid = {2019, 3, 1}, .kind = IncomeKind::Labour, .amount = yuan(30000), .withheld = yuan(5200)},
        {.paid = {2019, 4, 1}, .kind = IncomeKind::Author, .amount = yuan(10000), .withheld = yuan(1120)},
        {.paid = {2019, 5, 1}, .kind = IncomeKind::Royalty, .amount = yuan(3000), .withheld = yuan(440)},
    };
    const Reconciliation year = only(rows);
    EXPECT_EQ(lineOf(year, "收入额合计"), "32000.00");
    EXPECT_EQ(lineOf(year, "应纳税额"), "0.00");
    EXPECT_EQ(lineOf(year, "应退税额"), "6760.00");
    EXPECT_EQ(lineOf(year, "办理"), "可申请退税");
}

// Deductions claimed at the reconciliation, at each year's figures.
TEST(AnnualReconciliation, ClaimedDeductions) {
    struct Case {
        int year;
        std::vector<std::string> claims;
        const char* item;
        const char* amount;
    };
    const Case cases[] = {
        {2022, {"children=2@50"}, "子女教育", "12000.00"},
        {2023, {"children=2@50"}, "子女教育", "24000.00"},
        {2023, {"elderly=2000"}, "赡养老人", "18000.00"},  // a sibling's share, at most 1,500 a month
        {2019, {"elderly=only"}, "赡养老人", "24000.00"},
        {2019, {"rent=2"}, "住房租金", "13200.00"},
        {2019, {"education=6", "education=certificate"}, "继续教育（职业资格）", "3600.00"},
        {2019, {"illness=120000"}, "大病医疗", "80000.00"},
        {2022, {"pension=15000"}, "个人养老金", "12000.00"},
        // 200,000 less 60,000 is 140,000: at most 30 % of it, 42,000.
        {2019, {"donation=100000"}, "公益慈善捐赠", "42000.00"},
    };
    for (const Case& c : cases) {
        const HistoryRow rows[] = {
            {.paid = {c.year, 12, 31}, .kind = IncomeKind::Wage, .amount = yuan(200000)}};
        std::vector<DeductionClaim> claims;
        for (const std::string& text : c.claims) claims.push_back(*readDeductionClaim(text).claim);
        const std::vector<Reconciliation> years =
            reconcile(rows, {}, BonusChoice::Best, std::nullopt, claims);
        ASSERT_EQ(years.size(), 1u);
        EXPECT_EQ(lineOf(years[0], c.item), c.amount) << c.year << " " << c.claims[0];
    }
    // Infant care and the personal pension begin in 2022.
    const HistoryRow rows[] = {{.paid = {2021, 12, 31}, .kind = IncomeKind::Wage, .amount = yuan(200000)}};
    const DeductionClaim infants = *readDeductionClaim("infants=1").claim;
    EXPECT_EQ(reconcile(rows, {}, BonusChoice::Best, std::nullopt, std::span(&infants, 1))[0].problem,
              "3岁以下婴幼儿照护 is not a deduction of 2021");

    for (const char* bad :
         {"children=0", "children=1@30", "rent=4", "education=13", "illness=-5", "bogus", "loan=25"})
        EXPECT_FALSE(readDeductionClaim(bad).claim) << bad;
    EXPECT_EQ(readDeductionClaim("loan=50").claim->share, 50);
    EXPECT_EQ(readDeductionClaim("rent=1").problem, "");
}

// The history's line for the taxpayer's year: a 10,000 wage in one month
// of 2019 with nothing withheld is below the year's 60,000: nothing payable,
// no fee.
TEST(AnnualReconciliation, HistoryLineOfTheYear) {
    const HistoryRow rows[] = {{.paid = {2019, 1, 10}, .kind = IncomeKind::Wage, .amount = yuan(10000)}};
    const std::vector<Reconciliation> years =
        reconcile(rows, {.settle = CalendarDate{2020, 12, 31}}, BonusChoice::Best);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(reconciliationLine(years[0], true),
              "汇算\t2019\t\t\t\t\t\t\t\t\t0.00\t2020-06-30\t0\t0.00\t\t\t");
}

// A year before 2019 has no reconciliation; a row that cannot be taxed
// leaves its year unreconciled.
TEST(AnnualReconciliation, YearsAndProblems) {
    const HistoryRow rows[] = {
        {.paid = {2018, 3, 1}, .kind = IncomeKind::Wage, .amount = yuan(30000)},
        {.paid = {2020, 3, 1}, .kind = IncomeKind::Wage, .amount = yuan(30000)},
        {.paid = {2020, 5, 1}, .kind = IncomeKind::Wage, .amount = yuan(30000), .basic = yuan(6000)},
        {.paid = {2020, 5, 2}, .kind = IncomeKind::Wage, .amount = yuan(30000), .basic = yuan(7000)},
    };
    const std::vector<Reconciliation> years = reconcile(rows, {}, BonusChoice::Best);
    ASSERT_EQ(years.size(), 1u);
    EXPECT_EQ(years[0].year, 2020);
    EXPECT_EQ(years[0].problem,
              "2020-05-02: basic deduction 7000.00 differs from the 6000.00 of an earlier row of the month");
    EXPECT_TRUE(reconcile(rows, {}, BonusChoice::Best, 2018).empty());
}

}  // namespace
}  // namespace vesmira
