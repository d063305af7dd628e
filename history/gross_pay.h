#pragma once

// From take-home pay back to the gross: the smallest gross, to the fen,
// whose take-home pay (gross less deductions less tax) reaches a given sum
// under the rules in force on a date.

#include <optional>
#include <string>

#include "common/dates.h"
#include "history/history_record.h"
#include "history/money.h"

namespace vesmira {

struct GrossQuery {
    Fen net = 0;  // the take-home pay wanted
    CalendarDate date{};
    bool foreigner = false;  // with the period's extra deduction
    Fen deductions = 0;      // social insurance and housing fund (for a year from 2019)
    bool bonus = false;      // a year-end bonus, the month's wage at least the basic deduction
    // One payment of labour remuneration, author's remuneration or royalties:
    // its tax up to 2018, its prepayment from 2019.
    std::optional<IncomeKind> payment{};
};

struct GrossPay {
    Fen gross = 0;
    Fen tax = 0;
    Fen takeHome = 0;
};

struct GrossResult {
    std::optional<GrossPay> pay;
    std::string problem;
};

// A month's wage up to 2018; from 2019 a year's wages on the annual table
// with twelve months' basic deduction; with `bonus` a year-end bonus, which
// has no rule of its own before 2005 and from 2028; with `payment` one
// payment of that kind.
GrossResult grossPay(const GrossQuery& query);

}  // namespace vesmira
