#include "pages/income/contract_rules.h"

#include <gtest/gtest.h>

#include "tests/income_result.h"

namespace vesmira {
namespace {

constexpr const char* kInputError = nullptr;

struct ContractCase {
    const char* name;
    const char* income;
    const char* deductionPerMonth;
    const char* months;
    const char* shows;  // the result box, or kInputError
};

const ContractCase kContractCases[] = {
    {"worked_example", "60000", "2800", "12", "4030"},
    {"taxable_zero", "33600", "2800", "12", "0"},
    {"below_deduction", "30000", "2800", "12", "0"},
    {"months_zero", "5000", "2800", "0", "250"},
    {"taxable_50000", "83600", "2800", "12", "10750"},
    {"taxable_50000_01", "83600.01", "2800", "12", "10750"},
    {"taxable_5000", "38600", "2800", "12", "250"},
    {"taxable_5000_01", "38600.01", "2800", "12", "250"},
    {"taxable_10000", "43600", "2800", "12", "750"},
    {"taxable_30000", "63600", "2800", "12", "4750"},
    {"half_a_month", "60000", "2800", "0.5", "13760"},
    {"negative_months", "60000", "2800", "-1", "15230"},
    {"zero_deduction", "5000", "0", "12", "250"},
    {"empty_income", "", "2800", "12", kInputError},
    {"empty_deduction", "60000", "", "12", kInputError},
    {"empty_months", "60000", "2800", "", kInputError},
    {"blanks_around", "  60000 ", " 2800", "12  ", "4030"},
    {"letters_in_income", "60000abc", "2800", "12", kInputError},
    {"chinese_in_months", "60000", "2800", "12个月", kInputError},
    {"group_commas", "60,000", "2,800", "12", "4030"},
    {"beyond_double", "1e400", "2800", "12", kInputError},
    {"product_beyond_double", "60000", "1e200", "1e200", kInputError},
    {"difference_beyond_double", "1.7e308", "-1e308", "1", kInputError},
    {"product_huge_but_finite", "0", "-1e200", "1e100", "3.5E+299"},
};

class ContractTable : public testing::TestWithParam<ContractCase> {};

TEST_P(ContractTable, WritesTaxOrStops) {
    const ContractCase& c = GetParam();
    expectResult(contractCalculation(c.income, c.deductionPerMonth, c.months), kContractResultBox, c.shows,
                 2);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs2, ContractTable, testing::ValuesIn(kContractCases), caseName<ContractCase>);

TEST(ContractDefaults, AreThePagesOwn) {
    EXPECT_EQ(kContractDeductionPerMonth, "2800");
    EXPECT_EQ(kContractMonths, "12");
}

}  // namespace
}  // namespace vesmira
