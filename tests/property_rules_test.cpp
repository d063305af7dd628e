#include "pages/income/property_rules.h"

#include <gtest/gtest.h>

#include "tests/income_cases.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

class TransferTable : public testing::TestWithParam<TransferCase> {};

TEST_P(TransferTable, WritesTaxOrStops) {
    const TransferCase& c = GetParam();
    expectResult(propertyCalculation(c.income, c.value, c.expenses), kPropertyResultBox, c.shows, 2);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs4, TransferTable, testing::ValuesIn(kTransferCases), caseName<TransferCase>);

}  // namespace
}  // namespace vesmira
