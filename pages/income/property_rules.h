#pragma once

// Tax on income from the transfer of property: 20 % of the income less the
// property's acquisition value and the reasonable expenses.

#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the property transfer page, by their index in Textsd4.
inline constexpr int kPropertyIncomeBox = 0;
inline constexpr int kPropertyValueBox = 1;
inline constexpr int kPropertyExpensesBox = 2;
inline constexpr int kPropertyResultBox = 3;

// Cmdjs4 as data: the tax into the result box. There is no floor at zero: a
// value and expenses above the income give a negative tax. A text that is no
// number, or a difference beyond the range of a double, stops it at step 2
// before any write.
Calculation propertyCalculation(std::string_view income, std::string_view value, std::string_view expenses);

}  // namespace vesmira
