#include "history/row_explanation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/history_reader.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// Rows as TAB-separated fields, and the explanation of the last one.
struct ExplanationCase {
    const char* name;
    HistoryOptions options;
    std::vector<std::string> rows;
    std::vector<std::string> lines;
};

void PrintTo(const ExplanationCase& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> explainLast(const ExplanationCase& c) {
    std::vector<HistoryRow> rows;
    std::vector<std::string> fields;
    for (const std::string& line : c.rows) {
        std::string problem;
        EXPECT_TRUE(splitFields(line, FieldSeparator::Tab, fields, problem));
        const RowReading reading = readHistoryRow(fields);
        EXPECT_TRUE(reading.row) << reading.problem;
        if (reading.row) rows.push_back(*reading.row);
    }
    const HistoryOutcome outcome = wageHistory(rows, c.options);
    const HistoryResult& last = outcome.rows.back();
    if (!last.figures) return {"! " + last.problem};
    return rowExplanation(rows.back(), *last.figures, c.options);
}

class RowExplanationTest : public testing::TestWithParam<ExplanationCase> {};

TEST_P(RowExplanationTest, WritesTheComputationWithItsNumbers) {
    EXPECT_EQ(explainLast(GetParam()), GetParam().lines);
}

const HistoryOptions kSettledOn20120705{.settle = CalendarDate{2012, 7, 5}};

INSTANTIATE_TEST_SUITE_P(
    Rows, RowExplanationTest,
    testing::Values(
        ExplanationCase{
            "a_2008_wage",
            {},
            {"2008-06-30\t工资\t5000\t500\t250"},
            {"按月计税", "(5,000 − 500 − 2,000) × 15 % − 125 = 250.00", "应纳 250.00 − 已扣缴 250.00 = 0.00",
             "依据：", "  减除费用：主席令第八十五号；实施条例（2008年修订）",
             "  税率表：个人所得税法（1993年修正）税率表一"}},
        ExplanationCase{
            "two_rows_of_a_month_taxed_together",
            {},
            {"2011-10-10\t工资\t14600\t0\t1000", "2011-10-31\t工资\t3000\t1533\t1000"},
            {"按月计税：本月各行工资合并计税", "(14,600 + 3,000 − 1,533 − 3,500) × 25 % − 1,005 = 2,136.75",
             "本行应纳 = 2,136.75 − 1,770.00（本月前面各行已计） = 366.75",
             "应纳 366.75 − 已扣缴 1,000.00 = −633.25", "依据：",
             "  减除费用：主席令第四十八号；国务院令第600号；国家税务总局公告2011年第46号",
             "  税率表：主席令第四十八号 税率表一"}},
        ExplanationCase{
            "a_2019_cumulative_month",
            {},
            {"2019-01-31\t工资\t20000\t3000\t360", "2019-02-28\t工资\t20000\t3000\t360",
             "2019-03-31\t工资\t20000\t3000\t300"},
            {"累计预扣法：该扣缴义务人本年第 3 个月",
             "(累计收入 60,000 − 累计减除费用 5,000 × 3 − 累计扣除 9,000) × 3 % = 1,080.00",
             "本行预扣 = 1,080.00 − 720.00（本年此前已计） = 360.00", "应纳 360.00 − 已扣缴 300.00 = 60.00",
             "依据：", "  减除费用：主席令第九号第六条；国家税务总局公告2018年第61号第六条",
             "  预扣率表：国家税务总局公告2018年第61号 预扣率表一"}},
        ExplanationCase{"a_bonus",
                        {},
                        {"2011-12-31\t工资\t5000\t0\t45", "2011-12-31\t年终奖\t24000\t0\t2295"},
                        {"全年一次性奖金单独计税", "24,000 ÷ 12 = 2,000.00，适用税率 10 %，速算扣除数 105",
                         "24,000 × 10 % − 105 = 2,295.00", "应纳 2,295.00 − 已扣缴 2,295.00 = 0.00", "依据：",
                         "  全年一次性奖金：国税发〔2005〕9号", "  税率表：主席令第四十八号 税率表一"}},
        ExplanationCase{"a_bonus_in_a_month_of_low_wages",
                        {},
                        {"2011-12-31\t工资\t3000\t0\t0", "2011-12-31\t年终奖\t24000\t0\t0"},
                        {"全年一次性奖金单独计税",
                         "应纳税所得额 = 24,000 − (3,500 − 3,000)（当月工资低于减除费用的差额） = 23,500",
                         "23,500 ÷ 12 = 1,958.33，适用税率 10 %，速算扣除数 105",
                         "23,500 × 10 % − 105 = 2,245.00", "应纳 2,245.00 − 已扣缴 0.00 = 2,245.00", "依据：",
                         "  全年一次性奖金：国税发〔2005〕9号", "  税率表：主席令第四十八号 税率表一"}},
        ExplanationCase{
            "labour_before_2019",
            {},
            {"2010-05-10\t劳务报酬\t30000\t0\t5200"},
            {"劳务报酬按次计税", "收入 30,000 − 费用 6,000（20 %） = 24,000",
             "24,000 × 30 % − 2,000 = 5,200.00", "应纳 5,200.00 − 已扣缴 5,200.00 = 0.00", "依据：",
             "  劳务报酬：个人所得税法（1993年修正）第三条、第六条；实施条例（1994）第十一条"}},
        ExplanationCase{
            "withheld_tax_remitted_20_days_late",
            kSettledOn20120705,
            {"2012-05-31\t工资\t10000\t0\t745\t\t\t2012-07-05"},
            {"按月计税", "(10,000 − 3,500) × 20 % − 555 = 745.00", "应纳 745.00 − 已扣缴 745.00 = 0.00",
             "缴款期限 2012-06-15", "扣缴义务人逾期解缴已扣税款，滞纳金由扣缴义务人缴纳：",
             "745.00 × 0.05 % × 20 天（2012-06-16 至 2012-07-05） = 7.45", "依据：",
             "  减除费用：主席令第四十八号；国务院令第600号；国家税务总局公告2011年第46号",
             "  税率表：主席令第四十八号 税率表一",
             "  缴款期限：主席令第四十八号；个人所得税法（2018年修正）第十四条",
             "  滞纳金：税收征收管理法（2001年修订）第三十二条"}},
        ExplanationCase{"tax_not_withheld_carries_no_fee",
                        kSettledOn20120705,
                        {"2012-05-31\t工资\t10000\t0\t0"},
                        {"按月计税", "(10,000 − 3,500) × 20 % − 555 = 745.00",
                         "应纳 745.00 − 已扣缴 0.00 = 745.00", "缴款期限 2012-06-15",
                         "本月少扣 745.00 为应扣未扣税款，由纳税人补缴", "应扣未扣税款不加收滞纳金", "依据：",
                         "  减除费用：主席令第四十八号；国务院令第600号；国家税务总局公告2011年第46号",
                         "  税率表：主席令第四十八号 税率表一",
                         "  缴款期限：主席令第四十八号；个人所得税法（2018年修正）第十四条",
                         "  应扣未扣：税收征收管理法（2001年修订）第六十九条；国税函〔2004〕1199号"}}),
    caseName<ExplanationCase>);

TEST(GroupedMoney, PutsSeparatorsEveryThreeDigits) {
    EXPECT_EQ(groupedMoney(0), "0.00");
    EXPECT_EQ(groupedMoney(99999), "999.99");
    EXPECT_EQ(groupedMoney(123456789), "1,234,567.89");
    EXPECT_EQ(groupedMoney(-100000, true), "−1,000");
    EXPECT_EQ(groupedMoney(100050, true), "1,000.50");
}

}  // namespace
}  // namespace vesmira
