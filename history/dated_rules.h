#pragma once

// The rules of the wage tax by payment date, 1994 to today, as one table of
// dated records. Each record holds the figures of one kind of rule for the
// payments made from its first to its last day, and the document they come
// from. Code asks for the record in force on a date and never writes a
// figure of its own; a change of the law is one more record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/dates.h"

namespace vesmira {

enum class RuleKind {
    Deduction,          // the monthly basic deduction and the foreigners' extra deduction
    WageTable,          // the table wages are taxed on, monthly or cumulative
    Bonus,              // the year-end one-off bonus
    LateFee,            // the daily late-payment fee, by the day the tax is late
    Deadline,           // the day of the following month the withheld tax is due
    MonthsFromJanuary,  // a first wage of the year may count its months from January
};

// One band of a progressive table: taxable amounts above the band before and
// up to `upTo` yuan (kNoLimit for the last band).
struct TaxBand {
    std::int64_t upTo;
    int ratePercent;
    std::int64_t quickDeduction;  // yuan
};

inline constexpr std::int64_t kNoLimit = INT64_MAX;

// The last day of a record still in force.
inline constexpr CalendarDate kStillInForce{9999, 12, 31};

struct DatedRule {
    CalendarDate first;
    CalendarDate last;
    RuleKind kind;
    std::int64_t basic = 0;            // Deduction: yuan a month
    std::int64_t extra = 0;            // Deduction: yuan a month for foreigners
    std::span<const TaxBand> bands{};  // WageTable; Bonus when taxed on its own table
    bool cumulative = false;           // WageTable: the year's wages to date on an annual table
    int dailyRateTenThousandths = 0;   // LateFee: of the tax, per day late
    int deadlineDay = 0;               // Deadline: of the month after the payment
    std::string_view document{};
};

// Every record, kinds together, each kind in date order.
std::span<const DatedRule> datedRules();

// The record of `kind` in force on `date`; null when none is recorded.
const DatedRule* ruleOn(RuleKind kind, CalendarDate date);

// Whether `date` lies within the record's first and last day.
bool inForce(const DatedRule& rule, CalendarDate date);

// Dates in order: negative, zero or positive as a is before, on or after b.
constexpr int compareDates(CalendarDate a, CalendarDate b) {
    if (a.year != b.year) return a.year < b.year ? -1 : 1;
    if (a.month != b.month) return a.month < b.month ? -1 : 1;
    if (a.day != b.day) return a.day < b.day ? -1 : 1;
    return 0;
}

// The later of two dates.
constexpr CalendarDate laterDate(CalendarDate a, CalendarDate b) { return compareDates(a, b) < 0 ? b : a; }

// A rate in percent as the history writes it: "0.15".
std::string rateText(int percent);

// The record as `vesmira-calc rules` prints it, TAB-separated: first day,
// last day (empty while in force), kind, figures, document.
std::string ruleLine(const DatedRule& rule);

}  // namespace vesmira
