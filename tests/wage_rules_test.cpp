/*
 * Tests the wage tax rules. wageTax takes the taxable amount (income less deduction), picks a
 * bracket and applies its rate less its quick deduction. wageCalculation turns that result into
 * the page's ordered writes, a statistics row and a running total in cents, bounded by a
 * TotalRange. WageLedger chains entries into rows and a total. The table-driven suites feed case
 * structs through caseName to name each test, and separate tests cover expression evaluation,
 * overflow stops and total formatting.
 */
#include "pages/income/wage_rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/calculation_printer.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

struct WageCase {
    const char* name;
    // Only the leading number counts here: "4000+1000" is taxed as 4000, and text with no leading
    // number taxes as 0.
    const char* amount;
    // Read only up to its first non-number character: "2,000" counts as 2, giving (5000 − 2) ×
    // 0.15 − 125 = 624.70.
    const char* deduction;
    const char* rateText;
    // Subtracted after the rate is applied: 3000 taxable at 0.15 gives 450 − 125 = 325.00.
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
    // ASSERT ends the case before an empty result is dereferenced below.
    ASSERT_TRUE(tax);
    EXPECT_EQ(tax->bracket.rateText, c.rateText);
    EXPECT_EQ(tax->bracket.quickDeduction, c.quickDeduction);
    // Tax text keeps two places: 500.01 × 0.10 − 25 = 25.001 shows as 25.00.
    EXPECT_EQ(tax->taxText, c.taxText);
}

INSTANTIATE_TEST_SUITE_P(Brackets, WageTaxTable, testing::ValuesIn(kWageCases), caseName<WageCase>);

TEST(WageTax, FailsBeyondDouble) {
    EXPECT_FALSE(wageTax("1e400", "2000"));
    EXPECT_FALSE(wageTax("5000", "1e400"));
    // 1e308 − (−1.7e308) exceeds the largest double, about 1.8e308, although both inputs fit on
    // their own.
    EXPECT_FALSE(wageTax("1e308", "-1.7e308"));  // the taxable amount overflows
}

TEST(EnteredAmount, EvaluatesOnlyWithOperator) {
    EXPECT_EQ(enteredAmount("4000+1000"), "5000");
    // Parentheses alone are no operator, so the text comes back unchanged.
    EXPECT_EQ(enteredAmount("(5000)"), "(5000)");
    EXPECT_EQ(enteredAmount("abc"), "abc");
    EXPECT_EQ(enteredAmount("5000-"), "公式有错误");
    // The minus makes this an expression, so it is evaluated and fails rather than being read as a
    // number.
    EXPECT_EQ(enteredAmount("1e-3"), "公式有错误");
}

// Cmdjs0 as data: the page's writes in order, what the statistics row
// gains, the new total, and where a failure stops them.
struct CalculationCase {
    const char* name;
    const char* amount;
    const char* deduction;
    // Running total before this calculation, in cents: 32500 is 325.00.
    std::int64_t tjSum;
    // Under kWindowTotalRange, 1798372500 + 448372500 = 2246745000 overflows, while
    // kWideTotalRange accepts it.
    TotalRange range;
    std::vector<Write> writes;
    // On a total overflow the row keeps its rate and quick deduction but gets no tax or line end.
    std::string row;
    std::optional<std::int64_t> newSum;
    // In these cases the first field is 1, 2, 3 or 8 for deduction, amount, taxable and total
    // failures.
    std::optional<Stop> stop;
};

const CalculationCase kCalculationCases[] = {
    {"worked_example",
     "5000",
     "2000",
     0,
     kWindowTotalRange,
     {{Target::Box, 1, "325.00"}},
     "\t0.15\t125\t325.00\r\n",
     32500,
     std::nullopt},
    {"adds_to_total",
     "2500",
     "2000",
     32500,
     kWindowTotalRange,
     {{Target::Box, 1, "25.00"}},
     "\t0.05\t0\t25.00\r\n",
     35000,
     std::nullopt},
    {"deduction_beyond_double",
     "5000",
     "1e400",
     0,
     kWindowTotalRange,
     {},
     "",
     std::nullopt,
     Stop{1, StopReason::InputError}},
    {"amount_beyond_double",
     "1e400",
     "2000",
     0,
     kWindowTotalRange,
     {},
     "",
     std::nullopt,
     Stop{2, StopReason::InputError}},
    {"taxable_beyond_double",
     "1e308",
     "-1.7e308",
     0,
     kWindowTotalRange,
     {},
     "",
     std::nullopt,
     Stop{3, StopReason::InputError}},
    // 17983725.00 + 4483725.00 passes 21474836.47: the row keeps its rate
    // and quick deduction, the total and tooltip stay.
    {"total_beyond_32_bits",
     "10000000",
     "2000",
     1798372500,
     kWindowTotalRange,
     {{Target::Box, 1, "4483725.00"}},
     "\t0.45\t15375",
     std::nullopt,
     Stop{8, StopReason::InputError}},
    {"wide_total_goes_on",
     "10000000",
     "2000",
     1798372500,
     kWideTotalRange,
     {{Target::Box, 1, "4483725.00"}},
     "\t0.45\t15375\t4483725.00\r\n",
     2246745000,
     std::nullopt},
};

