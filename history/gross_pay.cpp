#include "history/gross_pay.h"

#include <span>

#include "history/dated_rules.h"
#include "history/messages.h"
#include "history/wage_history.h"

namespace vesmira {

namespace {

// Take-home pay as a function of the taxable amount t: gross = t + offset.
struct TakeHome {
    Fen offset;      // what the gross has before anything is taxable
    Fen deductions;  // what comes off the gross besides the tax

    Fen at(Fen t, const TaxBand& band) const { return t + offset - deductions - bandTax(band, t); }
};

// One payment's smallest gross: what is left of it after its tax grows with
// it (its rate is at most 40 % of 80 %), so the gross is found by halving.
GrossResult paymentGross(const GrossQuery& query) {
    GrossResult result;
    const auto taxOf = [&](Fen gross) -> std::optional<Fen> {
        const HistoryRow row{.paid = query.date, .kind = *query.payment, .amount = gross};
        const HistoryOutcome outcome = wageHistory(std::span(&row, 1), {});
        if (!outcome.rows[0].figures) {
            result.problem = outcome.rows[0].problem;
            return std::nullopt;
        }
        return outcome.rows[0].figures->due;
    };
    Fen low = query.net, high = query.net * 2 + 100;  // the tax takes less than half
    for (std::optional<Fen> tax; (tax = taxOf(high)) && high - *tax < query.net;) high *= 2;
    while (low < high) {
        const Fen middle = low + (high - low) / 2;
        const std::optional<Fen> tax = taxOf(middle);
        if (!tax) return result;
        if (middle - *tax >= query.net)
            high = middle;
        else
            low = middle + 1;
    }
    const std::optional<Fen> tax = taxOf(high);
    if (!tax) return result;
    result.pay = GrossPay{high, *tax, high - *tax};
    return result;
}

}  // namespace

GrossResult grossPay(const GrossQuery& query) {
    GrossResult result;
    if (query.net < 0 || query.deductions < 0) {
        result.problem = messageText(Message::NegativeNetOrDeductions);
        return result;
    }
    if (query.payment) return paymentGross(query);
    const auto* deduction = ruleOn<Deduction>(query.date);
    const auto* table = ruleOn<WageTable>(query.date);
    if (deduction == nullptr || table == nullptr) {
        result.problem = messageText(Message::NoWageRule, {isoDateText(query.date)});
        return result;
    }
    const Fen monthly =
        fenFromYuan(deduction->figures.basic) + (query.foreigner ? fenFromYuan(deduction->figures.extra) : 0);
    std::span<const TaxBand> bands = table->figures.bands;
    int scale = 1;
    Fen allowance = table->figures.cumulative ? monthly * 12 : monthly;
    if (query.bonus) {
        const auto* bonus = ruleOn<BonusRule>(query.date);
        if (bonus == nullptr) {
            result.problem = messageText(Message::NoBonusRule, {isoDateText(query.date)});
            return result;
        }
        if (!bonus->figures.bands.empty()) bands = bonus->figures.bands;
        scale = 12;
        allowance = 0;  // the month's wage takes the basic deduction
    }
    // Deductions come off the wages, never off a bonus: a bonus is taxed whole.
    const TakeHome takeHome{(query.bonus ? 0 : query.deductions) + allowance, query.deductions};

    // Nothing taxable: the take-home pay is the gross less the deductions.
    const Fen untaxed = query.deductions + query.net;
    GrossPay pay;
    if (untaxed <= takeHome.offset) {
        pay = {untaxed, 0, query.net};
    } else {
        // Within a band the take-home pay grows with the gross, but a bonus
        // crossing into the next band may take home less: the first band
        // that reaches the sum holds the smallest gross.
        Fen low = 0;
        for (const TaxBand& band : bands) {
            Fen high = band.upTo == kNoLimit
                           ? low + 4 * (query.net + takeHome.offset + 100) + fenFromYuan(band.quickDeduction)
                           : fenFromYuan(band.upTo) * scale;
            if (takeHome.at(high, band) < query.net) {
                low = high;
                continue;
            }
            // The smallest t in (low, high] that reaches it.
            Fen from = low + 1;
            while (from < high) {
                const Fen middle = from + (high - from) / 2;
                if (takeHome.at(middle, band) >= query.net)
                    high = middle;
                else
                    from = middle + 1;
            }
            const Fen gross = high + takeHome.offset;
            const Fen home = takeHome.at(high, band);
            pay = {gross, gross - query.deductions - home, home};
            break;
        }
    }
    result.pay = pay;
    return result;
}

}  // namespace vesmira
