#include "common/dates.h"

#include <cstdio>

namespace vesmira {

namespace {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Whole-number division rounding towards minus infinity, for days before the epoch.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

}  // namespace

std::optional<std::int64_t> dayNumber(CalendarDate date) {
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > daysInMonth(date.year, date.month))
        return std::nullopt;
    // Counting the year from March puts the leap day at its end.
    const std::int64_t a = date.month <= 2 ? 1 : 0;
    const std::int64_t y = std::int64_t{date.year} + 4800 - a;
    const std::int64_t m = date.month + 12 * a - 3;
    return date.day + (153 * m + 2) / 5 + 365 * y + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400) -
           32045;
}

CalendarDate calendarDate(std::int64_t day) {
    const std::int64_t a = day + 32044;
    const std::int64_t b = floorDiv(4 * a + 3, 146097);
    const std::int64_t c = a - floorDiv(146097 * b, 4);
    const std::int64_t d = floorDiv(4 * c + 3, 1461);
    const std::int64_t e = c - floorDiv(1461 * d, 4);
    const std::int64_t m = floorDiv(5 * e + 2, 153);
    return {static_cast<int>(100 * b + d - 4800 + floorDiv(m, 10)),
            static_cast<int>(m + 3 - 12 * floorDiv(m, 10)),
            static_cast<int>(e - floorDiv(153 * m + 2, 5) + 1)};
}

std::optional<CalendarDate> readIsoDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t length) -> std::optional<int> {
        int value = 0;
        for (char c : text.substr(from, length)) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const auto year = number(0, 4), month = number(5, 2), day = number(8, 2);
    if (!year || !month || !day) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!dayNumber(date)) return std::nullopt;
    return date;
}

std::string isoDateText(CalendarDate date) {
    std::string text;
    appendIsoDate(text, date);
    return text;
}

void appendIsoDate(std::string& text, CalendarDate date) {
    // The dates of four-digit years, which are all the program holds, by
    // their digits; others through the general formatting.
    if (date.year < 0 || date.year > 9999 || date.month < 0 || date.month > 99 || date.day < 0 ||
        date.day > 99) {
        char wide[40];
        const int length =
            std::snprintf(wide, sizeof wide, "%04d-%02d-%02d", date.year, date.month, date.day);
        text.append(wide, static_cast<std::size_t>(length));
        return;
    }
    const auto digit = [](int n) { return static_cast<char>('0' + n % 10); };
    const char digits[] = {digit(date.year / 1000),
                           digit(date.year / 100),
                           digit(date.year / 10),
                           digit(date.year),
                           '-',
                           digit(date.month / 10),
                           digit(date.month),
                           '-',
                           digit(date.day / 10),
                           digit(date.day)};
    text.append(digits, sizeof digits);
}

}  // namespace vesmira
