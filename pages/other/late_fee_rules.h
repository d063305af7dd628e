#pragma once

// The late-payment fee on overdue tax. The daily rate fell on 2001-05-01 from
// 2 per mille to 0.5 per mille of the tax; a period across that date is split,
// the date itself being the last day at the old rate.

#include <cstdint>
#include <string_view>

#include "common/calculation.h"
#include "common/dates.h"

namespace vesmira {

// The boxes of the page, by their index in Textsd6.
inline constexpr int kLateFeeTaxBox = 0;  // tax due (input)
inline constexpr int kLateFeeDaysBox = 1;
inline constexpr int kLateFeeFeeBox = 2;
inline constexpr int kLateFeeTotalBox = 3;  // tax plus fee

inline constexpr double kHigherDailyRate = 0.002;  // up to the rate change
inline constexpr double kLowerDailyRate = 0.0005;  // after it

// The day the daily rate changed (税收征收管理法 of 2001, art. 32).
inline constexpr CalendarDate kRateChangeDate{2001, 5, 1};

// Cmdjs6 from the tax box's text and the dates as day numbers: the due date,
// the payment date and the rate-change date. Writes, in order: both dates into
// calcDates, the days late, the fee (as its text, then rounded to cents from
// that text), the total. A tax text that is not wholly a number, when the fee
// needs it, stops at the fee (step 3) with the days already written; an
// overflow stops at the step where it happens. A payment date before the due
// date never reads the tax strictly: fee 0.
Calculation lateFeeCalculation(std::string_view taxText, std::int64_t dueDay, std::int64_t paidDay,
                               std::int64_t rateChangeDay);
// The same with the rate change of kRateChangeDate, as the page and the
// command-line tool compute it.
Calculation lateFeeCalculation(std::string_view taxText, std::int64_t dueDay, std::int64_t paidDay);

}  // namespace vesmira
