#include "pages/income/property_rules.h"

#include <gtest/gtest.h>

#include "tests/income_result.h"

namespace vesmira {
namespace {

constexpr const char* kInputError = nullptr;

struct TransferCase {
    const char* name;
    const char* income;
    const char* value;
    const char* expenses;
    const char* shows;  // the result box, or kInputError
};

const TransferCase kTransferCases[] = {
    {"worked_example", "500000", "300000", "20000", "36000"},
    {"loss_gives_negative_tax", "1000", "2000", "0", "-200"},
    {"income_equals_costs", "320000", "300000", "20000", "0"},
    {"cents_half_even", "0.625", "0", "0", "0.12"},
    {"expenses_empty", "500000", "300000", "", kInputError},
    {"all_empty", "", "", "", kInputError},
    {"blanks_around", " 500000", "300000 ", " 20000 ", "36000"},
    {"letters", "500000", "3e5x", "20000", kInputError},
    {"chinese", "500000元", "300000", "20000", kInputError},
    {"group_commas", "500,000", "300,000", "20,000", "36000"},
    {"beyond_double", "500000", "1e400", "0", kInputError},
    {"difference_beyond_double", "1e308", "-1e308", "0", kInputError},
    {"later_difference_beyond_double", "1e308", "0", "-1e308", kInputError},
    {"huge_but_finite", "1e308", "0", "0", "2E+307"},
};

class TransferTable : public testing::TestWithParam<TransferCase> {};

TEST_P(TransferTable, WritesTaxOrStops) {
    const TransferCase& c = GetParam();
    expectResult(propertyTransferCalculation(c.income, c.value, c.expenses), kPropertyResultBox, c.shows, 2);
}

INSTANTIATE_TEST_SUITE_P(Cmdjs4, TransferTable, testing::ValuesIn(kTransferCases), caseName<TransferCase>);

}  // namespace
}  // namespace vesmira
