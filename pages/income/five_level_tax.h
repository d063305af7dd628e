#pragma once

// The five-level progressive table of the annual business and contract
// taxes: 5 % to 35 % with the quick deduction of each level.

namespace vesmira {

struct FiveLevelBracket {
    double upTo;  // upper bound, included; the level above starts just past it
    double rate;
    double quickDeduction;
};

// The level of a taxable amount; zero and below fall in no level and pay
// nothing (a rate and quick deduction of 0).
FiveLevelBracket fiveLevelBracket(double taxable);

// The tax before rounding: the amount times its level's rate, less the level's
// quick deduction; 0 for an amount of 0 or below.
double FiveLevelTax(double taxable);

}  // namespace vesmira
