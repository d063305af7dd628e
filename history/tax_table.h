#pragma once

// Progressive tax tables: bands of taxable income, each with its rate and
// quick deduction, and the tax they give.

#include <cstdint>
#include <span>
#include <string>

#include "history/money.h"

namespace vesmira {

// One band of a progressive table: taxable amounts above the band before and
// up to `upTo` yuan (kNoLimit for the last band).
struct TaxBand {
    std::int64_t upTo;
    int ratePercent;
    std::int64_t quickDeduction;  // yuan
};

inline constexpr std::int64_t kNoLimit = INT64_MAX;

// The tax of `taxable` fen in `band`: taxable × rate − quick deduction, to the
// fen, halfway away from zero.
Fen bandTax(const TaxBand& band, Fen taxable);

// The band `taxable` fen falls in, picked by taxable / `scale` (12 for a
// year-end bonus spread over the year's months); null when nothing is taxable.
const TaxBand* bandOf(std::span<const TaxBand> bands, Fen taxable, int scale = 1);

// A rate in percent as the history writes it: "0.15".
std::string rateText(int percent);

// The bands as `vesmira-calc rules` prints them: "500:0.05:0 ... above:0.45:15375".
std::string bandsText(std::span<const TaxBand> bands);

}  // namespace vesmira
