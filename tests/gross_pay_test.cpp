#include "history/gross_pay.h"

#include <gtest/gtest.h>

#include <string>

#include "history/wage_history.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// The smallest gross for a take-home pay, as "gross tax take-home", or the
// problem.
struct GrossCase {
    const char* name;
    const char* document;  // what the figures check
    GrossQuery query;
    const char* expected;
};

void PrintTo(const GrossCase& c, std::ostream* os) { *os << c.name << " (" << c.document << ")"; }

constexpr Fen yuan(long long y) { return fenFromYuan(y); }

const GrossCase kGrossCases[] = {
    // (3,000 − 2,000 − 25) ÷ (1 − 10 %) = 1,083.33 taxable.
    {"month_2008", "国税发〔1996〕199号", {yuan(3000), {2008, 3, 1}}, "3083.33 83.33 3000.00"},
    {"month_2008_with_deductions",
     "国税发〔1996〕199号",
     {yuan(3000), {2008, 3, 1}, false, yuan(500)},
     "3583.33 83.33 3000.00"},
    {"nothing_taxable", "主席令第八十五号", {yuan(2000), {2008, 3, 1}}, "2000.00 0.00 2000.00"},
    {"nothing_wanted", "主席令第八十五号", {0, {2008, 3, 1}, false, yuan(300)}, "300.00 0.00 0.00"},
    {"foreigner_2010", "国税发〔1996〕199号", {yuan(10000), {2010, 5, 10}, true}, "10831.25 831.25 10000.00"},
    {"february_2008", "国税发〔2005〕196号", {yuan(3000), {2008, 2, 29}}, "3127.78 127.78 3000.00"},
    // A year's wages from 2019: 60,000 and the annual table.
    {"year_2019",
     "国家税务总局公告2018年第61号",
     {yuan(100000), {2019, 6, 1}},
     "101644.44 1644.44 100000.00"},
    {"bonus_2008",
     "国税发〔2005〕9号",
     {yuan(21625), {2008, 12, 31}, false, 0, true},
     "24000.00 2375.00 21625.00"},
    {"bonus_2019_edge",
     "财税〔2018〕164号",
     {yuan(34920), {2019, 12, 31}, false, 0, true},
     "36000.00 1080.00 34920.00"},
    // Just past the edge a bonus of 36,000.01 to 38,566.67 takes home less.
    {"bonus_2019_past_edge",
     "财税〔2018〕164号",
     {3492001, {2019, 12, 31}, false, 0, true},
     "38566.68 3646.67 34920.01"},
    {"bonus_before_2005",
     "国税发〔2005〕9号",
     {yuan(1000), {2004, 12, 31}, false, 0, true},
     "no rule is recorded for a year-end bonus paid on 2004-12-31"},
    {"bonus_2028",
     "财政部 税务总局公告2023年第30号",
     {yuan(1000), {2028, 1, 1}, false, 0, true},
     "no rule is recorded for a year-end bonus paid on 2028-01-01"},
    {"before_1994",
     "个人所得税法（1993年修正）",
     {yuan(1000), {1993, 12, 31}},
     "no wage rule is recorded for 1993-12-31"},
};

class GrossTable : public testing::TestWithParam<GrossCase> {};

TEST_P(GrossTable, FindsTheSmallestGross) {
    const GrossCase& c = GetParam();
    const GrossResult result = grossPay(c.query);
    const std::string text = result.pay ? moneyText(result.pay->gross) + " " + moneyText(result.pay->tax) +
                                              " " + moneyText(result.pay->takeHome)
                                        : result.problem;
    EXPECT_EQ(text, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rules, GrossTable, testing::ValuesIn(kGrossCases), caseName<GrossCase>);

// The history taxes the gross to the same tax, and one fen less takes home
// less than asked: a month's wage of 2008 and a separate bonus of 2020 in
// every band.
TEST(GrossPay, AgreesWithTheHistoryAndIsTheSmallest) {
    const Fen deductions = yuan(300);
    for (const bool bonus : {false, true}) {
        const CalendarDate date = bonus ? CalendarDate{2020, 1, 1} : CalendarDate{2008, 3, 1};
        for (Fen net = 0; net <= yuan(2000000); net += 1234567) {
            const GrossResult result = grossPay({net, date, false, deductions, bonus});
            ASSERT_TRUE(result.pay) << result.problem;
            EXPECT_GE(result.pay->takeHome, net);
            for (const Fen gross : {result.pay->gross, result.pay->gross - 1}) {
                const HistoryRow row{date, bonus ? IncomeKind::Bonus : IncomeKind::Wage, gross, deductions};
                const std::vector<HistoryResult> history = wageHistory(std::span(&row, 1), {}).rows;
                ASSERT_TRUE(history[0].figures);
                const Fen takeHome = gross - deductions - history[0].figures->due;
                if (gross == result.pay->gross) {
                    EXPECT_EQ(history[0].figures->due, result.pay->tax);
                } else if (gross >= 0) {
                    EXPECT_LT(takeHome, net) << moneyText(gross);
                }
            }
        }
    }
}

// One payment of labour remuneration, author's remuneration or royalties:
// the gross of the reference's prepayments, and the smallest, a fen less
// leaving less.
TEST(GrossPay, OnePayment) {
    struct Case {
        IncomeKind kind;
        CalendarDate date;
        Fen net;
        Fen gross;
    };
    const Case cases[] = {
        {IncomeKind::Labour, {2019, 3, 1}, yuan(2560), yuan(3000)},
        {IncomeKind::Labour, {2019, 3, 1}, yuan(24800), yuan(30000)},
        {IncomeKind::Labour, {2019, 3, 1}, yuan(61400), yuan(80000)},
        {IncomeKind::Author, {2010, 1, 1}, yuan(8880), yuan(10000)},
        {IncomeKind::Royalty, {2019, 3, 1}, yuan(2560), yuan(3000)},
        {IncomeKind::Labour, {2019, 3, 1}, 0, 0},
    };
    for (const Case& c : cases) {
        const GrossResult result = grossPay({.net = c.net, .date = c.date, .payment = c.kind});
        ASSERT_TRUE(result.pay) << result.problem;
        EXPECT_EQ(result.pay->gross, c.gross) << moneyText(c.net);
        EXPECT_GE(result.pay->takeHome, c.net);
        if (c.gross > 0) {
            const HistoryRow less{.paid = c.date, .kind = c.kind, .amount = c.gross - 1};
            EXPECT_LT(less.amount - wageHistory(std::span(&less, 1), {}).rows[0].figures->due, c.net);
        }
    }
}

}  // namespace
}  // namespace vesmira
