#include "history/wage_history.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "history/history_columns.h"
#include "history/history_reader.h"
#include "tests/case_name.h"

namespace vesmira {
namespace {

// A history as TAB-separated rows in, and the lines it prints: a row that
// cannot be computed prints its problem after "! ".
struct HistoryCase {
    const char* name;
    const char* document;  // what the figures check
    HistoryOptions options;
    std::vector<std::string> rows;
    std::vector<std::string> lines;
};

void PrintTo(const HistoryCase& c, std::ostream* os) { *os << c.name << " (" << c.document << ")"; }

std::vector<std::string> historyLines(const HistoryCase& c) {
    std::vector<HistoryRow> rows;
    std::vector<std::string> lines(c.rows.size());
    std::vector<std::size_t> lineOfRow;
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
        std::string problem;
        EXPECT_TRUE(splitFields(c.rows[i], FieldSeparator::Tab, fields, problem));
        const RowReading reading = readHistoryRow(fields);
        if (!reading.row) {
            lines[i] = "! " + reading.problem;  // the reading itself is tested in history_reader_test
            continue;
        }
        rows.push_back(*reading.row);
        lineOfRow.push_back(i);
    }
    const std::vector<HistoryResult> results = wageHistory(rows, c.options).rows;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        lines[lineOfRow[k]] = results[k].figures
                                  ? historyLine(rows[k], *results[k].figures, c.options.settle.has_value())
                                  : "! " + results[k].problem;
    }
    return lines;
}

constexpr HistoryOptions kPlain{};
constexpr HistoryOptions kForeigner{.foreigner = true};
constexpr HistoryOptions kFromJanuary{.fromJanuary = true};
constexpr HistoryOptions kBonusCombined{.bonusCombined = true};
constexpr HistoryOptions kNonResident{.nonResident = true};

// The reading of some tax offices: the taxpayer charged from the
// withholding deadline on the difference.
HistoryOptions deadlineFeeOn(CalendarDate settle, bool capFee = false) {
    return HistoryOptions{.capFee = capFee, .feeFromDeadline = true, .settle = settle};
}

