#include "history/holidays.h"

#include <cstdint>
#include <optional>

#include "history/dated_rules.h"

namespace vesmira {

namespace {

// The notices' 放假 periods and working weekend days, year by year. A day
// given "放假，与周末连休" is entered alone: the weekend beside it is rest
// anyway. A day off with a Monday in lieu (补休) is entered with the Monday.

// Before 2008 the law gave three days each to the Spring Festival, May Day and
// National Day, each moved into a week with the weekends around it.
constexpr HolidayBlock k2004Blocks[] = {
    {{2004, 1, 1}, {2004, 1, 1}},
    {{2004, 1, 22}, {2004, 1, 28}},
    {{2004, 5, 1}, {2004, 5, 7}},
    {{2004, 10, 1}, {2004, 10, 7}},
};
constexpr CalendarDate k2004Working[] = {
    {2004, 1, 17}, {2004, 1, 18}, {2004, 5, 8}, {2004, 5, 9}, {2004, 10, 9}, {2004, 10, 10},
};

constexpr HolidayBlock k2005Blocks[] = {
    {{2005, 1, 1}, {2005, 1, 3}},
    {{2005, 2, 9}, {2005, 2, 15}},
    {{2005, 5, 1}, {2005, 5, 7}},
    {{2005, 10, 1}, {2005, 10, 7}},
};
constexpr CalendarDate k2005Working[] = {
    {2005, 2, 5}, {2005, 2, 6}, {2005, 4, 30}, {2005, 5, 8}, {2005, 10, 8}, {2005, 10, 9},
};

constexpr HolidayBlock k2006Blocks[] = {
    {{2006, 1, 1}, {2006, 1, 3}},
    {{2006, 1, 29}, {2006, 2, 4}},
    {{2006, 5, 1}, {2006, 5, 7}},
    {{2006, 10, 1}, {2006, 10, 7}},
};
constexpr CalendarDate k2006Working[] = {
    {2005, 12, 31}, {2006, 1, 28}, {2006, 2, 5}, {2006, 4, 29}, {2006, 4, 30}, {2006, 9, 30}, {2006, 10, 8},
};

constexpr HolidayBlock k2007Blocks[] = {
    {{2007, 1, 1}, {2007, 1, 3}},
    {{2007, 2, 18}, {2007, 2, 24}},
    {{2007, 5, 1}, {2007, 5, 7}},
    {{2007, 10, 1}, {2007, 10, 7}},
};
constexpr CalendarDate k2007Working[] = {
    {2006, 12, 30}, {2006, 12, 31}, {2007, 2, 17}, {2007, 2, 25},
    {2007, 4, 28},  {2007, 4, 29},  {2007, 9, 29}, {2007, 9, 30},
};

// From 2008 May Day is one day, and Qingming, the Dragon Boat Festival and
// Mid-Autumn one day each (国务院令第513号).
constexpr HolidayBlock k2008Blocks[] = {
    {{2007, 12, 30}, {2008, 1, 1}}, {{2008, 2, 6}, {2008, 2, 12}}, {{2008, 4, 4}, {2008, 4, 6}},
    {{2008, 5, 1}, {2008, 5, 3}},   {{2008, 6, 7}, {2008, 6, 9}},  {{2008, 9, 13}, {2008, 9, 15}},
    {{2008, 9, 29}, {2008, 10, 5}},
};
constexpr CalendarDate k2008Working[] = {
    {2007, 12, 29}, {2008, 2, 2}, {2008, 2, 3}, {2008, 5, 4}, {2008, 9, 27}, {2008, 9, 28},
};

constexpr HolidayBlock k2009Blocks[] = {
    {{2009, 1, 1}, {2009, 1, 3}}, {{2009, 1, 25}, {2009, 1, 31}}, {{2009, 4, 4}, {2009, 4, 6}},
    {{2009, 5, 1}, {2009, 5, 3}}, {{2009, 5, 28}, {2009, 5, 30}}, {{2009, 10, 1}, {2009, 10, 8}},
};
constexpr CalendarDate k2009Working[] = {
    {2009, 1, 4}, {2009, 1, 24}, {2009, 2, 1}, {2009, 5, 31}, {2009, 9, 27}, {2009, 10, 10},
};

constexpr HolidayBlock k2010Blocks[] = {
    {{2010, 1, 1}, {2010, 1, 3}},   {{2010, 2, 13}, {2010, 2, 19}}, {{2010, 4, 3}, {2010, 4, 5}},
    {{2010, 5, 1}, {2010, 5, 3}},   {{2010, 6, 14}, {2010, 6, 16}}, {{2010, 9, 22}, {2010, 9, 24}},
    {{2010, 10, 1}, {2010, 10, 7}},
};
constexpr CalendarDate k2010Working[] = {
    {2010, 2, 20}, {2010, 2, 21}, {2010, 6, 12}, {2010, 6, 13},
    {2010, 9, 19}, {2010, 9, 25}, {2010, 9, 26}, {2010, 10, 9},
};

constexpr HolidayBlock k2011Blocks[] = {
    {{2011, 1, 1}, {2011, 1, 3}},   {{2011, 2, 2}, {2011, 2, 8}}, {{2011, 4, 3}, {2011, 4, 5}},
    {{2011, 4, 30}, {2011, 5, 2}},  {{2011, 6, 4}, {2011, 6, 6}}, {{2011, 9, 10}, {2011, 9, 12}},
    {{2011, 10, 1}, {2011, 10, 7}},
};
constexpr CalendarDate k2011Working[] = {
    {2011, 1, 30}, {2011, 2, 12}, {2011, 4, 2}, {2011, 10, 8}, {2011, 10, 9},
};

constexpr HolidayBlock k2012Blocks[] = {
    {{2012, 1, 1}, {2012, 1, 3}},  {{2012, 1, 22}, {2012, 1, 28}}, {{2012, 4, 2}, {2012, 4, 4}},
    {{2012, 4, 29}, {2012, 5, 1}}, {{2012, 6, 22}, {2012, 6, 24}}, {{2012, 9, 30}, {2012, 10, 7}},
};
constexpr CalendarDate k2012Working[] = {
    {2011, 12, 31}, {2012, 1, 21}, {2012, 1, 29}, {2012, 3, 31}, {2012, 4, 1}, {2012, 4, 28}, {2012, 9, 29},
};

constexpr HolidayBlock k2013Blocks[] = {
    {{2013, 1, 1}, {2013, 1, 3}},   {{2013, 2, 9}, {2013, 2, 15}},  {{2013, 4, 4}, {2013, 4, 6}},
    {{2013, 4, 29}, {2013, 5, 1}},  {{2013, 6, 10}, {2013, 6, 12}}, {{2013, 9, 19}, {2013, 9, 21}},
    {{2013, 10, 1}, {2013, 10, 7}},
};
constexpr CalendarDate k2013Working[] = {
    {2013, 1, 5},  {2013, 1, 6}, {2013, 2, 16}, {2013, 2, 17}, {2013, 4, 7},  {2013, 4, 27},
    {2013, 4, 28}, {2013, 6, 8}, {2013, 6, 9},  {2013, 9, 22}, {2013, 9, 29}, {2013, 10, 12},
};

constexpr HolidayBlock k2014Blocks[] = {
    {{2014, 1, 1}, {2014, 1, 1}},   {{2014, 1, 31}, {2014, 2, 6}}, {{2014, 4, 5}, {2014, 4, 7}},
    {{2014, 5, 1}, {2014, 5, 3}},   {{2014, 6, 2}, {2014, 6, 2}},  {{2014, 9, 8}, {2014, 9, 8}},
    {{2014, 10, 1}, {2014, 10, 7}},
};
constexpr CalendarDate k2014Working[] = {
    {2014, 1, 26}, {2014, 2, 8}, {2014, 5, 4}, {2014, 9, 28}, {2014, 10, 11},
};

// With the rest the State Council gave for the 70th anniversary of the
// victory, 3 to 5 September.
constexpr HolidayBlock k2015Blocks[] = {
    {{2015, 1, 1}, {2015, 1, 3}},   {{2015, 2, 18}, {2015, 2, 24}}, {{2015, 4, 5}, {2015, 4, 6}},
    {{2015, 5, 1}, {2015, 5, 1}},   {{2015, 6, 20}, {2015, 6, 22}}, {{2015, 9, 3}, {2015, 9, 5}},
    {{2015, 9, 27}, {2015, 9, 27}}, {{2015, 10, 1}, {2015, 10, 7}},
};
constexpr CalendarDate k2015Working[] = {
    {2015, 1, 4}, {2015, 2, 15}, {2015, 2, 28}, {2015, 9, 6}, {2015, 10, 10},
};

constexpr HolidayBlock k2016Blocks[] = {
    {{2016, 1, 1}, {2016, 1, 1}},   {{2016, 2, 7}, {2016, 2, 13}}, {{2016, 4, 4}, {2016, 4, 4}},
    {{2016, 5, 1}, {2016, 5, 2}},   {{2016, 6, 9}, {2016, 6, 11}}, {{2016, 9, 15}, {2016, 9, 17}},
    {{2016, 10, 1}, {2016, 10, 7}},
};
constexpr CalendarDate k2016Working[] = {
    {2016, 2, 6}, {2016, 2, 14}, {2016, 6, 12}, {2016, 9, 18}, {2016, 10, 8}, {2016, 10, 9},
};

constexpr HolidayBlock k2017Blocks[] = {
    {{2017, 1, 1}, {2017, 1, 2}}, {{2017, 1, 27}, {2017, 2, 2}},  {{2017, 4, 2}, {2017, 4, 4}},
    {{2017, 5, 1}, {2017, 5, 1}}, {{2017, 5, 28}, {2017, 5, 30}}, {{2017, 10, 1}, {2017, 10, 8}},
};
constexpr CalendarDate k2017Working[] = {
    {2017, 1, 22}, {2017, 2, 4}, {2017, 4, 1}, {2017, 5, 27}, {2017, 9, 30},
};

constexpr HolidayBlock k2018Blocks[] = {
    {{2018, 1, 1}, {2018, 1, 1}},   {{2018, 2, 15}, {2018, 2, 21}}, {{2018, 4, 5}, {2018, 4, 7}},
    {{2018, 4, 29}, {2018, 5, 1}},  {{2018, 6, 18}, {2018, 6, 18}}, {{2018, 9, 24}, {2018, 9, 24}},
    {{2018, 10, 1}, {2018, 10, 7}},
};
constexpr CalendarDate k2018Working[] = {
    {2018, 2, 11}, {2018, 2, 24}, {2018, 4, 8}, {2018, 4, 28}, {2018, 9, 29}, {2018, 9, 30},
};

// May Day as changed in March 2019 from the one day first announced.
constexpr HolidayBlock k2019Blocks[] = {
    {{2018, 12, 30}, {2019, 1, 1}}, {{2019, 2, 4}, {2019, 2, 10}}, {{2019, 4, 5}, {2019, 4, 5}},
    {{2019, 5, 1}, {2019, 5, 4}},   {{2019, 6, 7}, {2019, 6, 7}},  {{2019, 9, 13}, {2019, 9, 13}},
    {{2019, 10, 1}, {2019, 10, 7}},
};
constexpr CalendarDate k2019Working[] = {
    {2018, 12, 29}, {2019, 2, 2}, {2019, 2, 3}, {2019, 4, 28}, {2019, 5, 5}, {2019, 9, 29}, {2019, 10, 12},
};

// The Spring Festival as extended to 2 February in January 2020, which made
// Saturday 1 February a rest day again.
constexpr HolidayBlock k2020Blocks[] = {
    {{2020, 1, 1}, {2020, 1, 1}}, {{2020, 1, 24}, {2020, 2, 2}},  {{2020, 4, 4}, {2020, 4, 6}},
    {{2020, 5, 1}, {2020, 5, 5}}, {{2020, 6, 25}, {2020, 6, 27}}, {{2020, 10, 1}, {2020, 10, 8}},
};
constexpr CalendarDate k2020Working[] = {
    {2020, 1, 19}, {2020, 4, 26}, {2020, 5, 9}, {2020, 6, 28}, {2020, 9, 27}, {2020, 10, 10},
};

constexpr HolidayBlock k2021Blocks[] = {
    {{2021, 1, 1}, {2021, 1, 3}},   {{2021, 2, 11}, {2021, 2, 17}}, {{2021, 4, 3}, {2021, 4, 5}},
    {{2021, 5, 1}, {2021, 5, 5}},   {{2021, 6, 12}, {2021, 6, 14}}, {{2021, 9, 19}, {2021, 9, 21}},
    {{2021, 10, 1}, {2021, 10, 7}},
};
constexpr CalendarDate k2021Working[] = {
    {2021, 2, 7}, {2021, 2, 20}, {2021, 4, 25}, {2021, 5, 8}, {2021, 9, 18}, {2021, 9, 26}, {2021, 10, 9},
};

constexpr HolidayBlock k2022Blocks[] = {
    {{2022, 1, 1}, {2022, 1, 3}},   {{2022, 1, 31}, {2022, 2, 6}}, {{2022, 4, 3}, {2022, 4, 5}},
    {{2022, 4, 30}, {2022, 5, 4}},  {{2022, 6, 3}, {2022, 6, 5}},  {{2022, 9, 10}, {2022, 9, 12}},
    {{2022, 10, 1}, {2022, 10, 7}},
};
constexpr CalendarDate k2022Working[] = {
    {2022, 1, 29}, {2022, 1, 30}, {2022, 4, 2}, {2022, 4, 24}, {2022, 5, 7}, {2022, 10, 8}, {2022, 10, 9},
};

constexpr HolidayBlock k2023Blocks[] = {
    {{2022, 12, 31}, {2023, 1, 2}}, {{2023, 1, 21}, {2023, 1, 27}}, {{2023, 4, 5}, {2023, 4, 5}},
    {{2023, 4, 29}, {2023, 5, 3}},  {{2023, 6, 22}, {2023, 6, 24}}, {{2023, 9, 29}, {2023, 10, 6}},
};
constexpr CalendarDate k2023Working[] = {
    {2023, 1, 28}, {2023, 1, 29}, {2023, 4, 23}, {2023, 5, 6}, {2023, 6, 25}, {2023, 10, 7}, {2023, 10, 8},
};

constexpr HolidayBlock k2024Blocks[] = {
    {{2024, 1, 1}, {2024, 1, 1}},   {{2024, 2, 10}, {2024, 2, 17}}, {{2024, 4, 4}, {2024, 4, 6}},
    {{2024, 5, 1}, {2024, 5, 5}},   {{2024, 6, 10}, {2024, 6, 10}}, {{2024, 9, 15}, {2024, 9, 17}},
    {{2024, 10, 1}, {2024, 10, 7}},
};
constexpr CalendarDate k2024Working[] = {
    {2024, 2, 4},  {2024, 2, 18}, {2024, 4, 7},  {2024, 4, 28},
    {2024, 5, 11}, {2024, 9, 14}, {2024, 9, 29}, {2024, 10, 12},
};

// From 2025 the Spring Festival has four days, New Year's Eve among them, and
// May Day two (国务院令第795号).
constexpr HolidayBlock k2025Blocks[] = {
    {{2025, 1, 1}, {2025, 1, 1}}, {{2025, 1, 28}, {2025, 2, 4}}, {{2025, 4, 4}, {2025, 4, 6}},
    {{2025, 5, 1}, {2025, 5, 5}}, {{2025, 5, 31}, {2025, 6, 2}}, {{2025, 10, 1}, {2025, 10, 8}},
};
constexpr CalendarDate k2025Working[] = {
    {2025, 1, 26}, {2025, 2, 8}, {2025, 4, 27}, {2025, 9, 28}, {2025, 10, 11},
};

constexpr HolidayBlock k2026Blocks[] = {
    {{2026, 1, 1}, {2026, 1, 3}},   {{2026, 2, 15}, {2026, 2, 23}}, {{2026, 4, 4}, {2026, 4, 6}},
    {{2026, 5, 1}, {2026, 5, 5}},   {{2026, 6, 19}, {2026, 6, 21}}, {{2026, 9, 25}, {2026, 9, 27}},
    {{2026, 10, 1}, {2026, 10, 7}},
};
constexpr CalendarDate k2026Working[] = {
    {2026, 1, 4}, {2026, 2, 14}, {2026, 2, 28}, {2026, 5, 9}, {2026, 9, 20}, {2026, 10, 10},
};

// A document number is given only where it was checked against the notice.
constexpr HolidayYear kYears[] = {
    {2004, k2004Blocks, k2004Working, "国务院办公厅关于2004年部分节假日安排的通知"},
    {2005, k2005Blocks, k2005Working, "国务院办公厅关于2005年部分节假日安排的通知"},
    {2006, k2006Blocks, k2006Working, "国务院办公厅关于2006年部分节假日安排的通知（国办发明电〔2005〕35号）"},
    {2007, k2007Blocks, k2007Working, "国务院办公厅关于2007年部分节假日安排的通知（国办发明电〔2006〕49号）"},
    {2008, k2008Blocks, k2008Working, "国务院办公厅关于2008年部分节假日安排的通知"},
    {2009, k2009Blocks, k2009Working, "国务院办公厅关于2009年部分节假日安排的通知（国办发明电〔2008〕42号）"},
    {2010, k2010Blocks, k2010Working, "国务院办公厅关于2010年部分节假日安排的通知（国办发明电〔2009〕27号）"},
    {2011, k2011Blocks, k2011Working, "国务院办公厅关于2011年部分节假日安排的通知（国办发明电〔2010〕40号）"},
    {2012, k2012Blocks, k2012Working, "国务院办公厅关于2012年部分节假日安排的通知（国办发明电〔2011〕45号）"},
    {2013, k2013Blocks, k2013Working, "国务院办公厅关于2013年部分节假日安排的通知（国办发明电〔2012〕33号）"},
    {2014, k2014Blocks, k2014Working, "国务院办公厅关于2014年部分节假日安排的通知（国办发明电〔2013〕28号）"},
    {2015, k2015Blocks, k2015Working,
     "国务院办公厅关于2015年部分节假日安排的通知（国办发明电〔2014〕28号）；"
     "国务院关于中国人民抗日战争暨世界反法西斯战争胜利70周年纪念日调休放假的通知（国发明电〔2015〕1号）"},
    {2016, k2016Blocks, k2016Working, "国务院办公厅关于2016年部分节假日安排的通知（国办发明电〔2015〕18号）"},
    {2017, k2017Blocks, k2017Working, "国务院办公厅关于2017年部分节假日安排的通知（国办发明电〔2016〕17号）"},
    {2018, k2018Blocks, k2018Working, "国务院办公厅关于2018年部分节假日安排的通知（国办发明电〔2017〕12号）"},
    {2019, k2019Blocks, k2019Working,
     "国务院办公厅关于2019年部分节假日安排的通知（国办发明电〔2018〕15号）；"
     "国务院办公厅关于调整2019年劳动节假期安排的通知（国办发明电〔2019〕3号）"},
    {2020, k2020Blocks, k2020Working,
     "国务院办公厅关于2020年部分节假日安排的通知（国办发明电〔2019〕16号）；"
     "国务院办公厅关于延长2020年春节假期的通知（国办发明电〔2020〕1号）"},
    {2021, k2021Blocks, k2021Working, "国务院办公厅关于2021年部分节假日安排的通知（国办发明电〔2020〕27号）"},
    {2022, k2022Blocks, k2022Working, "国务院办公厅关于2022年部分节假日安排的通知（国办发明电〔2021〕11号）"},
    {2023, k2023Blocks, k2023Working, "国务院办公厅关于2023年部分节假日安排的通知（国办发明电〔2022〕16号）"},
    {2024, k2024Blocks, k2024Working, "国务院办公厅关于2024年部分节假日安排的通知（国办发明电〔2023〕7号）"},
    {2025, k2025Blocks, k2025Working, "国务院办公厅关于2025年部分节假日安排的通知（国办发明电〔2024〕12号）"},
    {2026, k2026Blocks, k2026Working, "国务院办公厅关于2026年部分节假日安排的通知（国办发明电〔2025〕7号）"},
};

// How the rest days inside the period move its last day. The deadline
// calendars up to 2017 add them as calendar days (Jiangxi 2015: National Day
// 1 to 7 October, deadline 22 October); the tax administration's yearly
// deadline notices from 2018 add them as working days (2018: 24 October;
// 2021: 26 October).
enum class HolidayDays { calendar, working };

constexpr Dated<HolidayDays> kHolidayDays[] = {
    {{1994, 1, 1}, {2017, 12, 31}, HolidayDays::calendar, "税收征收管理法实施细则第一百零九条"},
    {{2018, 1, 1},
     kStillInForce,
     HolidayDays::working,
     "国家税务总局办公厅历年申报纳税期限通知，如税总办函〔2020〕242号、税总办征科函〔2025〕64号"},
};

// A deadline a yearly notice published that the counting does not give.
struct PublishedDeadline {
    CalendarDate deadline;
    CalendarDate day;
    std::string_view document;
};

constexpr PublishedDeadline kPublished[] = {
    // "10月1日至8日放假8天，顺延至10月23日": the eight days as calendar days.
    {{2020, 10, 15}, {2020, 10, 23}, "税总办函〔2019〕449号"},
};

// Day numbers count from a Monday, so the weekday is the remainder by seven.
bool isWeekend(std::int64_t day) { return day % 7 >= 5; }

bool inBlock(CalendarDate date) {
    for (const HolidayYear& year : kYears)
        for (const HolidayBlock& block : year.blocks)
            if (block.first <= date && date <= block.last) return true;
    return false;
}

bool madeWorking(CalendarDate date) {
    for (const HolidayYear& year : kYears)
        for (CalendarDate day : year.workingDays)
            if (day == date) return true;
    return false;
}

bool restDay(std::int64_t day) {
    const CalendarDate date = calendarDate(day);
    return inBlock(date) || (isWeekend(day) && !madeWorking(date));
}

HolidayDays holidayDaysOn(CalendarDate deadline) {
    for (const Dated<HolidayDays>& rule : kHolidayDays)
        if (rule.inForceOn(deadline)) return rule.figures;
    return HolidayDays::calendar;
}

// The first working day from `day` on; empty where the search leaves the table.
std::optional<std::int64_t> workingDayFrom(std::int64_t day) {
    for (;; ++day) {
        if (!holidayYearKnown(calendarDate(day).year)) return std::nullopt;
        if (!restDay(day)) return day;
    }
}

}  // namespace

std::span<const HolidayYear> holidayYears() { return kYears; }

bool holidayYearKnown(int year) {
    for (const HolidayYear& entry : kYears)
        if (entry.year == year) return true;
    return false;
}

bool isRestDay(CalendarDate date) {
    const std::optional<std::int64_t> day = dayNumber(date);
    return day && restDay(*day);
}

MovedDeadline movedDeadline(CalendarDate deadline) {
    const MovedDeadline unknown{deadline, false};
    const std::optional<std::int64_t> last = dayNumber(deadline);
    if (!last || !holidayYearKnown(deadline.year)) return unknown;
    for (const PublishedDeadline& published : kPublished)
        if (published.deadline == deadline) return {published.day, true};

    // "在期限内有连续3日以上法定休假日": only a run of three or more rest
    // days counted inside the period, from its first day, moves the deadline.
    const std::int64_t first = *dayNumber({deadline.year, deadline.month, 1});
    std::int64_t holidayDays = 0;
    std::int64_t run = 0;
    for (std::int64_t day = first; day <= *last; ++day) {
        if (restDay(day)) {
            ++run;
            continue;
        }
        if (run >= 3) holidayDays += run;
        run = 0;
    }
    if (run >= 3) holidayDays += run;

    std::optional<std::int64_t> moved;
    if (holidayDaysOn(deadline) == HolidayDays::calendar || holidayDays == 0) {
        // Then a last day at rest moves to the day after the rest ends.
        moved = workingDayFrom(*last + holidayDays);
    } else {
        moved = *last;
        for (std::int64_t n = 0; n < holidayDays && moved; ++n) moved = workingDayFrom(*moved + 1);
    }
    if (!moved) return unknown;
    return {calendarDate(*moved), true};
}

}  // namespace vesmira
