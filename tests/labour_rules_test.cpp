/*
 * Runs each labour row through labourCalculation once per kind, each in its own trace scope. It
 * expects that kind's column in the shared labour result box, or the input error at step 1.
 */
#include "pages/income/labour_rules.h"

#include <gtest/gtest.h>

#include "tests/income_cases.h"
#include "tests/income_result.h"

namespace vesmira {
namespace {

class LabourTable : public testing::TestWithParam<LabourCase> {};

TEST_P(LabourTable, WritesTaxOfEachKind) {
    const LabourCase& c = GetParam();
    {
        SCOPED_TRACE("labour");
        expectResult(labourCalculation(c.amount, LabourKind::Labour), kLabourResultBox, c.labour, 1);
    }
    {
        SCOPED_TRACE("author");
        expectResult(labourCalculation(c.amount, LabourKind::Author), kLabourResultBox, c.author, 1);
    }
    {
        SCOPED_TRACE("royalty");
        expectResult(labourCalculation(c.amount, LabourKind::Royalty), kLabourResultBox, c.royalty, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cmdjs3, LabourTable, testing::ValuesIn(kLabourCases), caseName<LabourCase>);

}  // namespace
}  // namespace vesmira
