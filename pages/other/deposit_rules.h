#pragma once

// Interest on a demand deposit: principal × days × annual rate over a
// 360-day year, less the 5 % interest tax taken from the interest as shown.

#include <cstdint>
#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the page, by their index in Textsd8.
inline constexpr int kDepositPrincipalBox = 0;  // (input)
inline constexpr int kDepositDaysBox = 1;       // days on deposit
inline constexpr int kDepositRateBox = 2;       // annual rate as a fraction (input)
inline constexpr int kDepositInterestBox = 3;
inline constexpr int kDepositTaxBox = 4;    // interest tax
inline constexpr int kDepositTotalBox = 5;  // principal plus interest less tax

inline constexpr char kDefaultDepositRate[] = "0.0072";
inline constexpr double kInterestYearDays = 360;
inline constexpr double kInterestTaxRate = 0.05;

// The message shown instead of a calculation while the withdrawal date lies
// before the deposit date.
inline constexpr char kReversedDatesText[] = "  存取款日期输入错误，请重输!     ";

// cmdjs8 from the principal and rate boxes' texts and the dates as day
// numbers. A withdrawal before the deposit stops at once (step 1, reversed
// dates) without a write. Otherwise, in order: both dates into calcDates, the
// days, then interest, tax and total as money texts, each read back from the
// texts already shown. Principal and rate count as their leading number (0
// when there is none); a figure beyond a double stops at its step.
Calculation depositCalculation(std::string_view principalText, std::int64_t depositDay,
                               std::int64_t withdrawalDay, std::string_view rateText);

}  // namespace vesmira
