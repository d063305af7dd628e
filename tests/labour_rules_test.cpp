#include "pages/income/labour_rules.h"

#include <gtest/gtest.h>

#include "tests/income_result.h"

namespace vesmira {
namespace {

constexpr const char* kInputError = nullptr;

// One amount and what each kind of income shows for it.
struct LabourCase {
    const char* name;
    const char* amount;
    const char* labour;
    const char* author;
    const char* royalty;
};

const LabourCase kLabourCases[] = {
    {"negative", "-500", "0", "0", "0"},
    {"zero", "0", "0", "0", "0"},
    {"just_below_800", "799.99", "0", "0", "0"},
    {"allowance_800", "800", "0", "0", "0"},
    {"amount_801", "801", "0.2", "0.14", "0.2"},
    {"amount_3000", "3000", "440", "308", "440"},
    {"just_below_4000", "3999", "639.8", "447.86", "639.8"},
    {"amount_4000", "4000", "640", "448", "640"},
    {"taxable_19200", "24000", "3840", "2688", "3840"},
    {"taxable_20000", "25000", "4000", "2800", "4000"},
    {"taxable_24000", "30000", "5200", "3360", "4800"},
    {"taxable_32000", "40000", "7600", "4480", "6400"},
    {"taxable_50000", "62500", "13000", "7000", "10000"},
    {"taxable_80000", "100000", "25000", "11200", "16000"},
    {"blanks_around", "  3000 ", "440", "308", "440"},
    {"group_comma", "3,000", "440", "308", "440"},
    {"empty", "", kInputError, kInputError, kInputError},
    {"letters", "3000abc", kInputError, kInputError, kInputError},
    {"chinese", "3000元", kInputError, kInputError, kInputError},
    {"beyond_double", "1e400", kInputError, kInputError, kInputError},
    {"huge_but_finite", "1e300", "3.2E+299", "1.12E+299", "1.6E+299"},
};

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