const HistoryCase kHistoryCases[] = {
    // A February wage follows the day it was paid: 1,600 on 2008-02-29, 2,000 from 2008-03-01.
    {"february_2008_wage_paid_in_february",
     "国税发〔2005〕196号",
     kPlain,
     {"2008-02-29\twage\t3000"},
     {"2008-02-29\twage\t3000.00\t2006-01-01\t1600.00\t1400.00\t0.10\t25\t115.00\t0.00\t115.00\t\t\t\t\t\t"}},
    {"february_2008_wage_paid_in_march",
     "主席令第八十五号",
     kPlain,
     {"2008-03-01\t工资\t3000"},
     {"2008-03-01\t工资\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t\t\t\t\t\t"}},
    // An August wage paid in September takes 3,500 and the seven levels.
    {"august_2011_wage_paid_in_september",
     "国家税务总局公告2011年第46号",
     kPlain,
     {"2011-09-05\twage\t8000", "2011-08-31\twage\t8000"},
     {"2011-09-05\twage\t8000.00\t2011-09-01\t3500.00\t4500.00\t0.10\t105\t345.00\t0.00\t345.00\t\t\t\t\t\t",
      "2011-08-31\twage\t8000.00\t2008-03-01\t2000.00\t6000.00\t0.20\t375\t825.00\t0.00\t825."
      "00\t\t\t\t\t\t"}},
    // 30,000 a month less 4,500 social insurance and 2,000 special deductions.
    {"cumulative_2019_first_quarter",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-01-31\twage\t30000\t6500", "2019-02-28\twage\t30000\t6500", "2019-03-31\twage\t30000\t6500"},
     {"2019-01-31\twage\t30000.00\t2019-01-01\t5000.00\t18500.00\t0.03\t0\t555.00\t0.00\t555.00\t\t\t\t\t\t",
      "2019-02-28\twage\t30000.00\t2019-01-01\t10000.00\t37000.00\t0.10\t2520\t625.00\t0.00\t625."
      "00\t\t\t\t\t\t",
      "2019-03-31\twage\t30000.00\t2019-01-01\t15000.00\t55500.00\t0.10\t2520\t1850.00\t0.00\t1850."
      "00\t\t\t\t\t\t"}},
    {"cumulative_rows_out_of_order",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-03-31\twage\t30000\t6500", "2019-01-31\twage\t30000\t6500", "2019-02-28\twage\t30000\t6500"},
     {"2019-03-31\twage\t30000.00\t2019-01-01\t15000.00\t55500.00\t0.10\t2520\t1850.00\t0.00\t1850."
      "00\t\t\t\t\t\t",
      "2019-01-31\twage\t30000.00\t2019-01-01\t5000.00\t18500.00\t0.03\t0\t555.00\t0.00\t555.00\t\t\t\t\t\t",
      "2019-02-28\twage\t30000.00\t2019-01-01\t10000.00\t37000.00\t0.10\t2520\t625.00\t0.00\t625."
      "00\t\t\t\t\t\t"}},
    // A month that comes to less than the year's earlier rows: 0, not refunded.
    {"cumulative_never_negative",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-01-31\twage\t30000", "2019-02-28\twage\t1000", "2019-03-31\twage\t30000"},
     {"2019-01-31\twage\t30000.00\t2019-01-01\t5000.00\t25000.00\t0.03\t0\t750.00\t0.00\t750.00\t\t\t\t\t\t",
      "2019-02-28\twage\t1000.00\t2019-01-01\t10000.00\t21000.00\t0.03\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t",
      "2019-03-31\twage\t30000.00\t2019-01-01\t15000.00\t46000.00\t0.10\t2520\t1330.00\t0.00\t1330."
      "00\t\t\t\t\t\t"}},
    // The months employed with the payer count from January, or from the
    // month of a hire row: a June hire paid in arrears.
    {"months_from_january",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-03-15\tbonus\t12000", "2019-05-31\twage\t10000"},
     {"2019-03-15\tbonus\t12000.00\t2019-01-01\t0.00\t12000.00\t0.03\t0\t360.00\t0.00\t360.00\t\t\t\t\t\t",
      "2019-05-31\twage\t10000.00\t2019-01-01\t25000.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t"}},
    {"june_hire_paid_in_arrears",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-06-01\t入职\t\t\t\t\tA", "2019-07-05\twage\t20000\t\t\t\tA", "2019-08-05\twage\t20000\t\t\t\tA"},
     {"2019-06-01\t入职\t\t\t\t\t\t\t\t\t\t\t\t\tA\t\t",
      "2019-07-05\twage\t20000.00\t2019-01-01\t10000.00\t10000.00\t0.03\t0\t300.00\t0.00\t300."
      "00\t\t\t\tA\t\t",
      "2019-08-05\twage\t20000.00\t2019-01-01\t15000.00\t25000.00\t0.03\t0\t450.00\t0.00\t450."
      "00\t\t\t\tA\t\t"}},
    // Each payer's year apart: two payers, 5,000 deducted by each.
    {"payers_apart",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-01-31\twage\t10000\t\t\t\tA", "2019-01-31\twage\t10000\t\t\t\tB"},
     {"2019-01-31\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.03\t0\t150.00\t0.00\t150.00\t\t\t\tA\t\t",
      "2019-01-31\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.03\t0\t150.00\t0.00\t150."
      "00\t\t\t\tB\t\t"}},
    // A January wage paid in February by a payer of the whole year.
    {"january_wage_paid_in_february",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-02-05\twage\t20000"},
     {"2019-02-05\twage\t20000.00\t2019-01-01\t10000.00\t10000.00\t0.03\t0\t300.00\t0.00\t300."
      "00\t\t\t\t\t\t"}},
    // Months from January for a first wage of the year: payments from
    // 2020-07-01 only.
    {"from_january_before_july_2020",
     "国家税务总局公告2020年第13号",
     kFromJanuary,
     {"2020-03-01\thire", "2020-03-10\twage\t20000"},
     {"2020-03-01\thire\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
      "2020-03-10\twage\t20000.00\t2019-01-01\t5000.00\t15000.00\t0.03\t0\t450.00\t0.00\t450."
      "00\t\t\t\t\t\t"}},
    {"from_january_july_2020",
     "国家税务总局公告2020年第13号",
     kFromJanuary,
     {"2020-07-01\t入职", "2020-07-10\twage\t20000"},
     {"2020-07-01\t入职\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
      "2020-07-10\twage\t20000.00\t2019-01-01\t35000.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t"}},
    {"without_from_january_july_2020",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2020-07-01\t入职", "2020-07-10\twage\t20000"},
     {"2020-07-01\t入职\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t",
      "2020-07-10\twage\t20000.00\t2019-01-01\t5000.00\t15000.00\t0.03\t0\t450.00\t0.00\t450."
      "00\t\t\t\t\t\t"}},
    // Bonus / 12 = 3,000: 15 % less 125, once.
    {"bonus_2005_with_wage",
     "国税发〔2005〕9号",
     kPlain,
     {"2005-01-10\twage\t3000", "2005-01-20\t年终奖\t36000"},
     {"2005-01-10\twage\t3000.00\t1994-01-01\t800.00\t2200.00\t0.15\t125\t205.00\t0.00\t205.00\t\t\t\t\t\t",
      "2005-01-20\t年终奖\t36000.00\t2005-01-01\t800.00\t36000.00\t0.15\t125\t5275.00\t0.00\t5275."
      "00\t\t\t\t\t\t"}},
    // The month's wage counts when it is paid after the bonus too.
    {"bonus_2005_before_wage",
     "国税发〔2005〕9号",
     kPlain,
     {"2005-01-05\tBonus\t36000", "2005-01-25\twage\t3000"},
     {"2005-01-05\tBonus\t36000.00\t2005-01-01\t800.00\t36000.00\t0.15\t125\t5275.00\t0.00\t5275."
      "00\t\t\t\t\t\t",
      "2005-01-25\twage\t3000.00\t1994-01-01\t800.00\t2200.00\t0.15\t125\t205.00\t0.00\t205.00\t\t\t\t\t\t"}},
    // No wage that month: the 800 shortfall comes off the bonus first.
    {"bonus_2005_alone",
     "国税发〔2005〕9号",
     kPlain,
     {"2005-01-20\tbonus\t36000"},
     {"2005-01-20\tbonus\t36000.00\t2005-01-01\t800.00\t35200.00\t0.15\t125\t5155.00\t0.00\t5155."
      "00\t\t\t\t\t\t"}},
    // Beijing's example at its local 1,200: a 1,000 wage leaves 200 short.
    {"bonus_with_local_deduction",
     "国税发〔2005〕9号，京地税个〔2005〕100号",
     kPlain,
     {"2005-03-10\twage\t1000\t\t\t1200", "2005-03-10\tbonus\t20000\t\t\t1200"},
     {"2005-03-10\twage\t1000.00\t1994-01-01\t1200.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t",
      "2005-03-10\tbonus\t20000.00\t2005-01-01\t1200.00\t19800.00\t0.10\t25\t1955.00\t0.00\t1955."
      "00\t\t\t\t\t\t"}},
    {"bonus_before_2005_refused",
     "国税发〔2005〕9号",
     kPlain,
     {"2004-12-31\tbonus\t36000", "2004-12-31\twage\t3000"},
     {"! no rule is recorded for a year-end bonus paid on 2004-12-31",
      "2004-12-31\twage\t3000.00\t1994-01-01\t800.00\t2200.00\t0.15\t125\t205.00\t0.00\t205.00\t\t\t\t\t\t"}},
    // Once a year: the second bonus is wage income of its month.
    {"second_bonus_is_wage",
     "国税发〔2005〕9号",
     kPlain,
     {"2006-06-10\tbonus\t12000", "2006-12-10\tbonus\t5000"},
     {"2006-06-10\tbonus\t12000.00\t2006-01-01\t1600.00\t10400.00\t0.10\t25\t1015.00\t0.00\t1015."
      "00\t\t\t\t\t\t",
      "2006-12-10\tbonus\t5000.00\t2006-01-01\t1600.00\t3400.00\t0.15\t125\t385.00\t0.00\t385."
      "00\t\t\t\t\t\t"}},
    // Inferred: the 2011 seven levels and 3,500 for bonuses until 2018-09-30.
    {"bonus_2015_seven_levels",
     "国税发〔2005〕9号，主席令第四十八号",
     kPlain,
     {"2015-01-20\tbonus\t54000\t\t300", "2015-01-20\twage\t5000"},
     {"2015-01-20\tbonus\t54000.00\t2011-09-01\t3500.00\t54000.00\t0.10\t105\t5295.00\t300.00\t4995."
      "00\t\t\t\t\t\t",
      "2015-01-20\twage\t5000.00\t2011-09-01\t3500.00\t1500.00\t0.03\t0\t45.00\t0.00\t45.00\t\t\t\t\t\t"}},
    {"bonus_separate_from_2019",
     "财税〔2018〕164号",
     kPlain,
     {"2019-01-31\tbonus\t36000", "2020-01-31\tbonus\t36000.01"},
     {"2019-01-31\tbonus\t36000.00\t2019-01-01\t0.00\t36000.00\t0.03\t0\t1080.00\t0.00\t1080.00\t\t\t\t\t\t",
      "2020-01-31\tbonus\t36000.01\t2019-01-01\t0.00\t36000.01\t0.10\t210\t3390.00\t0.00\t3390."
      "00\t\t\t\t\t\t"}},
    // Deductions typed on a bonus row count with the wages, not off the bonus.
    {"bonus_separate_2024",
     "财政部 税务总局公告2023年第30号",
     kPlain,
     {"2024-02-01\tbonus\t60000\t1000"},
     {"2024-02-01\tbonus\t60000.00\t2024-01-01\t0.00\t60000.00\t0.10\t210\t5790.00\t0.00\t5790."
      "00\t\t\t\t\t\t"}},
    {"bonus_row_deductions_go_to_the_wage",
     "财税〔2018〕164号；国家税务总局公告2018年第61号",
     kPlain,
     {"2019-01-31\twage\t10000", "2019-01-31\tbonus\t36100\t200"},
     {"2019-01-31\twage\t10000.00\t2019-01-01\t5000.00\t4800.00\t0.03\t0\t144.00\t0.00\t144.00\t\t\t\t\t\t",
      "2019-01-31\tbonus\t36100.00\t2019-01-01\t0.00\t36100.00\t0.10\t210\t3400.00\t0.00\t3400."
      "00\t\t\t\t\t\t"}},
    {"bonus_row_deductions_before_2019",
     "国税发〔2005〕9号",
     kPlain,
     {"2010-01-10\twage\t3000", "2010-01-20\tbonus\t24000\t500"},
     {"2010-01-10\twage\t3000.00\t2008-03-01\t2000.00\t500.00\t0.05\t0\t25.00\t0.00\t25.00\t\t\t\t\t\t",
      "2010-01-20\tbonus\t24000.00\t2008-03-01\t2000.00\t24000.00\t0.10\t25\t2375.00\t0.00\t2375."
      "00\t\t\t\t\t\t"}},
    // The basic deduction typed belongs to the month: two different fail the later row.
    {"two_basic_deductions_in_a_month",
     "京地税个〔2005〕100号",
     kPlain,
     {"2005-03-05\twage\t1000\t\t\t1200", "2005-03-20\twage\t1000\t\t\t1000"},
     {"2005-03-05\twage\t1000.00\t1994-01-01\t1200.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\t\t\t",
      "! basic deduction 1000.00 differs from the 1200.00 of an earlier row of the month"}},
    {"bonus_combined",
     "财税〔2018〕164号",
     kBonusCombined,
     {"2019-01-31\tbonus\t36000"},
     {"2019-01-31\tbonus\t36000.00\t2019-01-01\t5000.00\t31000.00\t0.03\t0\t930.00\t0.00\t930."
      "00\t\t\t\t\t\t"}},
    {"bonus_from_2028_is_wage",
     "财政部 税务总局公告2023年第30号",
     kPlain,
     {"2028-01-15\tbonus\t36000"},
     {"2028-01-15\tbonus\t36000.00\t2019-01-01\t5000.00\t31000.00\t0.03\t0\t930.00\t0.00\t930."
      "00\t\t\t\t\t\t"}},
    // Two months' wages paid in October 2018: one deduction for both.
    {"two_wages_in_one_month",
     "财税〔2018〕98号",
     kPlain,
     {"2018-10-15\twage\t8000", "2018-10-31\twage\t8000"},
     {"2018-10-15\twage\t8000.00\t2018-10-01\t5000.00\t3000.00\t0.03\t0\t90.00\t0.00\t90.00\t\t\t\t\t\t",
      "2018-10-31\twage\t8000.00\t2018-10-01\t5000.00\t11000.00\t0.10\t210\t800.00\t0.00\t800."
      "00\t\t\t\t\t\t"}},
    // The month's later row shows what the month's tax went down by.
    {"month_tax_goes_down",
     "个人所得税法（1993年修正）",
     kPlain,
     {"2008-05-20\twage\t0\t1000", "2008-05-05\twage\t5000"},
     {"2008-05-20\twage\t0.00\t2008-03-01\t2000.00\t2000.00\t0.10\t25\t-150.00\t0.00\t-150.00\t\t\t\t\t\t",
      "2008-05-05\twage\t5000.00\t2008-03-01\t2000.00\t3000.00\t0.15\t125\t325.00\t0.00\t325."
      "00\t\t\t\t\t\t"}},
    {"foreigner_by_period",
     "实施条例（1994）第二十九条；国务院令第600号；财税〔2018〕98号",
     kForeigner,
     {"2005-05-10\twage\t10000", "2010-05-10\twage\t10000", "2015-05-10\twage\t10000",
      "2018-11-10\twage\t10000"},
     {"2005-05-10\twage\t10000.00\t1994-01-01\t4000.00\t6000.00\t0.20\t375\t825.00\t0.00\t825.00\t\t\t\t\t\t",
      "2010-05-10\twage\t10000.00\t2008-03-01\t4800.00\t5200.00\t0.20\t375\t665.00\t0.00\t665.00\t\t\t\t\t\t",
      "2015-05-10\twage\t10000.00\t2011-09-01\t4800.00\t5200.00\t0.20\t555\t485.00\t0.00\t485.00\t\t\t\t\t\t",
      "2018-11-10\twage\t10000.00\t2018-10-01\t5000.00\t5000.00\t0.10\t210\t290.00\t0.00\t290."
      "00\t\t\t\t\t\t"}},
    // Labour remuneration prepaid from 2019 (预扣率表二): 3,000 / 4,000 /
    // 5,000 / 30,000 / 80,000 give 440 / 640 / 800 / 5,200 / 18,600; author's
    // remuneration on 70 % of its taxable amount, royalties at 20 %.
    {"payments_from_2019",
     "国家税务总局公告2018年第61号第八条",
     kPlain,
     {"2019-03-01\tlabour\t3000", "2019-03-02\t劳务报酬\t4000", "2019-03-03\tlabour\t5000",
      "2019-03-04\tlabour\t30000", "2019-03-05\tlabour\t80000", "2019-03-06\t稿酬\t10000",
      "2019-03-07\troyalty\t3000"},
     {"2019-03-01\tlabour\t3000.00\t2019-01-01\t800.00\t2200.00\t0.20\t0\t440.00\t0.00\t440.00\t\t\t\t\t\t",
      "2019-03-02\t劳务报酬\t4000.00\t2019-01-01\t800.00\t3200.00\t0.20\t0\t640.00\t0.00\t640.00\t\t\t\t\t\t",
      "2019-03-03\tlabour\t5000.00\t2019-01-01\t1000.00\t4000.00\t0.20\t0\t800.00\t0.00\t800.00\t\t\t\t\t\t",
      "2019-03-04\tlabour\t30000.00\t2019-01-01\t6000.00\t24000.00\t0.30\t2000\t5200.00\t0.00\t5200."
      "00\t\t\t\t\t\t",
      "2019-03-05\tlabour\t80000.00\t2019-01-01\t16000.00\t64000.00\t0.40\t7000\t18600.00\t0.00\t18600."
      "00\t\t\t\t\t\t",
      "2019-03-06\t稿酬\t10000.00\t2019-01-01\t2000.00\t5600.00\t0.20\t0\t1120.00\t0.00\t1120.00\t\t\t\t\t\t",
      "2019-03-07\troyalty\t3000.00\t2019-01-01\t800.00\t2200.00\t0.20\t0\t440.00\t0.00\t440."
      "00\t\t\t\t\t\t"}},
    // Up to 2018 the final tax of a payment: labour with its surcharge,
    // author's remuneration with its tax reduced by 30 %; the month's wage
    // taxed on its own.
    {"payments_before_2019",
     "个人所得税法（1993年修正）第三条、第六条；实施条例（1994）第十一条",
     kPlain,
     {"2010-05-10\tlabour\t30000", "2010-05-10\tauthor\t10000", "2010-05-10\twage\t3000"},
     {"2010-05-10\tlabour\t30000.00\t1994-01-01\t6000.00\t24000.00\t0.30\t2000\t5200.00\t0.00\t5200."
      "00\t\t\t\t\t\t",
      "2010-05-10\tauthor\t10000.00\t1994-01-01\t2000.00\t8000.00\t0.20\t0\t1120.00\t0.00\t1120."
      "00\t\t\t\t\t\t",
      "2010-05-10\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t\t\t\t\t\t"}},
    // An agent's commissions withheld cumulatively on 60 % of them (财税〔2018〕164号):
    // 12,000 less 5,000 at 3 %, then 24,000 less 10,000.
    {"agent_commissions",
     "财税〔2018〕164号第三条",
     HistoryOptions{.agent = true},
     {"2019-01-20\tlabour\t20000", "2019-02-20\tlabour\t20000"},
     {"2019-01-20\tlabour\t20000.00\t2019-01-01\t5000.00\t7000.00\t0.03\t0\t210.00\t0.00\t210.00\t\t\t\t\t\t",
      "2019-02-20\tlabour\t20000.00\t2019-01-01\t10000.00\t14000.00\t0.03\t0\t210.00\t0.00\t210."
      "00\t\t\t\t\t\t"}},
    // A student's internship pay: cumulatively from 2020-07-01 (公告2020年第13号), per
    // payment before.
    {"intern_pay",
     "国家税务总局公告2020年第13号第二条",
     HistoryOptions{.intern = true},
     {"2020-06-20\tlabour\t3000\t\t\t\tA", "2020-07-20\tlabour\t3000\t\t\t\tB"},
     {"2020-06-20\tlabour\t3000.00\t2019-01-01\t800.00\t2200.00\t0.20\t0\t440.00\t0.00\t440.00\t\t\t\tA\t\t",
      "2020-07-20\tlabour\t3000.00\t2019-01-01\t5000.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\tB\t\t"}},
    // A non-resident from 2019: each month's wages from a payer less 5,000
    // on the monthly converted table, no cumulation; before 2019 a foreigner.
    {"non_resident",
     "个人所得税法（2018年修正）第六条、税率表一附注",
     kNonResident,
     {"2019-01-10\twage\t10000", "2019-01-20\twage\t5000", "2019-02-10\twage\t10000",
      "2019-01-31\tbonus\t36000", "2015-05-10\twage\t10000"},
     {"2019-01-10\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.10\t210\t290.00\t0.00\t290.00\t\t\t\t\t\t",
      "2019-01-20\twage\t5000.00\t2019-01-01\t5000.00\t10000.00\t0.10\t210\t500.00\t0.00\t500.00\t\t\t\t\t\t",
      "2019-02-10\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.10\t210\t290.00\t0.00\t290.00\t\t\t\t\t\t",
      "! a non-resident's bonus (财政部 税务总局公告2019年第35号) is not computed here",
      "2015-05-10\twage\t10000.00\t2011-09-01\t4800.00\t5200.00\t0.20\t555\t485.00\t0.00\t485."
      "00\t\t\t\t\t\t"}},
    // 3 % of 0.50 is 0.015: halfway, away from zero.
    {"tax_half_away_from_zero",
     "国家税务总局公告2018年第61号",
     kPlain,
     {"2019-01-31\twage\t5000.50"},
     {"2019-01-31\twage\t5000.50\t2019-01-01\t5000.00\t0.50\t0.03\t0\t0.02\t0.00\t0.02\t\t\t\t\t\t"}},
    // 23 days at 0.2 % to 2001-04-30, 10 at 0.05 % from 2001-05-01.
    {"late_fee_across_rate_change",
     "税收征收管理法（2001年修订）第三十二条",
     deadlineFeeOn({2001, 5, 10}),
     {"2001-03-10\twage\t2000"},
     {"2001-03-10\twage\t2000.00\t1994-01-01\t800.00\t1200.00\t0.10\t25\t95.00\t0.00\t95.00\t2001-04-"
      "07\t33\t4.85\t\t纳税人\t到期"}},
    {"late_fee_capped",
     "行政强制法第四十五条",
     deadlineFeeOn({2010, 1, 1}, true),
     {"2001-03-10\twage\t2000\t\t94"},
     {"2001-03-10\twage\t2000.00\t1994-01-01\t800.00\t1200.00\t0.10\t25\t95.00\t94.00\t1.00\t2001-04-"
      "07\t3191\t1.00\t\t纳税人\t到期"}},
    {"late_fee_not_capped",
     "税收征收管理法（2001年修订）第三十二条",
     deadlineFeeOn({2010, 1, 1}),
     {"2001-03-10\twage\t2000\t\t94"},
     {"2001-03-10\twage\t2000.00\t1994-01-01\t800.00\t1200.00\t0.10\t25\t95.00\t94.00\t1.00\t2001-04-"
      "07\t3191\t1.63\t\t纳税人\t到期"}},
    // Due by the 7th until July 2011, by the 15th from August 2011 (this
    // tool's reading), in January for a December payment; moved for public
    // holidays (实施细则第一百零九条): 2011-08-07 is a Sunday, the Mid-Autumn
    // days 10-12 September add three, the National Day week seven.
    {"deadlines",
     "主席令第四十八号",
     deadlineFeeOn({2011, 9, 20}),
     {"2011-07-29\twage\t8000", "2011-08-31\twage\t8000", "2011-09-10\twage\t3000"},
     {"2011-07-29\twage\t8000.00\t2008-03-01\t2000.00\t6000.00\t0.20\t375\t825.00\t0.00\t825.00\t2011-08-"
      "08\t43\t17.74\t\t纳税人\t到期",
      "2011-08-31\twage\t8000.00\t2008-03-01\t2000.00\t6000.00\t0.20\t375\t825.00\t0.00\t825.00\t2011-09-"
      "19\t1\t0.41\t\t纳税人\t到期",
      "2011-09-10\twage\t3000.00\t2011-09-01\t3500.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t2011-10-24\t0\t0."
      "00\t\t\t无"}},
    // New Year's three days inside the period: the 18th.
    {"deadline_in_january",
     "个人所得税法（2018年修正）第十四条",
     deadlineFeeOn({2016, 1, 20}),
     {"2015-12-20\twage\t10000"},
     {"2015-12-20\twage\t10000.00\t2011-09-01\t3500.00\t6500.00\t0.20\t555\t745.00\t0.00\t745.00\t2016-01-"
      "18\t2\t0.75\t\t纳税人\t到期"}},
    // Too much withheld: no fee, the days still shown. The 7th, a Saturday,
    // begins the Dragon Boat days: the 10th.
    {"withheld_too_much",
     "税收征收管理法（2001年修订）第三十二条",
     deadlineFeeOn({2008, 7, 1}),
     {"2008-05-10\twage\t5000\t\t400"},
     {"2008-05-10\twage\t5000.00\t2008-03-01\t2000.00\t3000.00\t0.15\t125\t325.00\t400.00\t-75.00\t2008-06-"
      "10\t21\t0.00\t\t\t无"}},
};

