#include "common/formula_list_text.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "common/utf8.h"

namespace vesmira {

namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;

// Whether any of the eight bytes of w is b.
constexpr bool hasByte(std::uint64_t w, unsigned char b) {
    const std::uint64_t v = w ^ (kOnes * b);
    return ((v - kOnes) & ~v & kHighBits) != 0;
}

}  // namespace

// One pass over the bytes checks the UTF-8 and finds the lines: CR, LF and
// the blank are single bytes in UTF-8, never part of another character. Runs
// of eight ASCII bytes without a line end are stepped over at once.
bool findFormulaItems(FormulaListText& list) {
    list.items.clear();
    const auto* chars = reinterpret_cast<const unsigned char*>(list.utf8.data());
    const std::size_t size =
        std::min<std::size_t>(list.utf8.size(), std::numeric_limits<std::int32_t>::max());
    auto addTrimmed = [&](std::size_t from, std::size_t to) {
        while (from < to && chars[from] == ' ') ++from;
        while (to > from && chars[to - 1] == ' ') --to;
        if (from < to)
            list.items.push_back({static_cast<std::int32_t>(from), static_cast<std::int32_t>(to - from)});
    };
    std::size_t i = list.utf8.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
    std::size_t start = i;
    while (i < size) {
        if (size - i >= 8) {
            std::uint64_t w;
            std::memcpy(&w, chars + i, 8);
            if ((w & kHighBits) == 0 && !hasByte(w, '\r') && !hasByte(w, '\n')) {
                i += 8;
                continue;
            }
        }
        const unsigned char c = chars[i];
        if (c == '\r' || c == '\n') {
            addTrimmed(start, i);
            if (c == '\r' && i + 1 < size && chars[i + 1] == '\n') ++i;
            start = ++i;
        } else if (c < 0x80) {
            ++i;
        } else if (const std::size_t length = utf8SequenceLength(chars + i, size - i)) {
            i += length;
        } else {
            list.items.clear();
            return false;
        }
    }
    addTrimmed(start, size);
    list.items.shrink_to_fit();
    return true;
}

}  // namespace vesmira
