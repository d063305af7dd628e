#pragma once

// The choices the history is computed with, and the switches that set them:
// each once, with its command-line flag, its caption in the window and its
// key in the settings file.

#include <optional>
#include <string_view>

#include "common/dates.h"

namespace vesmira {

struct HistoryOptions {
    bool foreigner = false;      // adds the period's extra deduction
    bool fromJanuary = false;    // from 2020-07: a first wage of the year counts months from January
    bool bonusCombined = false;  // from 2019: the bonus added to the month's wages
    bool capFee = false;         // the late fee at most the tax it is charged on
    // The taxpayer charged from the withholding deadline on tax the payer
    // did not withhold, as some tax offices did (the law charges none).
    bool feeFromDeadline = false;
    bool noLowIncomeRule = false;          // from 2021: no 60,000 from January after a low year
    bool nonResident = false;              // from 2019 monthly per payer; before, as foreigner
    bool agent = false;                    // labour is an agent's or broker's commission, from 2019
    bool intern = false;                   // labour is a student's internship pay, from 2020-07
    std::optional<CalendarDate> settle{};  // the day what was short is paid in
    // The day the tax office set for paying tax not withheld (责令限期缴纳):
    // the taxpayer's late fee on it runs from the day after.
    std::optional<CalendarDate> demand{};
};

// A switch of the history: on or off.
struct HistorySwitch {
    std::string_view flag;         // vesmira-calc history --flag
    std::string_view caption;      // the window's check box
    std::string_view settingsKey;  // in the settings group "history"
    bool HistoryOptions::*option;
};

inline constexpr HistorySwitch kHistorySwitches[] = {
    {"--foreigner", "外籍人员", "foreigner", &HistoryOptions::foreigner},
    {"--from-january", "首次取得工资从1月起减除", "fromJanuary", &HistoryOptions::fromJanuary},
    {"--bonus-combined", "全年一次性奖金并入综合所得", "bonusCombined", &HistoryOptions::bonusCombined},
    {"--cap-fee", "滞纳金不超过少缴税款", "capFee", &HistoryOptions::capFee},
    {"--fee-from-deadline", "未扣缴税款自缴款期限起加收滞纳金", "feeFromDeadline",
     &HistoryOptions::feeFromDeadline},
    {"--no-low-income-rule", "不适用上年6万元以下全年减除", "noLowIncomeRule",
     &HistoryOptions::noLowIncomeRule},
    {"--non-resident", "非居民个人", "nonResident", &HistoryOptions::nonResident},
    {"--agent", "保险营销员、证券经纪人佣金", "agent", &HistoryOptions::agent},
    {"--intern", "学生实习劳务报酬", "intern", &HistoryOptions::intern},
};

}  // namespace vesmira