class WageHistoryTable : public testing::TestWithParam<HistoryCase> {};

TEST_P(WageHistoryTable, PrintsTheRowsFigures) { EXPECT_EQ(historyLines(GetParam()), GetParam().lines); }

INSTANTIATE_TEST_SUITE_P(Rules, WageHistoryTable, testing::ValuesIn(kHistoryCases), caseName<HistoryCase>);

// Who owes a late fee and from when, and the payers' years from 2019: the
// rows' lines, then the year lines.
struct YearCase {
    HistoryCase history;
    std::vector<std::string> years;
};

void PrintTo(const YearCase& c, std::ostream* os) { PrintTo(c.history, os); }

std::vector<std::string> yearLines(const HistoryCase& c) {
    std::vector<HistoryRow> rows;
    std::vector<std::string> fields;
    for (const std::string& line : c.rows) {
        std::string problem;
        EXPECT_TRUE(splitFields(line, FieldSeparator::Tab, fields, problem));
        rows.push_back(*readHistoryRow(fields).row);
    }
    std::vector<std::string> lines;
    for (const PayerYear& year : wageHistory(rows, c.options).years) lines.push_back(yearLine(year));
    return lines;
}

HistoryOptions settledOn(CalendarDate settle, std::optional<CalendarDate> demand = std::nullopt) {
    return HistoryOptions{.settle = settle, .demand = demand};
}

