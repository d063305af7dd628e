#pragma once

// Public holidays by the State Council General Office's yearly notice of
// holiday arrangements, and the deadline of withheld tax moved for them
// (税收征收管理法实施细则 art. 109, 2002, and art. 109 of the 1993 rules
// before it): a deadline on a rest day moves to the day after the rest ends,
// and three or more consecutive rest days inside the period move it by as
// many days.

#include <span>
#include <string_view>

#include "common/dates.h"

namespace vesmira {

// One 放假 period, first to last day as the notice announces it.
struct HolidayBlock {
    CalendarDate first;
    CalendarDate last;
};

// One year's notice: its 放假 periods and the weekend days it makes working
// days (调休上班), each in date order. A New Year's period, and the weekend
// worked for it, may fall in the December before. Later notices that changed
// the year are folded in and named in `document`.
struct HolidayYear {
    int year;
    std::span<const HolidayBlock> blocks;
    std::span<const CalendarDate> workingDays;
    std::string_view document;
};

// The notices, one a year, in year order.
std::span<const HolidayYear> holidayYears();

// Whether the table holds the year's notice. The last days of December also
// depend on the next year's notice, which may make a weekend there a working
// day; they are taken as known with their own year.
bool holidayYearKnown(int year);

// A Saturday or Sunday not made a working day, or a day of a 放假 period.
// Outside the known years only the weekend counts.
bool isRestDay(CalendarDate date);

struct MovedDeadline {
    CalendarDate day;
    bool known;  // false, and `day` the deadline itself, where the table lacks a year the move depends on
};

// The last day of a period that runs from the first of the deadline's month
// to `deadline`, moved for the rest days in it.
MovedDeadline movedDeadline(CalendarDate deadline);

}  // namespace vesmira
