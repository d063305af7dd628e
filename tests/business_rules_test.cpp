#include "pages/income/business_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pages/income/five_level_tax.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

constexpr const char* kInputError = nullptr;

struct LevelCase {
    const char* name;
    double taxable;
    double rate;
    double quickDeduction;
    double tax;
};

// Each level excludes its lower bound and includes its upper one; the quick
// deductions make the tax the same on either side of a bound.
const LevelCase kLevelCases[] = {
    {"negative", -100, 0, 0, 0},
    {"zero", 0, 0, 0, 0},
    {"one", 1, 0.05, 0, 0.05},
    {"level1_top", 5000, 0.05, 0, 250},
    {"level2_bottom", 5000.01, 0.1, 250, 250.001},
    {"level2_top", 10000, 0.1, 250, 750},
    {"level3_bottom", 10000.01, 0.2, 1250, 750.002},
    {"level3_top", 30000, 0.2, 1250, 4750},
    {"level4_bottom", 30000.01, 0.3, 4250, 4750.003},
    {"level4_top", 50000, 0.3, 4250, 10750},
    {"level5_bottom", 50000.01, 0.35, 6750, 10750.0035},
    {"level5_high", 60000, 0.35, 6750, 14250},
};

class FiveLevelTaxTable : public testing::TestWithParam<LevelCase> {};

TEST_P(FiveLevelTaxTable, FindsLevelAndTax) {
    const LevelCase& c = GetParam();
    const FiveLevel level = fiveLevel(c.taxable);
    EXPECT_EQ(level.rate, c.rate);
    EXPECT_EQ(level.quickDeduction, c.quickDeduction);
    EXPECT_NEAR(FiveLevelTax(c.taxable), c.tax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, FiveLevelTaxTable, testing::ValuesIn(kLevelCases), caseName<LevelCase>);

TEST(FiveLevelTax, NoLevelIsPlainZero) { EXPECT_FALSE(std::signbit(FiveLevelTax(-100))); }

struct BusinessCase {
    const char* name;
    const char* income;
    const char* costs;
    const char* expenses;
    const char* losses;
    const char* shows;  // the result box, or kInputError
};

const BusinessCase kBusinessCases[] = {
    {"worked_example", "100000", "30000", "10000", "0", "14250"},
    {"taxable_5000", "5000", "0", "0", "0", "250"},
    {"taxable_5000_01", "5000.01", "0", "0", "0", "250"},
    {"taxable_10000", "20000", "5000", "3000", "2000", "750"},
    {"taxable_30000", "30000", "0", "0", "0", "4750"},
    {"taxable_50000", "50000", "0", "0", "0", "10750"},
    {"taxable_one", "1", "0", "0", "0", "0.05"},
    {"cents_kept", "1234.5", "0", "0", "0", "61.73"},  // 61.725 is a hair above halfway in binary
    {"taxable_zero", "10000", "4000", "3000", "3000", "0"},
    {"deductions_above_income", "10000", "20000", "0", "0", "0"},
    {"all_empty", "", "", "", "", kInputError},
    {"losses_empty", "100000", "30000", "10000", "", kInputError},
    {"blanks_around", " 100000 ", "  30000", "10000  ", " 0 ", "14250"},
    {"blanks_only", "100000", "30000", "10000", "   ", kInputError},
    {"letters_after_digits", "100000abc", "30000", "10000", "0", kInputError},
    {"letters_before_digits", "100000", "x30000", "10000", "0", kInputError},
    {"chinese_after_digits", "100000元", "30000", "10000", "0", kInputError},
    {"blank_inside", "100 000", "30000", "10000", "0", kInputError},
    {"group_commas", "100,000", "30,000", "10,000", "0", "14250"},
    {"exponent", "1e5", "3E4", "1e4", "0", "14250"},
    {"beyond_double", "1e400", "0", "0", "0", kInputError},
    {"difference_beyond_double", "1e308", "-1e308", "0", "0", kInputError},
    {"later_difference_beyond_double", "1e308", "0", "-1e308", "0", kInputError},
    {"huge_but_finite", "1e300", "0", "0", "0", "3.5E+299"},
};

class BusinessTable : public testing::TestWithParam<BusinessCase> {};

TEST_P(BusinessTable, WritesTaxOrStops) {
    const BusinessCase& c = GetParam();
    expectResult(businessCalculation(c.income, c.costs, c.expenses, c.losses), kBusinessResultBox, c.shows,
                 2);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs1, BusinessTable, testing::ValuesIn(kBusinessCases), caseName<BusinessCase>);

}  // namespace
}  // namespace vesmira
