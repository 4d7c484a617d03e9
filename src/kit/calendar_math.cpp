/*
 * Does the calendar's date arithmetic on day counts, where adding 1 moves one day. Dates are taken
 * apart into year, month and day, changed, and put together again through clamping, so the
 * single-date routines stay within the supported years. The selection routines first build a plain
 * range of days and then widen it to weeks. TMonthGrid works out the first day, its weekday and
 * its week number once, and derives cells and dates from these by adding and subtracting.
 */
#include "kit/calendar_math.h"

#include <algorithm>
#include <cmath>

namespace kit {

using namespace bv;

namespace {

// The day a value falls on, without its time of day.
TDateTime WholeDay(TDateTime date)
{
    return std::trunc(date);
}

// Keeps a day count within 0001-01-01 .. 9999-12-31.
TDateTime ClampDay(TDateTime day)
{
    return std::clamp(day, static_cast<TDateTime>(MinDateDay), static_cast<TDateTime>(MaxDateDay));
}

// DayOfWeek is 1 for Sunday, so a Wednesday (4) moves back 3 days to Sunday and forward 3 to
// Saturday. With stWorkWeek a single Sunday gives the Monday to Friday after it and a Saturday the
// five days before it, so the range need not hold the date itself.
TDateRange WidenToWeeks(TDateRange range, TCaSelectType type)
{
    switch (type) {
    case stWeek:
        return {range.First - DayOfWeek(range.First) + 1, range.Last - DayOfWeek(range.Last) + 7};
    case stWorkWeek:
        return {range.First - DayOfWeek(range.First) + 2, range.Last - DayOfWeek(range.Last) + 6};
    default:
        return range;
    }
}

struct TDateParts
{
    int year = 0, month = 0, day = 0;
};

TDateParts Decode(TDateTime date)
{
    TDateParts parts;
    DecodeDate(date, parts.year, parts.month, parts.day);
    return parts;
}

} // namespace

TDateTime EncodeClampedDate(int year, int month, int day)
{
    year = std::clamp(year, FirstCalendarYear, LastCalendarYear);
    month = std::clamp(month, 1, 12);
    // The day comes last because its limit depends on the clamped year and month: day 31 in
    // February 2023 becomes 28.
    day = std::clamp(day, 1, bv::DaysInMonth(year, month));
    return EncodeDate(year, month, day);
}

std::optional<TDateTime> CalendarDate(TDateTime value)
{
    // Comparisons with NaN are false, so without this test NaN would pass both limits below and be
    // returned as a date.
    if (std::isnan(value))
        return std::nullopt;
    // The day of a negative value is its whole part too: -693593.5 is noon of the first day.
    if (WholeDay(value) < MinDateDay)
        return static_cast<TDateTime>(MinDateDay);
    if (WholeDay(value) > MaxDateDay)
        return static_cast<TDateTime>(MaxDateDay);
    // The time of day is kept here; only the limits are compared by whole days, so an evening on
    // the last day is still accepted.
    return value;
}

TDateTime ShiftDate(TDateTime date, TDateShiftUnit unit, int n)
{
    const TDateParts d = Decode(date);
    switch (unit) {
    case dsYears:
        return EncodeClampedDate(d.year + n, d.month, d.day);
    case dsMonths: {
        const long long first = static_cast<long long>(FirstCalendarYear) * 12;
        const long long last = static_cast<long long>(LastCalendarYear) * 12 + 11;
        // Months are counted from year 0 with January as 0. 31 January 2024 plus one month is 2024
        // * 12 + 0 + 1 = 24289, which splits into year 2024 and remainder 1, February, where the
        // day becomes 29. The wide type keeps a large n from overflowing before the clamp.
        const long long total = std::clamp(static_cast<long long>(d.year) * 12 + (d.month - 1) + n, first, last);
        return EncodeClampedDate(static_cast<int>(total / 12), static_cast<int>(total % 12) + 1, d.day);
    }
    case dsDays:
        return ClampDay(WholeDay(date) + n);
    }
    return WholeDay(date);
}

std::optional<TDateTime> DateWithYear(TDateTime date, int year)
{
    const TDateParts d = Decode(date);
    year = std::clamp(year, FirstCalendarYear, LastCalendarYear);
    // Returning no date leaves the caller's value untouched, including a time of day that
    // re-encoding would drop.
    if (year == d.year)
        return std::nullopt;
    return EncodeClampedDate(year, d.month, d.day);
}

std::optional<TDateTime> DateWithMonth(TDateTime date, int month)
{
    const TDateParts d = Decode(date);
    month = std::clamp(month, 1, 12);
    if (month == d.month)
        return std::nullopt;
    return EncodeClampedDate(d.year, month, d.day);
}

std::optional<TDateTime> DateWithDay(TDateTime date, int day)
{
    const TDateParts d = Decode(date);
    day = std::clamp(day, 1, bv::DaysInMonth(d.year, d.month));
    if (day == d.day)
        return std::nullopt;
    return EncodeDate(d.year, d.month, day);
}

bool TDateRange::Contains(TDateTime date) const
{
    const TDateTime day = WholeDay(date);
    return First <= day && day <= Last;
}

TDateRange SingleSelection(TDateTime date, TCaSelectType type)
{
    const TDateTime day = WholeDay(date);
    return WidenToWeeks({day, day}, type);
}

TDateRange RangeSelection(TDateTime date, TDateTime anchor, std::optional<TDateTime> focused, TCaSelectType type)
{
    const TDateTime day = WholeDay(date);
    const TDateTime other = WholeDay(anchor);
    TDateRange range{std::min(day, other), std::max(day, other)};
    // The focused day replaces an end even when that shortens the range: date 10 and anchor 14
    // with focus 12 give 10 .. 12, with focus 8 they give 8 .. 14. A focus on the date itself
    // changes nothing.
    if (focused) {
        const TDateTime focusDay = WholeDay(*focused);
        if (focusDay < day)
            range.First = focusDay;
        else if (focusDay > day)
            range.Last = focusDay;
    }
    return WidenToWeeks(range, type);
}

// The initialisers read FYear and FMonth after clamping, so these two must stay declared before
// the members computed from them.
TMonthGrid::TMonthGrid(int year, int month)
    : FYear(std::clamp(year, FirstCalendarYear, LastCalendarYear)), FMonth(std::clamp(month, 1, 12)),
      FDaysInMonth(bv::DaysInMonth(FYear, FMonth)), FFirstDay(EncodeDate(FYear, FMonth, 1))
{
    FFirstDayOffset = DayOfWeek(FFirstDay) - 1;
    const TDateTime newYear = EncodeDate(FYear, 1, 1);
    // Counts the days from the Sunday on or before 1 January. For February 2023 that is 31 days,
    // as the year began on a Sunday, and 31 / 7 + 1 = 5.
    FFirstWeekNumber = static_cast<int>(FFirstDay - newYear + DayOfWeek(newYear) - 1) / 7 + 1;
}

TMonthGrid TMonthGrid::Of(TDateTime date)
{
    const TDateParts d = Decode(date);
    return TMonthGrid(d.year, d.month);
}

int TMonthGrid::DayNumberOf(TDateTime date) const
{
    return static_cast<int>(WholeDay(date) - FFirstDay) + 1;
}

TDateTime TMonthGrid::DateOf(int dayNumber) const
{
    // Cells before the first or after the last supported day all give that limit day.
    return ClampDay(FFirstDay + dayNumber - 1);
}

int TMonthGrid::DayShown(int dayNumber) const
{
    if (dayNumber >= 1 && dayNumber <= FDaysInMonth)
        return dayNumber;
    return Decode(DateOf(dayNumber)).day;
}

bool TMonthGrid::IsUsable(int dayNumber, TCaOptions options) const
{
    // With the 1st on a Wednesday the offset is 3 and the cells before it carry -2, -1 and 0, so
    // anything at or below -3 lies outside the grid.
    if (dayNumber < 1)
        return (options & caShowPrevMonth) != 0 && dayNumber > -FFirstDayOffset;
    if (dayNumber > FDaysInMonth)
        return (options & caShowNextMonth) != 0 && dayNumber <= FDaysInMonth + NextMonthDays();
    return true;
}

int TMonthGrid::ShownWeekNumber(int row) const
{
    const int week = WeekNumberOfRow(row);
    if (week < 54)
        return week;
    // The row's Sunday, counted in weeks from the Sunday that starts the next year's week 1.
    const TDateTime rowStart = FFirstDay - FFirstDayOffset + 7 * row;
    // December 2024 has rows 49 .. 54. New Year's Eve is a Tuesday, so the next year's week 1
    // starts on 29 December; the last row starts on 5 January, 7 days later, and shows 7 / 7 + 1 =
    // 2.
    const TDateTime newYearsEve = EncodeDate(FYear, 12, 31);
    const int nextNewYearOffset = DayOfWeek(newYearsEve) % 7; // 0 for a Sunday
    const TDateTime firstWeekStart = newYearsEve + 1 - nextNewYearOffset;
    return static_cast<int>(rowStart - firstWeekStart) / 7 + 1;
}

} // namespace kit
