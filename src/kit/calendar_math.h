#pragma once

#include "base/date_time.h"

#include <optional>

// Date arithmetic of the month calendar, free of widgets. Weeks start on Sunday throughout;
// a month is shown as six week rows of seven days (42 cells), the 1st in the column of its
// weekday, the cells before it holding the end of the previous month and the cells after the
// last day the start of the next one. Dates are whole days (time of day is dropped).
namespace kit {

using bv::TDateTime;

// Options of the month calendar, one bit each.
enum TCaOption : unsigned {
    caDrawFocus = 0x01,
    caShowPrevMonth = 0x02,
    caShowNextMonth = 0x04,
    caShowToday = 0x08,
    caShowWeekNum = 0x10,
    caUseEllipticSelection = 0x20,
    caUseShortTitle = 0x40
};
using TCaOptions = unsigned;

// What a single selection covers around the date: the day, Sunday to Saturday, or Monday to
// Friday of its week.
enum TCaSelectType : int { stOneDay, stWeek, stWorkWeek };

// The unit of ShiftDate.
enum TDateShiftUnit : int { dsYears, dsMonths, dsDays };

constexpr int CalendarWeekRows = 6;
constexpr int CalendarCellCount = 7 * CalendarWeekRows;
constexpr int FirstCalendarYear = 1;
constexpr int LastCalendarYear = 9999;

// The date of year/month/day with the day clamped to 1 .. the month's length and the year to
// the years a TDateTime covers.
TDateTime EncodeClampedDate(int year, int month, int day);
// A value as a date the calendar can hold: one before the first or after the last day of its
// years becomes that day; no date for NaN.
std::optional<TDateTime> CalendarDate(TDateTime value);

// Moves a date by n years, months or days. Years and months keep the day, clamped to the length
// of the month reached; days move across month and year ends. The result stays within the years
// a TDateTime covers.
TDateTime ShiftDate(TDateTime date, TDateShiftUnit unit, int n);

// The writers of the calendar's Year, Month and Day: the part is clamped (a value below 1 becomes
// 1, a month above 12 becomes 12, a day above the month's length becomes that length), the day
// is then clamped to the resulting month. None when the part already has that value.
std::optional<TDateTime> DateWithYear(TDateTime date, int year);
std::optional<TDateTime> DateWithMonth(TDateTime date, int month);
std::optional<TDateTime> DateWithDay(TDateTime date, int day);

// Whole days from start to end, both inclusive when used as a selection.
struct TDateRange
{
    TDateTime First;
    TDateTime Last;
    bool Contains(TDateTime date) const;
    bool operator==(const TDateRange &) const = default;
};

// The days a single selection around date covers.
TDateRange SingleSelection(TDateTime date, TCaSelectType type);

// A multi-day selection between date and the other end of the range. While a range is being
// extended, focused is the day with the focus frame: when it lies before date it replaces the
// start, when after, the end. With stWeek or stWorkWeek the start moves back to its week's
// Sunday or Monday and the end forward to its Saturday or Friday.
TDateRange RangeSelection(TDateTime date, TDateTime anchor, std::optional<TDateTime> focused, TCaSelectType type);

// One month as the calendar lays it out. Day numbers count from the 1st of the month: 0 and
// below are days of the previous month, numbers beyond the month's length days of the next.
class TMonthGrid
{
public:
    TMonthGrid(int year, int month);
    static TMonthGrid Of(TDateTime date);

    int Year() const { return FYear; }
    int Month() const { return FMonth; }
    int DaysInMonth() const { return FDaysInMonth; }
    // DayOfWeek of the 1st minus 1: 0 when the month starts on a Sunday .. 6 on a Saturday.
    int FirstDayOffset() const { return FFirstDayOffset; }
    // The week number of the 1st: the week holding 1 January is week 1, weeks start on Sunday.
    int FirstWeekNumber() const { return FFirstWeekNumber; }

    // Cells before the 1st (days of the previous month) and after the last day (the next month).
    int PreviousMonthDays() const { return FFirstDayOffset; }
    int NextMonthDays() const { return CalendarCellCount - FFirstDayOffset - FDaysInMonth; }

    // Cell 0 .. 41 (row-major, Sunday first) and the day number shown in it.
    int DayNumberOfCell(int cell) const { return cell - FFirstDayOffset + 1; }
    int CellOfDayNumber(int dayNumber) const { return dayNumber + FFirstDayOffset - 1; }
    // The day number that date has in this grid (outside 1 .. DaysInMonth for other months).
    int DayNumberOf(TDateTime date) const;
    TDateTime DateOf(int dayNumber) const;
    // The day of the month a day number shows: the previous month's last days, this month's
    // days, or 1, 2 ... of the next month.
    int DayShown(int dayNumber) const;

    // Whether a cell with this day number may be picked: this month's days always, neighbour
    // days only when the options show them.
    bool IsUsable(int dayNumber, TCaOptions options) const;

    // The week number computed for week row 0 .. 5 (may run past the year's last week).
    int WeekNumberOfRow(int row) const { return FFirstWeekNumber + row; }
    // The week number the calendar shows for a row: rows numbered 54 or more lie at the turn
    // of the year and show the next year's week: 1 for the row holding 1 January, else 2.
    int ShownWeekNumber(int row) const;

private:
    int FYear;
    int FMonth;
    int FDaysInMonth;
    int FFirstDayOffset;
    int FFirstWeekNumber;
    TDateTime FFirstDay;
};

} // namespace kit
