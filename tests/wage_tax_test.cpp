/*
 * Checks wage tax calculation, amount entry and the running ledger with table-driven and single
 * tests. Each table row gives a gross amount and a deduction as text, and expects the chosen
 * bracket's rate, its quick deduction and the formatted tax. Other tests cover failure on overflow
 * and when an entered amount is evaluated as a formula. The ledger tests check how rows, a total
 * in cents and the display text build up.
 */
#include "pages/income/wage_tax.h"

#include <gtest/gtest.h>

#include <string>

namespace vesmira {
namespace {

// One table row: tax is taxable times rate minus quick deduction, e.g. (5000 - 2000) * 0.15 - 125
// = 325.00, and unparsable or non-positive taxable amounts give rate 0.00 and tax 0.00.
struct WageCase {
    const char* name;
    const char* amount;
    const char* deduction;
    const char* rateText;
    double quickDeduction;
    const char* taxText;
};

// Each bracket excludes its lower bound: the amounts sit on and just past them.
const WageCase kWageCases[] = {
    {"worked_example", "5000", "2000", "0.15", 125, "325.00"},
    {"taxable_500", "2500", "2000", "0.05", 0, "25.00"},
    {"taxable_500_01", "2500.01", "2000", "0.10", 25, "25.00"},
    {"taxable_2000", "4000", "2000", "0.10", 25, "175.00"},
    {"taxable_5000", "7000", "2000", "0.15", 125, "625.00"},
    {"taxable_20000", "22000", "2000", "0.20", 375, "3625.00"},
    {"taxable_40000", "42000", "2000", "0.25", 1375, "8625.00"},
    {"taxable_60000", "62000", "2000", "0.30", 3375, "14625.00"},
    {"taxable_80000", "82000", "2000", "0.35", 6375, "21625.00"},
    {"taxable_100000", "102000", "2000", "0.40", 10375, "29625.00"},
    {"taxable_100000_01", "102000.01", "2000", "0.45", 15375, "29625.00"},
    {"taxable_zero", "2000", "2000", "0.00", 0, "0.00"},
    {"negative_taxable", "100", "2000", "0.00", 0, "0.00"},
    {"empty_amount", "", "2000", "0.00", 0, "0.00"},
    {"no_leading_number", "abc", "2000", "0.00", 0, "0.00"},
    {"expression_reads_first_number", "4000+1000", "2000", "0.10", 25, "175.00"},
    {"deduction_not_evaluated", "4800", "2000+2800", "0.15", 125, "295.00"},
    {"foreigner_deduction", "9800", "4800", "0.15", 125, "625.00"},
    {"deduction_with_comma", "5000", "2,000", "0.15", 125, "624.70"},
    {"error_text_is_zero", "公式有错误", "2000", "0.00", 0, "0.00"},
};

class WageTaxTable : public testing::TestWithParam<WageCase> {};

TEST_P(WageTaxTable, ComputesBracketAndTax) {
    const WageCase& c = GetParam();
    const auto tax = wageTax(c.amount, c.deduction);
    // A falsy result means failure, so every table row must succeed before its fields are
    // compared.
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->bracket.rateText, c.rateText);
    EXPECT_EQ(tax->bracket.quickDeduction, c.quickDeduction);
    EXPECT_EQ(tax->taxText, c.taxText);
}

// The row name becomes the test name, so names must stay unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Brackets, WageTaxTable, testing::ValuesIn(kWageCases),
                         [](const testing::TestParamInfo<WageCase>& info) { return std::string(info.param.name); });

// Parsing past double range, or a taxable difference that overflows, yields no result instead of a
// bracket.
TEST(WageTax, FailsBeyondDouble) {
    EXPECT_FALSE(wageTax("1e400", "2000"));
    EXPECT_FALSE(wageTax("5000", "1e400"));
    EXPECT_FALSE(wageTax("1e308", "-1.7e308"));  // the taxable amount overflows
}

// Only text with an operator is evaluated, so a bracketed number or a word comes back unchanged;
// "1e-3" counts as having a minus, so it fails as a formula.
TEST(EnteredAmount, EvaluatesOnlyWithOperator) {
    EXPECT_EQ(enteredAmount("4000+1000"), "5000");
    EXPECT_EQ(enteredAmount("(5000)"), "(5000)");
    EXPECT_EQ(enteredAmount("abc"), "abc");
    EXPECT_EQ(enteredAmount("5000-"), "公式有错误");
    EXPECT_EQ(enteredAmount("1e-3"), "公式有错误");
}

TEST(WageLedger, CollectsRowsAndTotal) {
    WageLedger ledger;
    EXPECT_EQ(ledger.view(), std::nullopt);
    // The caller writes the amount column itself; record appends rate, quick deduction and tax,
    // tab-separated and ended by CRLF.
    ledger.tjText += "5000";
    ASSERT_TRUE(ledger.record(*wageTax("5000", "2000")));
    ledger.tjText += "2500";
    ASSERT_TRUE(ledger.record(*wageTax("2500", "2000")));
    EXPECT_EQ(ledger.tjText, "5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n");
    // The sum is kept in cents: 325.00 + 25.00 = 350.00, stored as 35000.
    EXPECT_EQ(ledger.tjSum, 35000);
    EXPECT_EQ(ledger.totalLine, "累计应纳税额为：350");
    EXPECT_EQ(ledger.view(),
              "收入    税率    扣除     税额\r\n5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n"
              "\r\n-----------\r\n累计应纳税额为：350");
    ledger.clear();
    EXPECT_EQ(ledger.tjText, "");
    EXPECT_EQ(ledger.tjSum, 0);
    EXPECT_EQ(ledger.totalLine, "");
}

TEST(WageLedger, TotalShowsCentsWithoutTrailingZeros) {
    WageLedger ledger;
    ASSERT_TRUE(ledger.record(*wageTax("2527.01", "2000")));  // 52.701 - 25 = 27.70
    EXPECT_EQ(ledger.totalLine, "累计应纳税额为：27.7");
}

// When the cent sum would pass 21474836.47, record fails after writing rate and quick deduction,
// leaving the row without tax or line end, while tjSum and totalLine keep the first row's values.
TEST(WageLedger, OverflowLeavesPartialRowAndOldTotal) {
    WageLedger ledger;
    ledger.tjText += "40000000";
    ASSERT_TRUE(ledger.record(*wageTax("40000000", "2000")));  // 17983725.00
    const std::string before = ledger.tjText;
    ledger.tjText += "10000000";
    EXPECT_FALSE(ledger.record(*wageTax("10000000", "2000")));  // total above 21474836.47
    EXPECT_EQ(ledger.tjText, before + "10000000\t0.45\t15375");
    EXPECT_EQ(ledger.tjSum, 1798372500);
    EXPECT_EQ(ledger.totalLine, "累计应纳税额为：17983725");
}

}  // namespace
}  // namespace vesmira
