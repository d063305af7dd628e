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

template <>
std::span<const Dated<ComprehensiveIncome>> datedTable();
template <>
std::span<const Dated<ReconciliationExemption>> datedTable();

std::string figuresText(const ComprehensiveIncome& figures);
std::string figuresText(const ReconciliationExemption& figures);

// How a year-end bonus the history taxes separately is reconciled: kept
// outside comprehensive income with its own tax, added to it, or whichever
// gives the lower tax (the separate way on a tie).
enum class BonusChoice { Separate, Combined, Best };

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
                                      BonusChoice bonus, std::optional<int> onlyYear = std::nullopt);

// The reconciliation as `vesmira-calc annual` prints it: a line per item,
// 项目, 金额 and 依据 TAB-separated.
std::string reconciliationText(const Reconciliation& reconciliation);

}  // namespace vesmira
