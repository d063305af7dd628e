#include "pages/income/business_rules.h"

#include <cmath>
#include <optional>

#include "common/number.h"
#include "pages/income/five_level_tax.h"
#include "pages/income/tax_text.h"

namespace vesmira {

namespace {

// ((income - costs) - expenses) - losses, each text read as it enters the
// arithmetic; empty when a text is no number or a difference overflows.
std::optional<double> taxableAmount(std::string_view income, std::string_view costs,
                                    std::string_view expenses, std::string_view losses) {
    std::optional<double> amount = ToNumber(income);
    for (std::string_view deduction : {costs, expenses, losses}) {
        if (!amount) return std::nullopt;
        const std::optional<double> subtracted = ToNumber(deduction);
        if (!subtracted) return std::nullopt;
        amount = *amount - *subtracted;
        if (!std::isfinite(*amount)) return std::nullopt;
    }
    return amount;
}

}  // namespace

Calculation businessCalculation(std::string_view income, std::string_view costs, std::string_view expenses,
                                std::string_view losses) {
    Calculation c;
    const std::optional<double> taxable = taxableAmount(income, costs, expenses, losses);
    if (!taxable) return c.stopAt(2);
    return c.box(kBusinessResultBox, taxText(FiveLevelTax(*taxable)));
}

}  // namespace vesmira
