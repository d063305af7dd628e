#pragma once

// Tax on one payment of labour remuneration, author's remuneration,
// royalties or property lease: 20 % after an allowance of 800 below 4000 and
// of a fifth from 4000 on; high labour remuneration pays a surcharge, author's
// remuneration a reduction of 30 %.

#include <string_view>

#include "common/calculation.h"

namespace vesmira {

// The kind of income, as the page's option buttons pick it.
enum class LabourKind {
    Labour,   // 劳务报酬所得: the surcharge levels apply
    Author,   // 稿酬所得: the tax is reduced by 30 %
    Royalty,  // 特许权使用费所得，财产租赁所得: neither
};

// The boxes of the labour page, by their index in Textsd3.
inline constexpr int kLabourIncomeBox = 0;
inline constexpr int kLabourResultBox = 1;

// Cmdjs3 as data: the tax into the result box. An amount that is no number
// stops it at step 1 before any write.
Calculation labourCalculation(std::string_view amount, LabourKind kind);

}  // namespace vesmira
