#pragma once

// The rows of `vesmira-calc history` as the command keeps them from their
// reading to their lines: a million rows take about 70 MB where the
// history's own rows and results would take 400.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "history/wage_history.h"

namespace vesmira::cli {

// A row's fields, and once taxed its figures in the same room, in 64 bits
// where they fit (a field holds at most kLargestFieldFen).
struct KeptRow {
    enum class State : std::uint8_t { Read, Taxed, Wide, Refused };

    std::int64_t amount = 0;
    std::int64_t withheld = 0;
    // Read: deductions, basic deduction (-1 for the period's). Taxed:
    // deduction, taxable, due, fee. Wide and Refused: [0] indexes the
    // figures or the problem kept apart.
    std::array<std::int64_t, 4> sums{};
    std::uint32_t paid = 0;
    std::uint32_t rule = 0;
    std::uint32_t deadline = 0;
    std::int32_t quickDeduction = 0;
    std::int32_t daysLate = 0;
    std::uint8_t kindText = 0;  // into the kinds as typed
    State state = State::Read;
    std::int8_t ratePercent = 0;
};

// Rows kept in blocks of 4 MB that never move as more come. Each block asks
// for transparent huge pages: a million rows then take 36 page faults
// instead of 18,000, which cost more than all the rows' arithmetic.
class KeptRowBlocks {
public:
    std::size_t size() const { return size_; }
    KeptRow& operator[](std::size_t i) { return blocks_[i / kPerBlock][i % kPerBlock]; }
    const KeptRow& operator[](std::size_t i) const { return blocks_[i / kPerBlock][i % kPerBlock]; }

    // Throws std::bad_alloc when no block can be had.
    KeptRow& emplace_back();

private:
    static constexpr std::size_t kHugePage = 2 * 1024 * 1024;
    static constexpr std::size_t kBlockBytes = 2 * kHugePage;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(KeptRow);
    static_assert(std::is_trivially_destructible_v<KeptRow>);

    struct Free {
        void operator()(KeptRow* block) const { std::free(block); }
    };

    std::vector<std::unique_ptr<KeptRow[], Free>> blocks_;
    std::size_t size_ = 0;
};

class KeptRows {
public:
    std::size_t size() const { return rows_.size(); }

    void add(const HistoryRow& row, std::string_view kindText);

    // Row i as read; not asked once taxed.
    HistoryRow row(std::size_t i) const;

    void take(std::size_t i, HistoryResult&& result);

    // Row i's problem once taxed, or null when it has figures.
    const std::string* problem(std::size_t i) const;
    HistoryFigures figures(std::size_t i) const;
    // The fields a line echoes: payment date, kind as typed, amount.
    HistoryRow echoed(std::size_t i) const;
    std::string_view kindText(std::size_t i) const { return kinds_[rows_[i].kindText].text; }

private:
    struct Kind {
        std::string text;
        IncomeKind kind;
    };

    std::uint8_t kindIndex(std::string_view text, IncomeKind kind);

    KeptRowBlocks rows_;
    std::vector<Kind> kinds_;
    std::uint8_t last_ = 0;
    std::vector<HistoryFigures> wide_;
    std::vector<std::string> problems_;
};

}  // namespace vesmira::cli
