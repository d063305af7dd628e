#pragma once

// Tax on interest, dividends and bonuses, incidental and other income: a flat
// 20 % of the amount, with no allowance.

#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The boxes of the interest page, by their index in Textsd5.
inline constexpr int kInterestAmountBox = 0;
inline constexpr int kInterestResultBox = 1;

// Cmdjs5 as data: the tax into the result box; a negative amount gives a
// negative tax. An amount that is no number stops it at step 1 before any
// write.
Calculation interestCalculation(std::string_view amount);

}  // namespace vesmira
