/*
 * Computes a demand deposit step by step into a Calculation. Each figure is written as text and
 * then read back, so later steps use the rounded figures the user sees. Each step that cannot go
 * on ends the calculation at its step number, and earlier writes stay.
 */
#include "pages/other/deposit_rules.h"

#include <cmath>
#include <optional>
#include <string>

#include "common/number.h"

namespace vesmira {

Calculation depositCalculation(std::string_view principalText, std::int64_t depositDay,
                               std::int64_t withdrawalDay, std::string_view rateText) {
    Calculation c;
    // Checked before any write, so reversed dates leave calcDates and every box unchanged.
    if (withdrawalDay < depositDay) return c.stopAt(1, StopReason::ReversedDates);
    c.write(Target::CalcDate, {}, depositDay, 0);
    c.write(Target::CalcDate, {}, withdrawalDay, 1);
    const std::string daysText = NumToText(static_cast<double>(withdrawalDay - depositDay));
    c.box(kDepositDaysBox, daysText);

    // Interest: ((days × principal) × rate) ÷ 360, in this order.
    const std::optional<double> principal = ValNum(principalText);
    const std::optional<double> days = ValNum(daysText);
    const std::optional<double> rate = ValNum(rateText);
    // Step 4 is the interest. The days box has already been written and stays.
    if (!principal || !days || !rate) return c.stopAt(4);
    const std::optional<double> daysPrincipal = finite(*days * *principal);
    if (!daysPrincipal) return c.stopAt(4);
    const std::optional<double> yearly = finite(*daysPrincipal * *rate);
    if (!yearly) return c.stopAt(4);
    // Worked example: principal 10000, 90 days, rate 0.0072. 90×10000 = 900000, then ×0.0072 =
    // 6480, then ÷360 = 18.
    const std::string interestText = FormatMoney(*yearly / kInterestYearDays);
    c.box(kDepositInterestBox, interestText);

    // The tax is taken from the interest as shown, already in cents.
    const std::optional<double> interest = ValNum(interestText);
    if (!interest) return c.stopAt(5);
    const std::string taxText = FormatMoney(*interest * kInterestTaxRate);
    c.box(kDepositTaxBox, taxText);

    const std::optional<double> tax = ValNum(taxText);
    if (!tax) return c.stopAt(6);
    // The interest is added to the principal before the tax is subtracted. From 18 interest and
    // 0.9 tax, the total is 10018 − 0.9 = 10017.1.
    const std::optional<double> withInterest = finite(*interest + *principal);
    if (!withInterest) return c.stopAt(6);
    const std::optional<double> total = finite(*withInterest - *tax);
    if (!total) return c.stopAt(6);
    c.box(kDepositTotalBox, FormatMoney(*total));
    return c;
}

}  // namespace vesmira
