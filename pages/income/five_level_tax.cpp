#include "pages/income/five_level_tax.h"

#include <array>
#include <cmath>

namespace vesmira {

namespace {

// The quick deductions make the table continuous: at every bound both
// neighbouring levels give the same tax.
constexpr std::array<FiveLevelBracket, 5> kLevels{{
    {5000, 0.05, 0},
    {10000, 0.1, 250},
    {30000, 0.2, 1250},
    {50000, 0.3, 4250},
    {INFINITY, 0.35, 6750},
}};

}  // namespace

FiveLevelBracket fiveLevelBracket(double taxable) {
    if (taxable > 0) {
        for (const FiveLevelBracket& level : kLevels)
            if (taxable <= level.upTo) return level;
    }
    return {0, 0, 0};
}

double FiveLevelTax(double taxable) {
    // No level: a plain 0, never the negative zero of a negative amount times 0.
    if (!(taxable > 0)) return 0;
    const FiveLevelBracket level = fiveLevelBracket(taxable);
    return taxable * level.rate - level.quickDeduction;
}

}  // namespace vesmira
