#pragma once

// The annual reconciliation of comprehensive income (综合所得年度汇算), tax
// years from 2019: a year's wages, labour remuneration, author's
// remuneration and royalties added up as income amounts, 60,000 and the
// year's deductions taken off, taxed on the annual table and set against
// what was withheld or prepaid; a refund or a payable, whether the taxpayer
// must reconcile, may skip it, and the late fee on a payable left unpaid.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/dates.h"
#include "history/dated_rules.h"
#include "history/history_options.h"
#include "history/history_record.h"
#include "history/money.h"
#include "history/tax_table.h"

namespace vesmira {

// A tax year's comprehensive income: the part of each kind counted (the
// income amount, 收入额) and the yearly deduction; it is taxed on the annual
// table the wages are withheld on. Dated by the tax year's first day.
struct ComprehensiveIncome {
    static constexpr std::string_view kName = "comprehensive";
    int paymentPercent;  // of labour remuneration, author's remuneration and royalties
    int authorPercent;   // of author's remuneration, after paymentPercent
    std::int64_t yearlyDeduction;
};

// Who may skip the reconciliation of a payable (免于办理): a year's income up
// to `incomeUpTo` yuan, or a payable up to `payableUpTo`, unless a payer
// failed to withhold as the law required. Dated by the tax year.
struct ReconciliationExemption {
    static constexpr std::string_view kName = "exemption";
    std::int64_t incomeUpTo;
    std::int64_t payableUpTo;
};

// The special additional deductions (专项附加扣除) and the other deductions
// the law allows, by tax year, in yuan a month unless said; 0 where the year
// has no such deduction.
struct AdditionalDeductions {
    static constexpr std::string_view kName = "additional-deductions";
    std::int64_t children;        // per child
    std::int64_t infants;         // per child under three
    std::int64_t elderlyOnly;     // an only child's support of parents
    std::int64_t elderlySibling;  // the most a child with siblings takes of it
    std::int64_t housingLoan;     // interest on a first home
    std::int64_t rent[3];         // by city tier 1, 2, 3
    std::int64_t degree;          // continuing education towards a degree
    std::int64_t certificate;     // once, in the year a certificate is obtained
    std::int64_t illnessAbove;    // a year's own medical costs above this
    std::int64_t illnessUpTo;     // deducted up to this a year
    std::int64_t pensionYearly;   // personal pension
    std::int64_t healthYearly;    // tax-favoured health insurance
    int donationPercent;          // of taxable income before donations
};

template <>
std::span<const Dated<AdditionalDeductions>> datedTable();
template <>
std::span<const Dated<ComprehensiveIncome>> datedTable();
template <>
std::span<const Dated<ReconciliationExemption>> datedTable();

std::string figuresText(const AdditionalDeductions& figures);
std::string figuresText(const ComprehensiveIncome& figures);
std::string figuresText(const ReconciliationExemption& figures);

// How a year-end bonus the history taxes separately is reconciled: kept
// outside comprehensive income with its own tax, added to it, or whichever
// gives the lower tax (the separate way on a tie).
enum class BonusChoice { Separate, Combined, Best };

// A deduction claimed at the reconciliation, as `--deduct ITEM=VALUE` gives
// it: children=N[@SHARE], infants=N[@SHARE], elderly=only|MONTHLY,
// loan[=SHARE], rent=TIER, education=MONTHS|certificate, illness=AMOUNT,
// pension=AMOUNT, health=AMOUNT, donation=AMOUNT (SHARE a percent: 100 or 50).
enum class DeductionItem {
    Children,
    Infants,
    Elderly,
    Loan,
    Rent,
    Degree,
    Certificate,
    Illness,
    Pension,
    Health,
    Donation
};

struct DeductionClaim {
    DeductionItem item;
    int count = 0;      // children, infants, the rent's city tier, months of degree study
    int share = 100;    // of children, infants or the loan, in percent
    bool only = false;  // elderly support of an only child
    Fen amount = 0;     // what was paid; a sibling's monthly share of elderly support
};

struct ClaimReading {
    std::optional<DeductionClaim> claim;
    std::string problem;
};

[[nodiscard]] ClaimReading readDeductionClaim(std::string_view text);

// One line of the reconciliation: 项目, 金额 (money with two decimals, a rate
// as 0.10, a count or a date as text) and 依据, the document of the figure
// (empty where the rows give it).
struct AnnualLine {
    std::string item;
    std::string amount;
    std::string_view document;
};

struct Reconciliation {
    int year = 0;
    std::vector<AnnualLine> lines;
    Fen result = 0;  // above 0 payable (应补税额), below 0 a refund (应退税额)
    bool exempt = false;
    CalendarDate deadline{};
    std::int64_t daysLate = 0;
    Fen fee = 0;
    std::string problem;  // why the year cannot be reconciled: a row of it cannot be taxed
};

// The reconciliation of every tax year from 2019 the rows hold (or of
// `onlyYear`), the rows taxed by the history with `options` (its switches;
// its settle day for the late fee on a payable). Years before 2019 had no
// reconciliation and are left out.
std::vector<Reconciliation> reconcile(std::span<const HistoryRow> rows, const HistoryOptions& options,
                                      BonusChoice bonus, std::optional<int> onlyYear = std::nullopt,
                                      std::span<const DeductionClaim> claims = {});

// The reconciliation as `vesmira-calc annual` prints it: a line per item,
// 项目, 金额 and 依据 TAB-separated.
std::string reconciliationText(const Reconciliation& reconciliation);

}  // namespace vesmira