const YearCase kYearCases[] = {
    // Not withheld: the year's shortfall at the payer's last payment, owed
    // by the taxpayer, no late fee (not 51.38 from the deadline).
    {{"not_withheld_2019_no_fee",
      "国税函〔2004〕1199号；个人所得税法（2018年修正）第十三条",
      settledOn({2020, 12, 31}),
      {"2019-01-10\twage\t10000"},
      {"2019-01-10\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.03\t0\t150.00\t0.00\t150.00\t2019-02-"
       "26\t0\t0.00\t\t纳税人\t无"}},
     {"年度\t2019\t\t\t\t\t\t\t150.00\t0.00\t150.00\t\t\t\t\t\t"}},
    // January short by 150, made good in February: no shortfall, no fee.
    {{"early_short_month_made_good",
      "国家税务总局公告2018年第61号",
      settledOn({2020, 12, 31}),
      {"2019-01-10\twage\t10000", "2019-02-10\twage\t10000\t\t300"},
      {"2019-01-10\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.03\t0\t150.00\t0.00\t150.00\t2019-02-"
       "26\t0\t0.00\t\t\t无",
       "2019-02-10\twage\t10000.00\t2019-01-01\t10000.00\t10000.00\t0.03\t0\t150.00\t300.00\t-150.00\t2019-"
       "03-15\t0\t0.00\t\t\t无"}},
     {"年度\t2019\t\t\t\t\t\t\t300.00\t300.00\t0.00\t\t\t\t\t\t"}},
    // Before 2019 the month is one remittance: 475 withheld on one row makes
    // good the other's.
    {{"month_is_one_remittance",
      "个人所得税法（1993年修正）第九条",
      settledOn({2011, 1, 1}),
      {"2010-05-10\twage\t3000\t\t475", "2010-05-20\twage\t3000"},
      {"2010-05-10\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t475.00\t-400.00\t2010-06-"
       "07\t0\t0.00\t\t\t无",
       "2010-05-20\twage\t3000.00\t2008-03-01\t2000.00\t4000.00\t0.15\t125\t400.00\t0.00\t400.00\t2010-06-"
       "07\t0\t0.00\t\t\t无"}},
     {}},
    // Withheld 1,000 and remitted 20 days after the deadline: the payer's
    // fee, 1,000 x 0.05 % x 20.
    {{"withheld_remitted_late",
      "税收征收管理法（2001年修订）第三十二条",
      settledOn({2011, 1, 1}),
      {"2010-05-10\twage\t8875\t\t1000\t\t\t2010-06-27"},
      {"2010-05-10\twage\t8875.00\t2008-03-01\t2000.00\t6875.00\t0.20\t375\t1000.00\t1000.00\t0.00\t2010-06-"
       "07\t20\t10.00\t\t扣缴义务人\t到期"}},
     {}},
    // Withheld on a September 2011 wage and remitted on 21 October: the
    // deadline of 15 October moved past it by the National Day week, no fee.
    {{"remitted_inside_the_national_day_move",
      "税收征收管理法实施细则第一百零九条；国务院办公厅关于2011年部分节假日安排的通知",
      settledOn({2012, 1, 1}),
      {"2011-09-30\twage\t5000\t\t45\t\t\t2011-10-21"},
      {"2011-09-30\twage\t5000.00\t2011-09-01\t3500.00\t1500.00\t0.03\t0\t45.00\t45.00\t0.00\t2011-10-"
       "24\t0\t0.00\t\t\t无"}},
     {}},
    // Still not remitted: counted to the settle day.
    {{"withheld_unpaid",
      "税收征收管理法（2001年修订）第三十二条",
      settledOn({2010, 6, 27}),
      {"2010-05-10\twage\t8875\t\t1000\t\t\t未缴"},
      {"2010-05-10\twage\t8875.00\t2008-03-01\t2000.00\t6875.00\t0.20\t375\t1000.00\t1000.00\t0.00\t2010-06-"
       "07\t20\t10.00\t\t扣缴义务人\t到期"}},
     {}},
    // The tax office set 2010-12-31 for paying what was not withheld: the
    // taxpayer's fee from the day after, 75 x 0.05 % x 20.
    {{"demand_day",
      "税收征收管理法（2001年修订）第三十二条",
      settledOn({2011, 1, 20}, CalendarDate{2010, 12, 31}),
      {"2010-05-10\twage\t3000"},
      {"2010-05-10\twage\t3000.00\t2008-03-01\t2000.00\t1000.00\t0.10\t25\t75.00\t0.00\t75.00\t2010-06-"
       "07\t20\t0.75\t\t纳税人\t限期"}},
     {}},
    // Before 2001-05-01 the payer owed what it did not withhold.
    {{"payer_owed_before_2001",
      "税收征收管理法（1992）；国税函〔2004〕1199号",
      settledOn({2001, 1, 1}),
      {"2000-05-10\twage\t2000"},
      {"2000-05-10\twage\t2000.00\t1994-01-01\t800.00\t1200.00\t0.10\t25\t95.00\t0.00\t95.00\t2000-06-"
       "07\t0\t0.00\t\t扣缴义务人\t无"}},
     {}},
    // Each payer's year on its own line, after its last row.
    {{"two_payers_years",
      "国家税务总局公告2018年第61号",
      kPlain,
      {"2019-01-31\twage\t10000\t\t100\t\tA", "2019-02-28\twage\t10000\t\t\t\tB",
       "2019-03-31\twage\t10000\t\t\t\tA"},
      {"2019-01-31\twage\t10000.00\t2019-01-01\t5000.00\t5000.00\t0.03\t0\t150.00\t100.00\t50."
       "00\t\t\t\tA\t\t",
       "2019-02-28\twage\t10000.00\t2019-01-01\t10000.00\t0.00\t0.00\t0\t0.00\t0.00\t0.00\t\t\t\tB\t\t",
       "2019-03-31\twage\t10000.00\t2019-01-01\t15000.00\t5000.00\t0.03\t0\t0.00\t0.00\t0.00\t\t\t\tA\t\t"}},
     {"年度\t2019\t\t\t\t\t\t\t0.00\t0.00\t0.00\t\t\t\tB\t\t",
      "年度\t2019\t\t\t\t\t\t\t150.00\t100.00\t50.00\t\t\t\tA\t\t"}},
};

