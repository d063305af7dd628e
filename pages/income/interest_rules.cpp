/*
 * Parses the amount and writes 20 % of it, through taxText, to the result box; an amount that does
 * not parse stops at step 1.
 */
#include "pages/income/interest_rules.h"

#include <optional>

#include "common/number.h"
#include "pages/income/tax_text.h"

namespace vesmira {

Calculation interestCalculation(std::string_view amount) {
    Calculation c;
    const std::optional<double> x = ToNumber(amount);
    if (!x) return c.stopAt(1);
    return c.box(kInterestResultBox, taxText(*x * 0.2));
}

}  // namespace vesmira
