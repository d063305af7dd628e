#pragma once

// Calendar dates as whole day numbers, so that the difference of two dates is
// their distance in days. The number is the Julian day of the proleptic
// Gregorian calendar, the same number QDate::toJulianDay gives.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesmira {

struct CalendarDate {
    int year;
    int month;  // 1 to 12
    int day;    // 1 to the length of the month

    // In calendar order: year, then month, then day.
    auto operator<=>(const CalendarDate&) const = default;
};

// The range the date pickers hold.
inline constexpr CalendarDate kEarliestDate{1601, 1, 1};
inline constexpr CalendarDate kLatestDate{9999, 12, 31};

// The day number of a date; empty when no such day exists (2008-02-30, month 13).
[[nodiscard]] std::optional<std::int64_t> dayNumber(CalendarDate date);

// The date of a day number.
CalendarDate calendarDate(std::int64_t day);

// A date written yyyy-mm-dd (four, two and two digits), read strictly: empty
// for any other form and for a date that does not exist.
[[nodiscard]] std::optional<CalendarDate> readIsoDate(std::string_view text);

// yyyy-mm-dd, four digits of year at least.
std::string isoDateText(CalendarDate date);

// isoDateText(date) appended to `text`, for a caller that writes many.
void appendIsoDate(std::string& text, CalendarDate date);

}  // namespace vesmira