class PayerYearTable : public testing::TestWithParam<YearCase> {};

TEST_P(PayerYearTable, SaysWhoOwesAndTheYears) {
    EXPECT_EQ(historyLines(GetParam().history), GetParam().history.lines);
    EXPECT_EQ(yearLines(GetParam().history), GetParam().years);
}

INSTANTIATE_TEST_SUITE_P(Law, PayerYearTable, testing::ValuesIn(kYearCases),
                         [](const testing::TestParamInfo<YearCase>& info) {
                             return std::string(info.param.history.name);
                         });

// 公告2020年第19号: a payer that withheld on 5,000 every month of 2020 deducts
// 60,000 from January 2021: 5,500 a month owes nothing to October, 15.00 in
// November and 165.00 in December; without the rule 15.00 every month.
TEST(WageHistoryLowIncome, SixtyThousandFromJanuaryAfterALowYear) {
    std::vector<HistoryRow> rows;
    for (int year : {2020, 2021})
        for (int month = 1; month <= 12; ++month)
            rows.push_back({.paid = {year, month, 10},
                            .kind = IncomeKind::Wage,
                            .amount = year == 2020 ? 500000 : 550000,
                            .payer = "A"});
    std::vector<std::string> with, without;
    const HistoryOutcome low = wageHistory(rows, {});
    const HistoryOutcome plain = wageHistory(rows, {.noLowIncomeRule = true});
    for (std::size_t i = 12; i < 24; ++i) {
        with.push_back(moneyText(low.rows[i].figures->due));
        without.push_back(moneyText(plain.rows[i].figures->due));
    }
    EXPECT_EQ(with, (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
                                              "0.00", "0.00", "15.00", "165.00"}));
    EXPECT_EQ(low.rows[12].figures->rule, (CalendarDate{2021, 1, 1}));
    EXPECT_EQ(without, std::vector<std::string>(12, "15.00"));
    // A month missing in 2020: no rule.
    rows.erase(rows.begin() + 5);
    EXPECT_EQ(moneyText(wageHistory(rows, {}).rows[11].figures->due), "15.00");
}

