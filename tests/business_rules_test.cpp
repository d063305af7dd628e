#include "pages/income/business_rules.h"

#include <gtest/gtest.h>

#include <cmath>

#include "pages/income/five_level_tax.h"
#include "tests/income_cases.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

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
    const FiveLevelBracket level = fiveLevelBracket(c.taxable);
    EXPECT_EQ(level.rate, c.rate);
    EXPECT_EQ(level.quickDeduction, c.quickDeduction);
    EXPECT_NEAR(FiveLevelTax(c.taxable), c.tax, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Levels, FiveLevelTaxTable, testing::ValuesIn(kLevelCases), caseName<LevelCase>);

TEST(FiveLevelTax, NoLevelIsPlainZero) { EXPECT_FALSE(std::signbit(FiveLevelTax(-100))); }

class BusinessTable : public testing::TestWithParam<BusinessCase> {};

TEST_P(BusinessTable, WritesTaxOrStops) {
    const BusinessCase& c = GetParam();
    expectResult(businessCalculation(c.income, c.costs, c.expenses, c.losses), kBusinessResultBox, c.shows,
                 2);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs1, BusinessTable, testing::ValuesIn(kBusinessCases), caseName<BusinessCase>);

}  // namespace
}  // namespace vesmira
