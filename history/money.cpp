#include "history/money.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/number.h"

namespace vesmira {

Fen divideHalfAway(Fen n, Fen d) {
    // 64-bit division where it suffices: 128-bit division is slow.
    if (n >= INT64_MIN && n <= INT64_MAX && d <= INT64_MAX) {
        const auto n64 = static_cast<std::int64_t>(n);
        const auto d64 = static_cast<std::int64_t>(d);
        const std::int64_t q = n64 / d64;
        const std::int64_t r = n64 % d64;
        if (2 * static_cast<std::uint64_t>(r < 0 ? -r : r) >= static_cast<std::uint64_t>(d64))
            return n64 < 0 ? q - 1 : q + 1;
        return q;
    }
    const Fen q = n / d;
    const Fen r = n % d;
    if (2 * (r < 0 ? -r : r) >= d) return n < 0 ? q - 1 : q + 1;
    return q;
}

std::optional<Fen> fenFromNumber(double yuan) {
    if (!std::isfinite(yuan) || std::fabs(yuan) >= 1e13) return std::nullopt;
    // A sum typed in whole fen is the double nearest to that many hundredths:
    // taken as it is. Any other goes through FormatMoney's rounding.
    const double hundredths = std::nearbyint(yuan * 100);
    if (hundredths / 100 == yuan) return static_cast<Fen>(static_cast<long long>(hundredths));
    const std::string text = FormatMoney(yuan);
    Fen fen = 0;
    for (const char c : text)
        if (c >= '0' && c <= '9') fen = fen * 10 + (c - '0');
    return text.front() == '-' ? -fen : fen;
}

std::string moneyText(Fen fen) {
    std::string text;
    appendMoney(text, fen);
    return text;
}

void appendMoney(std::string& text, Fen fen) {
    const bool negative = fen < 0;
    __extension__ unsigned __int128 magnitude = negative ? -fen : fen;
    char digits[48];
    char* p = digits + sizeof digits;
    if (magnitude <= UINT64_MAX) {
        // 64-bit digits where they suffice, by to_chars: 128-bit division is
        // slow, and a million rows print six sums each.
        const auto small = static_cast<std::uint64_t>(magnitude);
        const auto cents = static_cast<int>(small % 100);
        p = digits;
        if (negative) *p++ = '-';
        p = std::to_chars(p, digits + sizeof digits, small / 100).ptr;
        *p++ = '.';
        *p++ = static_cast<char>('0' + cents / 10);
        *p++ = static_cast<char>('0' + cents % 10);
        text.append(digits, static_cast<std::size_t>(p - digits));
        return;
    }
    for (int i = 0; i < 3 || magnitude != 0; ++i) {
        if (i == 2) *--p = '.';
        *--p = static_cast<char>('0' + static_cast<int>(magnitude % 10));
        magnitude /= 10;
    }
    if (negative) *--p = '-';
    text.append(p, static_cast<std::size_t>(digits + sizeof digits - p));
}
}  // namespace vesmira
