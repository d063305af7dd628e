#pragma once

// The choices the history is computed with, and the switches that set them:
// each once, with its command-line flag, its caption in the window and its
// key in the settings file.

#include <optional>
#include <string_view>

#include "common/dates.h"

namespace vesmira {

struct HistoryOptions {
    bool foreigner = false;                // adds the period's extra deduction
    bool fromJanuary = false;              // from 2020: months counted from January
    bool bonusCombined = false;            // from 2019: the bonus added to the month's wages
    bool capFee = false;                   // the late fee at most the difference
    std::optional<CalendarDate> settle{};  // the day what was short is paid in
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
};

}  // namespace vesmira
