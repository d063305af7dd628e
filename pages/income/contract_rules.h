#pragma once

// Annual tax on income from the contracted or leased operation of an
// enterprise or institution: the income less the monthly deduction times the
// months, taxed by the five-level table.

#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the contract page, by their index in Textsd2.
inline constexpr int kContractIncomeBox = 0;
inline constexpr int kContractDeductionBox = 1;  // per month
inline constexpr int kContractMonthsBox = 2;
inline constexpr int kContractResultBox = 3;

// What the deduction and months boxes hold when the window opens. They are the
// page's own and have no link to the wages page's deduction.
inline constexpr std::string_view kContractDeductionPerMonth = "2800";
inline constexpr std::string_view kContractMonths = "12";

// Cmdjs2 as data: the tax into the result box. The deduction and the months
// are taken as typed, fractions, zero and negative values included. A text
// that is no number, or a product or difference beyond the range of a
// double, stops it at step 2 before any write.
Calculation contractCalculation(std::string_view income, std::string_view deductionPerMonth,
                                std::string_view months);

}  // namespace vesmira
