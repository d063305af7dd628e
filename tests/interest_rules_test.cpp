/*
 * Runs each interest row through interestCalculation and expects its text in kInterestResultBox,
 * or the input error at step 1.
 */
#include "pages/income/interest_rules.h"

#include <gtest/gtest.h>

#include "tests/income_cases.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

class InterestTable : public testing::TestWithParam<InterestCase> {};

TEST_P(InterestTable, WritesTaxOrStops) {
    const InterestCase& c = GetParam();
    expectResult(interestCalculation(c.amount), kInterestResultBox, c.shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs5, InterestTable, testing::ValuesIn(kInterestCases), caseName<InterestCase>);

}  // namespace
}  // namespace vesmira
