#include "pages/income/interest_rules.h"

#include <gtest/gtest.h>

#include "tests/income_result.h"

namespace vesmira {
namespace {

constexpr const char* kInputError = nullptr;

struct InterestCase {
    const char* name;
    const char* amount;
    const char* shows;  // the result box, or kInputError
};

const InterestCase kInterestCases[] = {
    {"thousand", "1000", "200"},
    {"zero", "0", "0"},
    {"negative", "-500", "-100"},
    {"half_cent_to_even", "0.625", "0.12"},  // the product is 0.125 exactly
    {"five_cents", "0.05", "0.01"},
    {"rounds_to_negative_zero", "-0.02", "0"},
    {"negative_zero", "-0", "0"},
    {"cents", "0.6", "0.12"},
    {"blanks_around", "  1000  ", "200"},
    {"group_comma", "2,000", "400"},
    {"exponent", "1E3", "200"},
    {"empty", "", kInputError},
    {"blanks_only", "  ", kInputError},
    {"letters", "1000abc", kInputError},
    {"leading_letters", "abc1000", kInputError},
    {"chinese", "1000元", kInputError},
    {"beyond_double", "1e400", kInputError},
    {"huge_but_finite", "1e308", "2E+307"},
};

class InterestTable : public testing::TestWithParam<InterestCase> {};

TEST_P(InterestTable, WritesTaxOrStops) {
    const InterestCase& c = GetParam();
    expectResult(interestCalculation(c.amount), kInterestResultBox, c.shows, 1);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs5, InterestTable, testing::ValuesIn(kInterestCases), caseName<InterestCase>);

}  // namespace
}  // namespace vesmira