class WageCalculationTable : public testing::TestWithParam<CalculationCase> {};

TEST_P(WageCalculationTable, WritesInOrder) {
    const CalculationCase& c = GetParam();
    const WageCalculation result = wageCalculation(c.amount, c.deduction, c.tjSum, c.range);
    EXPECT_EQ(result.page.writes, c.writes);
    EXPECT_EQ(result.row, c.row);
    // Compares the optional total, so an expected nullopt also checks that a stop left no new
    // total.
    EXPECT_EQ(result.tjSum, c.newSum);
    EXPECT_EQ(result.page.stop, c.stop);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs0, WageCalculationTable, testing::ValuesIn(kCalculationCases),
                         caseName<CalculationCase>);

TEST(WageLedger, EnterCollectsRowsAndTotal) {
    WageLedger ledger(kWindowTotalRange);
    // With no rows there is no statistics view at all, not even a header.
    EXPECT_EQ(statisticsView(ledger.tjText(), ""), std::nullopt);
    const WageEntry first = ledger.enter("4000+1000", "2000");
    EXPECT_TRUE(first.evaluated);
    EXPECT_EQ(first.amount, "5000");
    const WageEntry second = ledger.enter("2500", "2000");
    // A plain number is not evaluated, so the entry keeps it as typed.
    EXPECT_FALSE(second.evaluated);
    EXPECT_EQ(ledger.tjText(), "5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n");
    EXPECT_EQ(ledger.tjSum(), 35000);
    // 35000 cents is 350.00, shown as 350 with trailing zeros dropped.
    EXPECT_EQ(ledger.totalTip(), "累计应纳税额为：350");
    EXPECT_EQ(statisticsView(ledger.tjText(), totalLine(ledger.tjSum())),
              "收入    税率    扣除     税额\r\n5000\t0.15\t125\t325.00\r\n2500\t0.05\t0\t25.00\r\n"
              "\r\n-----------\r\n累计应纳税额为：350");
    ledger.clear();
    EXPECT_EQ(ledger.tjText(), "");
    EXPECT_EQ(ledger.tjSum(), 0);
    EXPECT_EQ(ledger.totalTip(), "");
}

TEST(WageLedger, ButtonRowHasNoIncome) {
    WageLedger ledger(kWindowTotalRange);
    ledger.calculate("4000+1000", "2000");  // only the leading 4000 counts
    // The button path writes no income column, so the row begins with a tab.
    EXPECT_EQ(ledger.tjText(), "\t0.10\t25\t175.00\r\n");
}

TEST(WageLedger, BadExpressionIsTheIncomeAndCountsAsZero) {
    WageLedger ledger(kWindowTotalRange);
    const WageEntry entry = ledger.enter("5000-", "2000");
    EXPECT_EQ(entry.amount, "公式有错误");
    // The error text stands in the income column while its tax counts as 0.00.
    EXPECT_EQ(ledger.tjText(), "公式有错误\t0.00\t0\t0.00\r\n");
}

TEST(WageLedger, OverflowLeavesPartialRowAndOldTotal) {
    WageLedger ledger(kWindowTotalRange);
    ledger.enter("40000000", "2000");  // 17983725.00
    const std::string before = ledger.tjText();
    // 17983725.00 + 4483725.00 passes the window range's limit, so the calculation stops at the
    // total step.
    EXPECT_TRUE(ledger.enter("10000000", "2000").calculation.stopped());
    EXPECT_EQ(ledger.tjText(), before + "10000000\t0.45\t15375");
    EXPECT_EQ(ledger.tjSum(), 1798372500);
    EXPECT_EQ(ledger.totalTip(), "累计应纳税额为：17983725");
}

TEST(WageLedger, TakeRowsHandsOverAndKeepsTotal) {
    WageLedger ledger(kWideTotalRange);
    ledger.enter("5000", "2000");
    // Taking the rows empties the row text but leaves the total for later entries.
    EXPECT_EQ(ledger.takeRows(), "5000\t0.15\t125\t325.00\r\n");
    EXPECT_EQ(ledger.tjText(), "");
    EXPECT_EQ(ledger.tjSum(), 32500);
}

TEST(TotalLine, ShowsCentsWithoutTrailingZeros) {
    EXPECT_EQ(totalLine(0), "累计应纳税额为：0");
    // 2770 cents is 27.70, shown as 27.7.
    EXPECT_EQ(totalLine(2770), "累计应纳税额为：27.7");
    EXPECT_EQ(totalLine(137550), "累计应纳税额为：1375.5");
}

}  // namespace
}  // namespace vesmira
