#pragma once

// Annual tax on the production and operation income of an individual
// industrial and commercial household: the income less costs, expenses and
// losses, taxed by the five-level table.

#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the business page, by their index in Textsd1.
inline constexpr int kBusinessIncomeBox = 0;
inline constexpr int kBusinessCostsBox = 1;
inline constexpr int kBusinessExpensesBox = 2;
inline constexpr int kBusinessLossesBox = 3;
inline constexpr int kBusinessResultBox = 4;

// Cmdjs1 as data: the tax into the result box. Every text must be a whole
// number text; one that is not, or a difference beyond the range of a double,
// stops it at step 2 before any write.
Calculation businessCalculation(std::string_view income, std::string_view costs, std::string_view expenses,
                                std::string_view losses);

}  // namespace vesmira
