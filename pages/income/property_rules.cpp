/*
 * Computes the property transfer tax from three box texts, checking each parse and each
 * subtraction before the next one. Every failure stops at step 2, so nothing is written.
 */
#include "pages/income/property_rules.h"

#include <cmath>
#include <optional>

#include "common/number.h"
#include "pages/income/tax_text.h"

namespace vesmira {

Calculation propertyCalculation(std::string_view income, std::string_view value, std::string_view expenses) {
    Calculation c;
    const std::optional<double> received = ToNumber(income);
    if (!received) return c.stopAt(2);
    const std::optional<double> original = ToNumber(value);
    if (!original) return c.stopAt(2);
    const double gain = *received - *original;
    // Two finite numbers can still subtract to infinity: 1e308 less -1e308 overflows and is caught
    // here.
    if (!std::isfinite(gain)) return c.stopAt(2);
    const std::optional<double> spent = ToNumber(expenses);
    if (!spent) return c.stopAt(2);
    const double taxable = gain - *spent;
    if (!std::isfinite(taxable)) return c.stopAt(2);
    return c.box(kPropertyResultBox, taxText(taxable * 0.2));
}

}  // namespace vesmira
