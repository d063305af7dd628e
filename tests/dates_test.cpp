#include "common/dates.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/case_name.h"

namespace vesmira {
namespace {

struct DayCase {
    const char* name;
    CalendarDate date;
    std::int64_t day;
};

// The row's name in test listings and failures.
void PrintTo(const DayCase& c, std::ostream* os) { *os << c.name; }

const DayCase kDayCases[] = {
    {"unix_epoch", {1970, 1, 1}, 2440588},
    {"year_2000", {2000, 1, 1}, 2451545},
    {"earliest_picker_date", kEarliestDate, 2305814},
    {"latest_picker_date", kLatestDate, 5373484},
    {"rate_change", {2001, 5, 1}, 2452031},
    {"pickers_start", {2008, 2, 24}, 2454521},
    {"leap_day", {2008, 2, 29}, 2454526},
    {"day_after_leap_day", {2008, 3, 1}, 2454527},
    {"leap_century", {2000, 2, 29}, 2451604},
    {"gregorian_reform", {1582, 10, 15}, 2299161},
    {"year_zero", {0, 1, 1}, 1721060},
};

class DayNumberTable : public testing::TestWithParam<DayCase> {};

TEST_P(DayNumberTable, BothWays) {
    const DayCase& c = GetParam();
    EXPECT_EQ(dayNumber(c.date), c.day);
    EXPECT_EQ(calendarDate(c.day), c.date);
}

INSTANTIATE_TEST_SUITE_P(Dates, DayNumberTable, testing::ValuesIn(kDayCases), caseName<DayCase>);

TEST(DayNumber, DistanceIsDays) {
    EXPECT_EQ(*dayNumber({2008, 1, 31}) - *dayNumber({2008, 1, 1}), 30);
    EXPECT_EQ(*dayNumber({2008, 6, 28}) - *dayNumber({2008, 2, 24}), 125);
    EXPECT_EQ(*dayNumber({2009, 1, 1}) - *dayNumber({2008, 1, 1}), 366);
    EXPECT_EQ(*dayNumber({1901, 1, 1}) - *dayNumber({1900, 1, 1}), 365);
}

TEST(DayNumber, EveryDayOfThePickersRangeRoundTrips) {
    std::int64_t expected = *dayNumber(kEarliestDate);
    for (int year = kEarliestDate.year; year <= kLatestDate.year; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= 31; ++day) {
                const auto number = dayNumber({year, month, day});
                if (!number) continue;
                ASSERT_EQ(*number, expected) << year << '-' << month << '-' << day;
                ASSERT_EQ(calendarDate(*number), (CalendarDate{year, month, day}));
                ++expected;
            }
        }
    }
    EXPECT_EQ(expected - 1, *dayNumber(kLatestDate));
}

TEST(DayNumber, NoSuchDay) {
    const CalendarDate bad[] = {{2008, 2, 30}, {2007, 2, 29}, {1900, 2, 29}, {2008, 13, 1},
                                {2008, 0, 1},  {2008, 1, 0},  {2008, 4, 31}, {2008, 1, 32}};
    for (const CalendarDate& date : bad) EXPECT_FALSE(dayNumber(date)) << isoDateText(date);
}

struct IsoCase {
    const char* name;
    const char* text;
    std::optional<CalendarDate> date;
};

// The row's name in test listings and failures.
void PrintTo(const IsoCase& c, std::ostream* os) { *os << c.name; }

const IsoCase kIsoCases[] = {
    {"plain", "2008-02-24", CalendarDate{2008, 2, 24}},
    {"leap_day", "2008-02-29", CalendarDate{2008, 2, 29}},
    {"latest", "9999-12-31", CalendarDate{9999, 12, 31}},
    {"february_30", "2008-02-30", std::nullopt},
    {"not_leap_year", "2007-02-29", std::nullopt},
    {"month_13", "2008-13-01", std::nullopt},
    {"month_0", "2008-00-10", std::nullopt},
    {"day_0", "2008-01-00", std::nullopt},
    {"short_month", "2008-2-24", std::nullopt},
    {"no_dashes", "20080224", std::nullopt},
    {"slashes", "2008/02/24", std::nullopt},
    {"trailing_blank", "2008-02-24 ", std::nullopt},
    {"leading_blank", " 2008-02-24", std::nullopt},
    {"signed_year", "+008-02-24", std::nullopt},
    {"five_digit_year", "12008-02-24", std::nullopt},
    {"empty", "", std::nullopt},
    {"letters", "yyyy-mm-dd", std::nullopt},
};

class IsoDateTable : public testing::TestWithParam<IsoCase> {};

TEST_P(IsoDateTable, ReadsStrictly) {
    const IsoCase& c = GetParam();
    EXPECT_EQ(readIsoDate(c.text), c.date);
    if (c.date) {
        EXPECT_EQ(isoDateText(*c.date), c.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Dates, IsoDateTable, testing::ValuesIn(kIsoCases), caseName<IsoCase>);

}  // namespace
}  // namespace vesmira