// The column table is looked up by the column's number: every row in place,
// none left blank.
TEST(HistoryColumns, RowsInTheOrderOfTheirColumns) {
    for (std::size_t i = 0; i < kOutputColumns.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(kOutputColumns[i].id), i);
        EXPECT_FALSE(kOutputColumns[i].caption.empty()) << i;
        EXPECT_TRUE(kOutputColumns[i].money != nullptr || kOutputColumns[i].write != nullptr) << i;
    }
}

// A year whose holidays are not recorded: the deadline stands unmoved, and
// the row says so.
TEST(WageHistoryDeadline, UnrecordedHolidaysLeaveTheDeadline) {
    const HistoryRow rows[] = {{.paid = {2001, 3, 10}, .kind = IncomeKind::Wage, .amount = 200000},
                               {.paid = {2011, 9, 30}, .kind = IncomeKind::Wage, .amount = 500000}};
    const HistoryOutcome outcome = wageHistory(rows, {.settle = CalendarDate{2012, 1, 1}});
    EXPECT_EQ(outcome.rows[0].figures->deadline, (CalendarDate{2001, 4, 7}));
    EXPECT_TRUE(outcome.rows[0].figures->deadlineUnmoved);
    EXPECT_FALSE(outcome.rows[1].figures->deadlineUnmoved);
}

