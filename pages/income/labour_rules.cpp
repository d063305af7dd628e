#include "pages/income/labour_rules.h"

#include <optional>

#include "common/number.h"
#include "pages/income/tax_text.h"

namespace vesmira {

namespace {

// The tax before the author's reduction. The products are formed in the
// order the law states them: the amount less its fifth, then the rate, then
// the quick deduction.
double taxBeforeReduction(double amount, LabourKind kind) {
    if (amount >= 800 && amount < 4000) return (amount - 800) * 0.2;
    if (amount >= 4000) {
        const double taxable = amount * 0.8;
        // Only labour remuneration pays the surcharge: 30 % from 20000 of
        // taxable amount, 40 % from 50000, with their quick deductions.
        if (kind != LabourKind::Labour || taxable < 20000) return taxable * 0.2;
        if (taxable < 50000) return taxable * 0.3 - 2000;
        return taxable * 0.4 - 7000;
    }
    return 0;
}

}  // namespace

Calculation labourCalculation(std::string_view amount, LabourKind kind) {
    Calculation c;
    const std::optional<double> x = ToNumber(amount);
    if (!x) return c.stopAt(1);
    double tax = taxBeforeReduction(*x, kind);
    // The 30 % reduction of author's remuneration comes last, on every branch.
    if (kind == LabourKind::Author) tax = tax * 0.7;
    return c.box(kLabourResultBox, taxText(tax));
}

}  // namespace vesmira
