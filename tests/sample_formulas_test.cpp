#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/formula_list_text.h"
#include "pages/other/formula_rules.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// An item of the shipped calc.ini, values for A and B, and the value its
// label promises. The evaluator multiplies before it divides, so a formula
// that divides is written with its division last: A*0.17/1.17.
struct SampleCase {
    const char* name;
    const char* item;
    const char* a;
    const char* b;
    const char* promised;
};

// The row's name in test listings and failures.
void PrintTo(const SampleCase& c, std::ostream* os) { *os << c.name; }

const SampleCase kSampleCases[] = {
    {"sample", "(A+100)*0.25+A/2=示例公式", "4", "", "28"},
    {"price_with_vat", "A*1.17=不含税价换算含税价（增值税17%）", "100", "", "117"},
    {"price_without_vat", "A/1.17=含税价换算不含税价（增值税17%）", "117", "", "100"},
    {"vat_in_price", "A*0.17/1.17=含税价中的增值税额（17%）", "117", "", "17"},
    {"small_scale_vat_in_sales", "A*0.03/1.03=含税销售额中的增值税（小规模3%）", "103", "", "3"},
    {"business_tax", "A*0.05=营业税（5%）", "1000", "", "50"},
    {"city_maintenance_tax", "A*0.07=城市维护建设税（7%）", "50", "", "3.5"},
    {"education_surcharge", "A*0.03=教育费附加（3%）", "50", "", "1.5"},
    {"price_times_quantity", "A*B=单价乘数量", "12.5", "4", "50"},
    {"amount_times_percent", "A*B/100=金额乘百分比", "200", "5", "10"},
    {"income_less_costs", "A-B=收入减成本", "5000", "1200", "3800"},
    {"interest_tax", "A*0.2=利息、股息、红利所得和偶然所得的20%税额", "1000", "", "200"},
    {"labour_tax_above_4000", "A*(1-0.2)*0.2=每次收入4000元以上的劳务报酬税额（未加成）", "5000", "", "800"},
    {"monthly_average", "A/12=全年金额的月平均", "24000", "", "2000"},
};

class SampleFormulaTable : public testing::TestWithParam<SampleCase> {};

TEST_P(SampleFormulaTable, GivesWhatItsLabelPromises) {
    const SampleCase& c = GetParam();
    EXPECT_EQ(convertFormula(formulaOfItem(c.item), c.a, c.b), c.promised);
}

INSTANTIATE_TEST_SUITE_P(ShippedList, SampleFormulaTable, testing::ValuesIn(kSampleCases),
                         caseName<SampleCase>);

// The table holds every item of the shipped file, in the file's order.
TEST(ShippedFormulaList, EveryItemHasItsExample) {
    std::ifstream file(VESMIRA_SAMPLE_FORMULA_LIST, std::ios::binary);
    ASSERT_TRUE(file) << VESMIRA_SAMPLE_FORMULA_LIST;
    std::ostringstream text;
    text << file.rdbuf();
    FormulaListText list{text.str(), {}};
    ASSERT_TRUE(findFormulaItems(list));
    std::vector<std::string> shipped;
    for (std::size_t i = 0; i < list.items.size(); ++i) shipped.emplace_back(list.item(i));
    std::vector<std::string> tested;
    for (const SampleCase& c : kSampleCases) tested.emplace_back(c.item);
    EXPECT_EQ(shipped, tested);
}

}  // namespace
}  // namespace vesmira