// Up to 2018 a month's wages from several payers are one month's income, and
// each row says so; from 2019 each payer's are apart.
TEST(WageHistoryPayers, SeveralPayersInAMonthBefore2019) {
    const HistoryRow rows[] = {
        {.paid = {2010, 5, 10}, .kind = IncomeKind::Wage, .amount = 300000, .withheld = 7500, .payer = "A"},
        {.paid = {2010, 5, 20}, .kind = IncomeKind::Wage, .amount = 300000, .payer = "B"},
        {.paid = {2010, 6, 10}, .kind = IncomeKind::Wage, .amount = 300000, .payer = "A"},
        {.paid = {2019, 5, 10}, .kind = IncomeKind::Wage, .amount = 300000, .payer = "A"},
        {.paid = {2019, 5, 20}, .kind = IncomeKind::Wage, .amount = 300000, .payer = "B"},
    };
    const HistoryOutcome outcome = wageHistory(rows, {});
    std::vector<bool> several;
    for (const HistoryResult& result : outcome.rows) several.push_back(result.figures->severalPayers);
    EXPECT_EQ(several, (std::vector<bool>{true, true, false, false, false}));
    // 6,000 less 2,000 taxed together: 475, of which the first row showed 75.
    EXPECT_EQ(moneyText(outcome.rows[1].figures->due), "400.00");
}

TEST(WageHistoryTotals, SumsDueWithheldDifferenceAndFee) {
    HistoryTotals totals;
    HistoryFigures first;
    first.due = 11500;
    first.withheld = 1000;
    first.difference = 10500;
    first.fee = 485;
    HistoryFigures second;
    second.due = 32500;
    second.withheld = 40000;
    second.difference = -7500;
    totals.add(first);
    totals.add(second);
    EXPECT_EQ(totalsLine(totals, true), "合计\t\t\t\t\t\t\t\t440.00\t410.00\t30.00\t\t\t4.85\t\t\t");
    EXPECT_EQ(totalsLine(totals, false), "合计\t\t\t\t\t\t\t\t440.00\t410.00\t30.00\t\t\t\t\t\t");
}

}  // namespace
}  // namespace vesmira
