#include "cli/kept_rows.h"

#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <new>
#include <utility>

namespace vesmira::cli {

namespace {

// A date in 32 bits, as rows are kept.
std::uint32_t packedDate(CalendarDate date) {
    return static_cast<std::uint32_t>(date.year) << 9 | static_cast<std::uint32_t>(date.month) << 5 |
           static_cast<std::uint32_t>(date.day);
}

CalendarDate unpackedDate(std::uint32_t packed) {
    return {static_cast<int>(packed >> 9), static_cast<int>(packed >> 5 & 15), static_cast<int>(packed & 31)};
}

}  // namespace

KeptRow& KeptRowBlocks::emplace_back() {
    if (size_ % kPerBlock == 0) {
        blocks_.reserve(blocks_.size() + 1);
        void* block = std::aligned_alloc(kHugePage, kBlockBytes);
        if (block == nullptr) throw std::bad_alloc();
        ::madvise(block, kBlockBytes, MADV_HUGEPAGE);  // advice only: without it, small pages
        blocks_.emplace_back(static_cast<KeptRow*>(block));
    }
    return *new (&blocks_.back()[size_++ % kPerBlock]) KeptRow{};
}

void KeptRows::add(const HistoryRow& row, std::string_view kindText) {
    KeptRow& kept = rows_.emplace_back();
    kept.amount = static_cast<std::int64_t>(row.amount);
    kept.withheld = static_cast<std::int64_t>(row.withheld);
    kept.sums = {static_cast<std::int64_t>(row.deductions),
                 row.basic ? static_cast<std::int64_t>(*row.basic) : -1};
    kept.paid = packedDate(row.paid);
    kept.kindText = kindIndex(kindText, row.kind);
}

HistoryRow KeptRows::row(std::size_t i) const {
    const KeptRow& kept = rows_[i];
    HistoryRow row{unpackedDate(kept.paid), kinds_[kept.kindText].kind, kept.amount, kept.sums[0],
                   kept.withheld};
    if (kept.sums[1] >= 0) row.basic = kept.sums[1];
    return row;
}

void KeptRows::take(std::size_t i, HistoryResult&& result) {
    KeptRow& kept = rows_[i];
    if (!result.figures) {
        kept.state = KeptRow::State::Refused;
        kept.sums[0] = static_cast<std::int64_t>(problems_.size());
        problems_.push_back(std::move(result.problem));
        return;
    }
    const HistoryFigures& figures = *result.figures;
    const auto fits64 = [](Fen fen) { return fen >= INT64_MIN && fen <= INT64_MAX; };
    const auto fits32 = [](std::int64_t n) { return n >= INT32_MIN && n <= INT32_MAX; };
    if (!fits64(figures.deduction) || !fits64(figures.taxable) || !fits64(figures.due) ||
        !fits64(figures.fee) || !fits32(figures.quickDeduction) || !fits32(figures.daysLate)) {
        kept.state = KeptRow::State::Wide;
        kept.sums[0] = static_cast<std::int64_t>(wide_.size());
        wide_.push_back(figures);
        return;
    }
    kept.state = KeptRow::State::Taxed;
    kept.sums = {static_cast<std::int64_t>(figures.deduction), static_cast<std::int64_t>(figures.taxable),
                 static_cast<std::int64_t>(figures.due), static_cast<std::int64_t>(figures.fee)};
    kept.rule = packedDate(figures.rule);
    kept.deadline = packedDate(figures.deadline);
    kept.quickDeduction = static_cast<std::int32_t>(figures.quickDeduction);
    kept.daysLate = static_cast<std::int32_t>(figures.daysLate);
    kept.ratePercent = static_cast<std::int8_t>(figures.ratePercent);
}

const std::string* KeptRows::problem(std::size_t i) const {
    const KeptRow& kept = rows_[i];
    return kept.state == KeptRow::State::Refused ? &problems_[static_cast<std::size_t>(kept.sums[0])]
                                                 : nullptr;
}

HistoryFigures KeptRows::figures(std::size_t i) const {
    const KeptRow& kept = rows_[i];
    if (kept.state == KeptRow::State::Wide) return wide_[static_cast<std::size_t>(kept.sums[0])];
    HistoryFigures figures;
    figures.rule = unpackedDate(kept.rule);
    figures.deduction = kept.sums[0];
    figures.taxable = kept.sums[1];
    figures.ratePercent = kept.ratePercent;
    figures.quickDeduction = kept.quickDeduction;
    figures.due = kept.sums[2];
    figures.withheld = kept.withheld;
    figures.difference = figures.due - figures.withheld;
    figures.deadline = unpackedDate(kept.deadline);
    figures.daysLate = kept.daysLate;
    figures.fee = kept.sums[3];
    return figures;
}

HistoryRow KeptRows::echoed(std::size_t i) const {
    const KeptRow& kept = rows_[i];
    return {unpackedDate(kept.paid), kinds_[kept.kindText].kind, kept.amount};
}

// A kind as typed, kept once: the spellings of wage and bonus in any
// case, and 工资 and 年终奖, are fewer than 256.
std::uint8_t KeptRows::kindIndex(std::string_view text, IncomeKind kind) {
    if (last_ < kinds_.size() && kinds_[last_].text == text) return last_;
    const auto found = std::ranges::find(kinds_, text, &Kind::text);
    last_ = static_cast<std::uint8_t>(found - kinds_.begin());
    if (found == kinds_.end()) kinds_.push_back({std::string(text), kind});
    return last_;
}

}  // namespace vesmira::cli
