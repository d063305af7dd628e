#include "history/holidays.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/case_name.h"

namespace vesmira {
namespace {

// A deadline and the day it moves to, with the calendar or notice that gives it.
struct DeadlineCase {
    const char* name;
    CalendarDate deadline;
    CalendarDate expected;
    const char* source;
};

void PrintTo(const DeadlineCase& c, std::ostream* os) { *os << c.name; }

const DeadlineCase kDeadlineCases[] = {
    // Wages of September 2011, due 15 October: the seven National Day days
    // give Saturday 22 October, so the next working day.
    {"national_day_2011",
     {2011, 10, 15},
     {2011, 10, 24},
     "国办发明电〔2010〕40号: 10月1日至7日放假，8日、9日上班"},
    {"saturday_to_monday",
     {2018, 9, 15},
     {2018, 9, 17},
     "2018年度申报纳税期限: 9月15日为星期六，顺延至9月17日"},
    {"working_saturday_stays", {2012, 9, 29}, {2012, 9, 29}, "国办发明电〔2011〕45号: 9月29日（星期六）上班"},
    {"working_sunday_stays",
     {2015, 2, 15},
     {2015, 2, 15},
     "国办发明电〔2014〕28号: 2月15日（星期日）上班; 江西省国家税务局: 2月截至15日"},

    // Seventh-day deadlines, to payments of July 2011.
    {"may_day_week_2005", {2005, 5, 7}, {2005, 5, 16}, "5月1日至7日放假: 7日加7天为星期六14日"},
    {"national_day_week_2004", {2004, 10, 7}, {2004, 10, 14}, "10月1日至7日放假: 7日加7天"},
    {"spring_festival_2008", {2008, 2, 7}, {2008, 2, 13}, "2月6日至12日放假: 期内只有2天，期满于休假日"},
    {"national_day_2009", {2009, 10, 7}, {2009, 10, 14}, "国办发明电〔2008〕42号: 10月1日至8日放假"},
    {"sunday_2010_02_07", {2010, 2, 7}, {2010, 2, 8}, "2月7日为星期日"},

    // Guangdong's 2013 settings (粤国税函〔2012〕867号), the 15th and, for the
    // resource tax, the 10th.
    {"gd_2013_january", {2013, 1, 15}, {2013, 1, 18}, "粤国税函〔2012〕867号"},
    {"gd_2013_february", {2013, 2, 15}, {2013, 2, 22}, "粤国税函〔2012〕867号"},
    {"gd_2013_april", {2013, 4, 15}, {2013, 4, 18}, "粤国税函〔2012〕867号"},
    {"gd_2013_october", {2013, 10, 15}, {2013, 10, 22}, "粤国税函〔2012〕867号"},
    {"gd_2013_january_10th", {2013, 1, 10}, {2013, 1, 14}, "粤国税函〔2012〕867号 资源税"},
    {"gd_2013_february_10th", {2013, 2, 10}, {2013, 2, 16}, "粤国税函〔2012〕867号 资源税"},
    {"gd_2013_april_10th", {2013, 4, 10}, {2013, 4, 15}, "粤国税函〔2012〕867号 资源税"},
    {"gd_2013_june_10th", {2013, 6, 10}, {2013, 6, 13}, "粤国税函〔2012〕867号 资源税"},

    // Jiangxi's 2015 deadlines, published before the September rest days.
    {"jx_2015_january", {2015, 1, 15}, {2015, 1, 19}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_march", {2015, 3, 15}, {2015, 3, 16}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_april", {2015, 4, 15}, {2015, 4, 20}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_may", {2015, 5, 15}, {2015, 5, 18}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_june", {2015, 6, 15}, {2015, 6, 15}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_october", {2015, 10, 15}, {2015, 10, 22}, "江西省国家税务局2015年纳税申报顺延期限"},
    {"jx_2015_november", {2015, 11, 15}, {2015, 11, 16}, "江西省国家税务局2015年纳税申报顺延期限"},

    // 2017: two days of a holiday inside the period do not move it.
    {"y2017_january", {2017, 1, 15}, {2017, 1, 16}, "2017年申报期限: 1月份放假2天不顺延，15日为公休"},
    {"y2017_february", {2017, 2, 15}, {2017, 2, 15}, "2017年申报期限: 2月份放假2天不顺延"},
    {"y2017_april", {2017, 4, 15}, {2017, 4, 18}, "2017年申报期限: 清明节4月2日至4日"},
    {"y2017_may", {2017, 5, 15}, {2017, 5, 15}, "2017年申报期限: 5月1日放假1天不顺延"},
    {"y2017_october", {2017, 10, 15}, {2017, 10, 23}, "2017年申报期限: 10月1日至8日放假8天"},

    // The tax administration's yearly notices, working days from 2018.
    {"sta_2018_january", {2018, 1, 15}, {2018, 1, 15}, "2018年度申报纳税期限"},
    {"sta_2018_february", {2018, 2, 15}, {2018, 2, 22}, "2018年度申报纳税期限"},
    {"sta_2018_april", {2018, 4, 15}, {2018, 4, 18}, "2018年度申报纳税期限"},
    {"sta_2018_may", {2018, 5, 15}, {2018, 5, 15}, "2018年度申报纳税期限"},
    {"sta_2018_july", {2018, 7, 15}, {2018, 7, 16}, "2018年度申报纳税期限"},
    {"sta_2018_october", {2018, 10, 15}, {2018, 10, 24}, "2018年度申报纳税期限"},
    {"sta_2018_december", {2018, 12, 15}, {2018, 12, 17}, "2018年度申报纳税期限"},
    {"jx_2019_january", {2019, 1, 15}, {2019, 1, 15}, "2019年征期日历: 1月1日—15日"},
    {"sta_2020_february", {2020, 2, 15}, {2020, 2, 17}, "税总办函〔2019〕449号"},
    {"sta_2020_march", {2020, 3, 15}, {2020, 3, 16}, "税总办函〔2019〕449号"},
    {"sta_2020_april", {2020, 4, 15}, {2020, 4, 20}, "税总办函〔2019〕449号"},
    {"sta_2020_may", {2020, 5, 15}, {2020, 5, 22}, "税总办函〔2019〕449号"},
    {"sta_2020_june", {2020, 6, 15}, {2020, 6, 15}, "税总办函〔2019〕449号"},
    {"sta_2020_october", {2020, 10, 15}, {2020, 10, 23}, "税总办函〔2019〕449号"},
    {"sta_2020_november", {2020, 11, 15}, {2020, 11, 16}, "税总办函〔2019〕449号"},
    {"sta_2021_january", {2021, 1, 15}, {2021, 1, 20}, "税总办函〔2020〕242号"},
    {"sta_2021_february", {2021, 2, 15}, {2021, 2, 23}, "税总办函〔2020〕242号"},
    {"sta_2021_april", {2021, 4, 15}, {2021, 4, 20}, "税总办函〔2020〕242号"},
    {"sta_2021_may", {2021, 5, 15}, {2021, 5, 21}, "税总办函〔2020〕242号"},
    {"sta_2021_june", {2021, 6, 15}, {2021, 6, 18}, "税总办函〔2020〕242号"},
    {"sta_2021_august", {2021, 8, 15}, {2021, 8, 16}, "税总办函〔2020〕242号"},
    {"sta_2021_september", {2021, 9, 15}, {2021, 9, 15}, "税总办函〔2020〕242号"},
    {"sta_2021_october", {2021, 10, 15}, {2021, 10, 26}, "税总办函〔2020〕242号"},
    {"sta_2022_january", {2022, 1, 15}, {2022, 1, 19}, "税总办征科函〔2021〕201号"},
    {"sta_2022_february", {2022, 2, 15}, {2022, 2, 23}, "税总办征科函〔2021〕201号"},
    {"sta_2022_april", {2022, 4, 15}, {2022, 4, 20}, "税总办征科函〔2021〕201号"},
    {"sta_2022_may", {2022, 5, 15}, {2022, 5, 19}, "税总办征科函〔2021〕201号"},
    {"sta_2022_june", {2022, 6, 15}, {2022, 6, 20}, "税总办征科函〔2021〕201号"},
    {"sta_2022_september", {2022, 9, 15}, {2022, 9, 20}, "税总办征科函〔2021〕201号"},
    {"sta_2022_october", {2022, 10, 15}, {2022, 10, 25}, "税总办征科函〔2021〕201号"},
    {"sta_2023_january", {2023, 1, 15}, {2023, 1, 16}, "税总办征科函〔2022〕245号"},
    {"sta_2023_february", {2023, 2, 15}, {2023, 2, 15}, "税总办征科函〔2022〕245号"},
    {"sta_2023_april", {2023, 4, 15}, {2023, 4, 17}, "税总办征科函〔2022〕245号"},
    {"sta_2023_may", {2023, 5, 15}, {2023, 5, 18}, "税总办征科函〔2022〕245号"},
    {"sta_2023_july", {2023, 7, 15}, {2023, 7, 17}, "税总办征科函〔2022〕245号"},
    {"sta_2023_october", {2023, 10, 15}, {2023, 10, 23}, "税总办征科函〔2022〕245号"},
    {"sta_2024_january", {2024, 1, 15}, {2024, 1, 15}, "2024年度申报纳税期限"},
    {"sta_2024_february", {2024, 2, 15}, {2024, 2, 23}, "2024年度申报纳税期限"},
    {"sta_2024_april", {2024, 4, 15}, {2024, 4, 18}, "2024年度申报纳税期限"},
    {"sta_2024_may", {2024, 5, 15}, {2024, 5, 22}, "2024年度申报纳税期限"},
    {"sta_2024_june", {2024, 6, 15}, {2024, 6, 19}, "2024年度申报纳税期限"},
    {"sta_2024_september", {2024, 9, 15}, {2024, 9, 18}, "2024年度申报纳税期限"},
    {"sta_2024_october", {2024, 10, 15}, {2024, 10, 24}, "2024年度申报纳税期限"},
    {"sta_2024_december", {2024, 12, 15}, {2024, 12, 16}, "2024年度申报纳税期限"},
    {"sta_2025_february", {2025, 2, 15}, {2025, 2, 20}, "税总办征科函〔2024〕71号"},
    {"sta_2025_march", {2025, 3, 15}, {2025, 3, 17}, "税总办征科函〔2024〕71号"},
    {"sta_2025_april", {2025, 4, 15}, {2025, 4, 18}, "税总办征科函〔2024〕71号"},
    {"sta_2025_may", {2025, 5, 15}, {2025, 5, 22}, "税总办征科函〔2024〕71号"},
    {"sta_2025_june", {2025, 6, 15}, {2025, 6, 16}, "税总办征科函〔2024〕71号"},
    {"sta_2025_october", {2025, 10, 15}, {2025, 10, 27}, "税总办征科函〔2024〕71号"},
    {"sta_2025_november", {2025, 11, 15}, {2025, 11, 17}, "税总办征科函〔2024〕71号"},
    {"sta_2026_january", {2026, 1, 15}, {2026, 1, 20}, "税总办征科函〔2025〕64号"},
    {"sta_2026_february", {2026, 2, 15}, {2026, 2, 24}, "税总办征科函〔2025〕64号"},
    {"sta_2026_march", {2026, 3, 15}, {2026, 3, 16}, "税总办征科函〔2025〕64号"},
    {"sta_2026_april", {2026, 4, 15}, {2026, 4, 20}, "税总办征科函〔2025〕64号"},
    {"sta_2026_may", {2026, 5, 15}, {2026, 5, 22}, "税总办征科函〔2025〕64号"},
    {"sta_2026_june", {2026, 6, 15}, {2026, 6, 15}, "税总办征科函〔2025〕64号"},
    {"sta_2026_august", {2026, 8, 15}, {2026, 8, 17}, "税总办征科函〔2025〕64号"},
    {"sta_2026_october", {2026, 10, 15}, {2026, 10, 26}, "税总办征科函〔2025〕64号"},
    {"sta_2026_november", {2026, 11, 15}, {2026, 11, 16}, "税总办征科函〔2025〕64号"},
};

class HolidayDeadlines : public testing::TestWithParam<DeadlineCase> {};

TEST_P(HolidayDeadlines, MovesTheDeadline) {
    const DeadlineCase& c = GetParam();
    const MovedDeadline moved = movedDeadline(c.deadline);
    EXPECT_TRUE(moved.known) << c.source;
    EXPECT_EQ(isoDateText(moved.day), isoDateText(c.expected)) << c.source;
}

INSTANTIATE_TEST_SUITE_P(HolidayCalendars, HolidayDeadlines, testing::ValuesIn(kDeadlineCases),
                         caseName<DeadlineCase>);

TEST(HolidayDeadline, RemittanceOn21October2011IsOnTime) {
    // Given: wages of September 2011, due 15 October
    // When: the deadline is moved for National Day
    // Then: it falls after 21 October
    EXPECT_GT(movedDeadline({2011, 10, 15}).day, (CalendarDate{2011, 10, 21}));
}

TEST(HolidayDeadline, YearOutsideTheTableIsUnknown) {
    for (CalendarDate deadline : {CalendarDate{2003, 10, 7}, CalendarDate{2027, 1, 15}}) {
        const MovedDeadline moved = movedDeadline(deadline);
        EXPECT_FALSE(moved.known) << isoDateText(deadline);
        EXPECT_EQ(moved.day, deadline) << isoDateText(deadline);
    }
    EXPECT_FALSE(holidayYearKnown(2003));
    EXPECT_TRUE(holidayYearKnown(2004));
    EXPECT_TRUE(holidayYearKnown(2026));
    EXPECT_FALSE(holidayYearKnown(2027));
}

TEST(HolidayDeadline, DayThatDoesNotExistIsUnknown) {
    const MovedDeadline moved = movedDeadline({2011, 2, 30});
    EXPECT_FALSE(moved.known);
    EXPECT_EQ(moved.day, (CalendarDate{2011, 2, 30}));
}

TEST(HolidayRestDay, WeekendsHolidaysAndWorkingWeekends) {
    EXPECT_TRUE(isRestDay({2011, 10, 7}));    // Friday of National Day
    EXPECT_FALSE(isRestDay({2011, 10, 8}));   // Saturday worked for it
    EXPECT_FALSE(isRestDay({2011, 10, 10}));  // Monday
    EXPECT_TRUE(isRestDay({2011, 10, 15}));   // Saturday
    // The 2012 notice made the last Saturday of 2011 a working day.
    EXPECT_FALSE(isRestDay({2011, 12, 31}));
    // The 2008 New Year's period began in 2007.
    EXPECT_TRUE(isRestDay({2007, 12, 31}));
    // The extended Spring Festival of 2020 took back Saturday 1 February.
    EXPECT_TRUE(isRestDay({2020, 2, 1}));
    EXPECT_FALSE(isRestDay({2020, 2, 3}));
}

// Each notice covers its own year, a New Year's period and the weekend worked
// for it at most reaching into the December before, in date order without overlaps.
bool inYear(CalendarDate date, int year) {
    return date.year == year || (date.year == year - 1 && date.month == 12);
}

TEST(HolidayTable, EachYearInOrderAndWithinTheYear) {
    int expectedYear = 2004;
    for (const HolidayYear& year : holidayYears()) {
        EXPECT_EQ(year.year, expectedYear++);
        const std::string title = "国务院办公厅关于" + std::to_string(year.year) + "年部分节假日安排的通知";
        EXPECT_EQ(year.document.substr(0, title.size()), title);
        ASSERT_FALSE(year.blocks.empty()) << year.year;
        for (std::size_t i = 0; i < year.blocks.size(); ++i) {
            const HolidayBlock& block = year.blocks[i];
            const std::string at = std::to_string(year.year) + " " + isoDateText(block.first);
            ASSERT_TRUE(dayNumber(block.first) && dayNumber(block.last)) << at;
            EXPECT_LE(block.first, block.last) << at;
            EXPECT_EQ(block.last.year, year.year) << at;
            EXPECT_TRUE(inYear(block.first, year.year)) << at;
            if (i > 0) {
                EXPECT_LT(year.blocks[i - 1].last, block.first) << at;
            }
        }
        for (std::size_t i = 0; i < year.workingDays.size(); ++i) {
            const CalendarDate day = year.workingDays[i];
            const std::string at = std::to_string(year.year) + " " + isoDateText(day);
            ASSERT_TRUE(dayNumber(day)) << at;
            EXPECT_TRUE(inYear(day, year.year)) << at;
            if (i > 0) {
                EXPECT_LT(year.workingDays[i - 1], day) << at;
            }
            // Only a Saturday or Sunday is made a working day, never one inside a period.
            EXPECT_GE(*dayNumber(day) % 7, 5) << at;
            for (const HolidayBlock& block : year.blocks)
                EXPECT_FALSE(block.first <= day && day <= block.last) << at;
            EXPECT_FALSE(isRestDay(day)) << at;
        }
    }
    EXPECT_EQ(expectedYear, 2027);
}

}  // namespace
}  // namespace vesmira
