#include "pages/other/late_fee_rules.h"

#include <cmath>
#include <optional>

#include "common/number.h"

namespace vesmira {

namespace {

// A product or sum beyond the range of a double is an overflow, as in the
// arithmetic of the rules the page follows; it ends the calculation.
// Step 3: the fee, each product formed as (tax × days) × rate. Empty on an overflow.
std::optional<double> fee(double tax, std::int64_t d0, std::int64_t d1, std::int64_t d2) {
    auto charge = [tax](std::int64_t days, double rate) -> std::optional<double> {
        const auto taxDays = finite(tax * static_cast<double>(days));
        if (!taxDays) return std::nullopt;
        return finite(*taxDays * rate);
    };
    if (d0 < d2 && d1 < d2) return charge(d1 - d0, kHigherDailyRate);
    if (d0 < d2) {
        const auto before = charge(d2 - d0, kHigherDailyRate);
        const auto after = charge(d1 - d2, kLowerDailyRate);
        if (!before || !after) return std::nullopt;
        return finite(*before + *after);
    }
    return charge(d1 - d0, kLowerDailyRate);
}

}  // namespace

Calculation lateFeeCalculation(std::string_view taxText, std::int64_t dueDay, std::int64_t paidDay,
                               std::int64_t rateChangeDay) {
    Calculation c;
    c.write(Target::CalcDate, {}, dueDay, 0);
    c.write(Target::CalcDate, {}, paidDay, 1);
    c.box(kLateFeeDaysBox, NumToText(static_cast<double>(paidDay - dueDay)));

    // The tax is read strictly only when there is a fee to charge.
    std::string feeText = "0";
    if (paidDay >= dueDay) {
        const std::optional<double> tax = ToNumber(taxText);
        if (!tax) return c.stopAt(3);
        const std::optional<double> charged = fee(*tax, dueDay, paidDay, rateChangeDay);
        if (!charged) return c.stopAt(3);
        feeText = NumToText(*charged);
    }
    c.box(kLateFeeFeeBox, feeText);

    // The fee is rounded from the text just shown, not from the product.
    const std::optional<double> shownFee = ValNum(feeText);
    if (!shownFee) return c.stopAt(4);
    feeText = NumToText(RoundHalfEven(*shownFee, 2));
    c.box(kLateFeeFeeBox, feeText);

    const std::optional<double> tax = ValNum(taxText);
    const std::optional<double> roundedFee = ValNum(feeText);
    if (!tax || !roundedFee) return c.stopAt(5);
    const std::optional<double> total = finite(*tax + *roundedFee);
    if (!total) return c.stopAt(5);
    c.box(kLateFeeTotalBox, NumToText(RoundHalfEven(*total, 2)));
    return c;
}

Calculation lateFeeCalculation(std::string_view taxText, std::int64_t dueDay, std::int64_t paidDay) {
    static const std::int64_t rateChangeDay = *dayNumber(kRateChangeDate);
    return lateFeeCalculation(taxText, dueDay, paidDay, rateChangeDay);
}

}  // namespace vesmira
