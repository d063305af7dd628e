#pragma once

// Indexes into the evaluator's tables, typed by what they name, so that the
// number of an item cannot be passed where a fragment's is expected, and
// "no such thing" has a name instead of being -1.

#include <cassert>
#include <cstddef>
#include <cstdint>

namespace vesmira {

struct NoneId {};

// No item, no fragment, no operand: `ItemId next = kNone;`, `if (next == kNone)`.
inline constexpr NoneId kNone{};

template <typename Tag>
class Id {
public:
    constexpr Id() = default;
    constexpr Id(NoneId) {}
    constexpr explicit Id(std::size_t index) : value_(static_cast<std::int32_t>(index)) {}

    constexpr std::size_t index() const {
        assert(value_ >= 0);
        return static_cast<std::size_t>(value_);
    }

    friend constexpr bool operator==(Id a, Id b) = default;
    friend constexpr bool operator==(Id a, NoneId) { return a.value_ < 0; }

private:
    std::int32_t value_ = -1;
};

}  // namespace vesmira
