#include "pages/income/contract_rules.h"

#include <gtest/gtest.h>

#include "tests/income_cases.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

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
