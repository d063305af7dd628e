/*
 * Turns the contract page's three texts into the calculation Cmdjs2 applies: the income less the
 * per-month deduction times the months, taxed by the five-level table.
 */
#include "pages/income/contract_rules.h"

#include <cmath>
#include <optional>

#include "common/number.h"
#include "pages/income/five_level_tax.h"
#include "pages/income/tax_text.h"

namespace vesmira {

Calculation contractCalculation(std::string_view income, std::string_view deductionPerMonth,
                                std::string_view months) {
    Calculation c;
    const std::optional<double> total = ToNumber(income);
    // The texts are read in order, and the first that is no number stops at step 2 with no writes.
    if (!total) return c.stopAt(2);
    const std::optional<double> perMonth = ToNumber(deductionPerMonth);
    if (!perMonth) return c.stopAt(2);
    const std::optional<double> count = ToNumber(months);
    if (!count) return c.stopAt(2);
    const double deduction = *perMonth * *count;
    const double taxable = *total - deduction;
    // A product such as 1e300 × 1e300 is infinite, and it makes the difference infinite too, so
    // these checks catch it.
    if (!std::isfinite(deduction) || !std::isfinite(taxable)) return c.stopAt(2);
    return c.box(kContractResultBox, taxText(FiveLevelTax(taxable)));
}

}  // namespace vesmira
