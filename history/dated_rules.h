#pragma once

// The rules of the wage tax by payment date, 1994 to today. Each kind of rule
// has its own table of dated records: the figures in force for the payments
// made from a record's first to its last day, and the document they come
// from. Code asks for the record in force on a date and never writes a
// figure of its own; a change of the law is one more record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "history/tax_table.h"

namespace vesmira {

// The last day of a record still in force.
inline constexpr CalendarDate kStillInForce{9999, 12, 31};

// The figures of one kind of rule for the payments of a period.
template <class Figures>
struct Dated {
    CalendarDate first;
    CalendarDate last;
    Figures figures;
    std::string_view document;

    bool inForceOn(CalendarDate date) const { return first <= date && date <= last; }
};

// The monthly basic deduction and the foreigners' extra deduction, in yuan.
struct Deduction {
    static constexpr std::string_view kName = "deduction";
    std::int64_t basic;
    std::int64_t extra;
};

// The table wages are taxed on: monthly, or the year's wages to date on an
// annual table.
struct WageTable {
    static constexpr std::string_view kName = "wage-table";
    std::span<const TaxBand> bands;
    bool cumulative;
};

// The year-end one-off bonus: bonus / 12 picks the band of its own table, or
// of the wage table in force when it has none.
struct BonusRule {
    static constexpr std::string_view kName = "bonus";
    std::span<const TaxBand> bands;
};

// The late-payment fee per day, by the day the tax is late.
struct LateFeeRate {
    static constexpr std::string_view kName = "late-fee";
    int tenThousandthsPerDay;
};

// The day of the following month by which withheld tax is due.
struct Deadline {
    static constexpr std::string_view kName = "deadline";
    int day;
};

// A first wage of the year may count its months from January.
struct MonthsFromJanuary {
    static constexpr std::string_view kName = "months-from-january";
};

// Where the same payer withheld on wages in every month of the previous year
// and those wages came to at most `yearly` yuan, the cumulative deduction
// with that payer is `yearly` from January.
struct LowIncomeDeduction {
    static constexpr std::string_view kName = "low-income";
    std::int64_t yearly;
};

// A non-resident's wages: each month's, less the monthly deduction, on the
// monthly converted table, per payer, without cumulation.
struct NonResidentTable {
    static constexpr std::string_view kName = "non-resident";
    std::span<const TaxBand> bands;
};

// Labour remuneration, author's remuneration and royalties, one payment at a
// time: a payment up to `fixedUpTo` yuan less `fixed`, a larger one less
// `percent` % of itself; labour on `labourBands` (up to 2018 the final tax
// with its surcharge levels, from 2019 the prepayment table), the others at
// `ratePercent`; author's remuneration reduced to `authorPercent` % of its
// tax (up to 2018) or of its taxable amount (from 2019).
struct PaymentRule {
    static constexpr std::string_view kName = "payment";
    std::int64_t fixedUpTo;
    std::int64_t fixed;
    int percent;
    std::span<const TaxBand> labourBands;
    int ratePercent;
    int authorPercent;
    bool authorOnTax;
};

// Labour remuneration withheld cumulatively, as wages are (5,000 for each
// month with the payer, the annual table), on `incomePercent` % of it: an
// insurance agent's or securities broker's commissions (less 20 % and 25 %
// of the rest for business costs), a full-time student's internship pay.
struct AgentCommission {
    static constexpr std::string_view kName = "agent-commission";
    int incomePercent;
};

struct InternLabour {
    static constexpr std::string_view kName = "intern-labour";
    int incomePercent;
};

// Who owes tax the payer should have withheld but did not (应扣未扣): the
// payer itself, or the taxpayer (the payer then fined, not charged a fee).
// No late fee is charged on it either way.
struct UnwithheldTax {
    static constexpr std::string_view kName = "unwithheld";
    bool payerOwes;
};

// Each kind's records in date order, without gaps or overlaps.
template <class Figures>
std::span<const Dated<Figures>> datedTable();
template <>
std::span<const Dated<Deduction>> datedTable();
template <>
std::span<const Dated<WageTable>> datedTable();
template <>
std::span<const Dated<BonusRule>> datedTable();
template <>
std::span<const Dated<LateFeeRate>> datedTable();
template <>
std::span<const Dated<Deadline>> datedTable();
template <>
std::span<const Dated<MonthsFromJanuary>> datedTable();
template <>
std::span<const Dated<LowIncomeDeduction>> datedTable();
template <>
std::span<const Dated<UnwithheldTax>> datedTable();
template <>
std::span<const Dated<NonResidentTable>> datedTable();
template <>
std::span<const Dated<PaymentRule>> datedTable();
template <>
std::span<const Dated<AgentCommission>> datedTable();
template <>
std::span<const Dated<InternLabour>> datedTable();

// The record of a kind in force on `date`; null when none is recorded.
template <class Figures>
const Dated<Figures>* ruleOn(CalendarDate date) {
    for (const Dated<Figures>& rule : datedTable<Figures>())
        if (rule.inForceOn(date)) return &rule;
    return nullptr;
}

// A record's figures as `vesmira-calc rules` prints them.
std::string figuresText(const Deduction& figures);
std::string figuresText(const WageTable& figures);
std::string figuresText(const BonusRule& figures);
std::string figuresText(const LateFeeRate& figures);
std::string figuresText(const Deadline& figures);
std::string figuresText(const MonthsFromJanuary& figures);
std::string figuresText(const LowIncomeDeduction& figures);
std::string figuresText(const UnwithheldTax& figures);
std::string figuresText(const NonResidentTable& figures);
std::string figuresText(const PaymentRule& figures);
std::string figuresText(const AgentCommission& figures);
std::string figuresText(const InternLabour& figures);

// A record as `vesmira-calc rules` prints it, TAB-separated: first day, last
// day (empty while in force), kind, figures, document.
template <class Figures>
std::string ruleLine(const Dated<Figures>& rule) {
    std::string line = isoDateText(rule.first) + '\t';
    if (rule.last != kStillInForce) line += isoDateText(rule.last);
    line += '\t';
    line += Figures::kName;
    line += '\t' + figuresText(rule.figures) + '\t';
    line += rule.document;
    return line;
}

// The lines of every record, kind after kind, each kind in date order; with
// `date`, only the records in force on it.
std::vector<std::string> ruleLines(std::optional<CalendarDate> date = std::nullopt);

}  // namespace vesmira
