#include "history/money.h"

#include <cmath>
#include <cstdint>

#include "common/number.h"

namespace vesmira {

Fen divideHalfAway(Fen n, Fen d) {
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
    const bool negative = fen < 0;
    // 64-bit digits where they suffice: 128-bit division is slow.
    __extension__ unsigned __int128 magnitude = negative ? -fen : fen;
    char digits[48];
    char* p = digits + sizeof digits;
    auto put = [&](auto& n) {
        for (int i = 0; i < 3 || n != 0; ++i) {
            if (i == 2) *--p = '.';
            *--p = static_cast<char>('0' + static_cast<int>(n % 10));
            n /= 10;
        }
    };
    if (magnitude <= UINT64_MAX) {
        auto small = static_cast<std::uint64_t>(magnitude);
        put(small);
    } else {
        put(magnitude);
    }
    if (negative) *--p = '-';
    return std::string(p, digits + sizeof digits);
}

}  // namespace vesmira
