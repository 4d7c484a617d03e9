#include "kit/calendar_layout.h"
#include "kit/calendar_math.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

using namespace kit;
using bv::EncodeDate;
using bv::TDateTime;

namespace {

struct MonthCase
{
    int year, month;
    int firstDayOffset; // 0 Sunday .. 6 Saturday
    int daysInMonth;
    int previousDays, nextDays;
    int firstCellShows, lastCellShows; // day of the month in cells 0 and 41
    int firstWeek;
};

// Checked against a proleptic Gregorian calendar; 1900 and 2100 are not leap years, 2000 is.
const std::vector<MonthCase> kMonths = {
    {2010, 3, 1, 31, 1, 10, 28, 10, 10}, // 1 March 2010 is a Monday
    {2024, 2, 4, 29, 4, 9, 28, 9, 5},    // leap February, starts on a Thursday
    {1900, 1, 1, 31, 1, 10, 31, 10, 1},  //
    {1900, 2, 4, 28, 4, 10, 28, 10, 5},  // 1900: no 29 February
    {2000, 1, 6, 31, 6, 5, 26, 5, 1},    // starts on a Saturday: six days of December
    {2000, 2, 2, 29, 2, 11, 30, 11, 6},  // 2000: 29 February
    {2100, 1, 5, 31, 5, 6, 27, 6, 1},    //
    {2100, 2, 1, 28, 1, 13, 31, 13, 6},  // 2100: no 29 February
    {2023, 10, 0, 31, 0, 11, 1, 11, 40}, // starts on a Sunday: no previous-month days
    {2015, 2, 0, 28, 0, 14, 1, 14, 6},   // 28 days from a Sunday: two full weeks of March
};

} // namespace

TEST(CalendarMath, MonthGridTable)
{
    for (const MonthCase &c : kMonths) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month);
        const TMonthGrid grid(c.year, c.month);
        EXPECT_EQ(grid.FirstDayOffset(), c.firstDayOffset);
        EXPECT_EQ(grid.DaysInMonth(), c.daysInMonth);
        EXPECT_EQ(grid.PreviousMonthDays(), c.previousDays);
        EXPECT_EQ(grid.NextMonthDays(), c.nextDays);
        EXPECT_EQ(grid.DayShown(grid.DayNumberOfCell(0)), c.firstCellShows);
        EXPECT_EQ(grid.DayShown(grid.DayNumberOfCell(CalendarCellCount - 1)), c.lastCellShows);
        EXPECT_EQ(grid.FirstWeekNumber(), c.firstWeek);
        // The 1st sits in the column of its weekday, in the first week row.
        EXPECT_EQ(grid.CellOfDayNumber(1), c.firstDayOffset);
        EXPECT_EQ(bv::DayOfWeek(grid.DateOf(1)), c.firstDayOffset + 1);
        EXPECT_EQ(grid.DateOf(c.daysInMonth + 1), EncodeClampedDate(c.year, c.month, c.daysInMonth) + 1);
    }
}

TEST(CalendarMath, DateOfADayNumberCrossesIntoTheNeighbourMonths)
{
    const TMonthGrid march2010(2010, 3);
    EXPECT_EQ(march2010.DateOf(0), EncodeDate(2010, 2, 28));
    EXPECT_EQ(march2010.DateOf(32), EncodeDate(2010, 4, 1));
    EXPECT_EQ(march2010.DayNumberOf(EncodeDate(2010, 2, 28) + 0.75), 0);
    EXPECT_EQ(march2010.DayNumberOf(EncodeDate(2010, 3, 10)), 10);
    EXPECT_EQ(TMonthGrid::Of(EncodeDate(2024, 2, 29)).Month(), 2);
}

TEST(CalendarMath, UsableCellsDependOnTheNeighbourOptions)
{
    const TMonthGrid grid(2024, 2); // four previous-month cells (-3 .. 0), nine next-month cells (30 .. 38)
    struct Case
    {
        int dayNumber;
        TCaOptions options;
        bool usable;
    };
    const std::vector<Case> cases = {
        {1, 0, true},
        {29, 0, true},
        {0, 0, false},
        {0, caShowPrevMonth, true},
        {-3, caShowPrevMonth, true},
        {-4, caShowPrevMonth, false}, // not a cell of the grid
        {30, caShowPrevMonth, false},
        {30, caShowNextMonth, true},
        {38, caShowNextMonth, true},
        {39, caShowNextMonth, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(grid.IsUsable(c.dayNumber, c.options), c.usable) << c.dayNumber << " options " << c.options;
}

TEST(CalendarMath, WeekNumbersAtTheTurnOfTheYear)
{
    struct Case
    {
        int year, month, row;
        int computed, shown;
    };
    const std::vector<Case> cases = {
        {2010, 3, 0, 10, 10},  {2013, 12, 4, 53, 53}, // 29 December 2013 .. 4 January 2014
        {2013, 12, 5, 54, 2},                         // 5 .. 11 January 2014: the second week of 2014
        {2011, 12, 5, 54, 1},                         // 1 January 2012 is a Sunday: its row is week 1
        {2000, 12, 5, 54, 1},                         // 31 December 2000 .. 6 January 2001 holds New Year's Day
        {2000, 12, 4, 53, 53},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << " row " << c.row);
        const TMonthGrid grid(c.year, c.month);
        EXPECT_EQ(grid.WeekNumberOfRow(c.row), c.computed);
        EXPECT_EQ(grid.ShownWeekNumber(c.row), c.shown);
    }
}

TEST(CalendarMath, ShiftDateClampsTheDayToTheMonthReached)
{
    struct Case
    {
        TDateTime from;
        TDateShiftUnit unit;
        int n;
        TDateTime to;
    };
    const std::vector<Case> cases = {
        {EncodeDate(2004, 2, 29), dsYears, -1, EncodeDate(2003, 2, 28)},
        {EncodeDate(2004, 2, 29), dsYears, 4, EncodeDate(2008, 2, 29)},
        {EncodeDate(2001, 1, 31), dsMonths, 1, EncodeDate(2001, 2, 28)},
        {EncodeDate(2000, 1, 31), dsMonths, 1, EncodeDate(2000, 2, 29)},
        {EncodeDate(2100, 3, 31), dsMonths, -1, EncodeDate(2100, 2, 28)},
        {EncodeDate(2010, 3, 15), dsMonths, -12, EncodeDate(2009, 3, 15)},
        {EncodeDate(2010, 11, 30), dsMonths, 4, EncodeDate(2011, 3, 30)},
        {EncodeDate(2010, 3, 1), dsDays, -1, EncodeDate(2010, 2, 28)},
        {EncodeDate(1999, 12, 31), dsDays, 1, EncodeDate(2000, 1, 1)},
        {EncodeDate(2024, 2, 26), dsDays, 7, EncodeDate(2024, 3, 4)},
        {EncodeDate(2010, 3, 10) + 0.5, dsDays, 0, EncodeDate(2010, 3, 10)},
        // The ends of the covered range hold instead of failing.
        {EncodeDate(9999, 12, 31), dsDays, 1, EncodeDate(9999, 12, 31)},
        {EncodeDate(9999, 6, 15), dsYears, 1, EncodeDate(9999, 6, 15)},
        {EncodeDate(1, 2, 10), dsMonths, -4, EncodeDate(1, 1, 10)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ShiftDate(c.from, c.unit, c.n), c.to) << c.from << " unit " << c.unit << " by " << c.n;
}

TEST(CalendarMath, DatesOutsideTheCalendarYearsBecomeItsFirstOrLastDay)
{
    const TDateTime first = EncodeDate(1, 1, 1);
    const TDateTime last = EncodeDate(9999, 12, 31);
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case
    {
        TDateTime given;
        std::optional<TDateTime> expected;
    } cases[] = {
        {EncodeDate(2024, 2, 29) + 0.25, EncodeDate(2024, 2, 29) + 0.25},
        {last + 0.5, last + 0.5},   // noon of the last day is still inside
        {first - 0.5, first - 0.5}, // noon of the first day: negative values count the time forward
        {last + 1, last},
        {1e300, last},
        {infinity, last},
        {first - 1, first},
        {-1e300, first},
        {-infinity, first},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CalendarDate(c.given), c.expected) << c.given;
}

TEST(CalendarMath, PartWritersClampAndSkipUnchangedParts)
{
    EXPECT_EQ(DateWithDay(EncodeDate(2010, 4, 10), 31), EncodeDate(2010, 4, 30));
    EXPECT_EQ(DateWithDay(EncodeDate(2010, 4, 10), 0), EncodeDate(2010, 4, 1));
    EXPECT_EQ(DateWithMonth(EncodeDate(2001, 1, 31), 2), EncodeDate(2001, 2, 28));
    EXPECT_EQ(DateWithMonth(EncodeDate(2001, 1, 31), 13), EncodeDate(2001, 12, 31));
    EXPECT_EQ(DateWithYear(EncodeDate(2000, 2, 29), 1900), EncodeDate(1900, 2, 28));
    EXPECT_EQ(DateWithYear(EncodeDate(2000, 2, 29), -5), EncodeDate(1, 2, 28));
    EXPECT_EQ(DateWithDay(EncodeDate(2010, 4, 30), 40), std::nullopt); // clamps to the 30th it already is
    EXPECT_EQ(DateWithMonth(EncodeDate(2010, 12, 5), 12), std::nullopt);
    EXPECT_EQ(DateWithYear(EncodeDate(2010, 12, 5) + 0.5, 2010), std::nullopt);
}

TEST(CalendarMath, SelectionsCoverTheDayOrItsWeek)
{
    const TDateTime wednesday = EncodeDate(2010, 3, 10);
    EXPECT_EQ(SingleSelection(wednesday + 0.25, stOneDay), (TDateRange{wednesday, wednesday}));
    EXPECT_EQ(SingleSelection(wednesday, stWeek), (TDateRange{EncodeDate(2010, 3, 7), EncodeDate(2010, 3, 13)}));
    EXPECT_EQ(SingleSelection(wednesday, stWorkWeek), (TDateRange{EncodeDate(2010, 3, 8), EncodeDate(2010, 3, 12)}));
    // A week crossing the month end.
    EXPECT_EQ(SingleSelection(EncodeDate(2024, 2, 29), stWeek),
              (TDateRange{EncodeDate(2024, 2, 25), EncodeDate(2024, 3, 2)}));

    const TDateRange range = SingleSelection(wednesday, stOneDay);
    EXPECT_TRUE(range.Contains(wednesday + 0.9));
    EXPECT_FALSE(range.Contains(wednesday + 1));
}

TEST(CalendarMath, RangeSelectionRunsBetweenDateAnchorAndFocus)
{
    const TDateTime d10 = EncodeDate(2010, 3, 10);
    const TDateTime d4 = EncodeDate(2010, 3, 4);
    const TDateTime d20 = EncodeDate(2010, 3, 20);
    EXPECT_EQ(RangeSelection(d10, d4, std::nullopt, stOneDay), (TDateRange{d4, d10}));
    EXPECT_EQ(RangeSelection(d4, d10, std::nullopt, stOneDay), (TDateRange{d4, d10}));
    // The focused day replaces the end on its side of the date.
    EXPECT_EQ(RangeSelection(d10, d4, d20, stOneDay), (TDateRange{d4, d20}));
    EXPECT_EQ(RangeSelection(d10, d20, d4, stOneDay), (TDateRange{d4, d20}));
    EXPECT_EQ(RangeSelection(d10, d4, d10, stOneDay), (TDateRange{d4, d10}));
    // Whole weeks: Thursday 4th back to Sunday 28 February, Saturday 20th stays.
    EXPECT_EQ(RangeSelection(d10, d4, d20, stWeek), (TDateRange{EncodeDate(2010, 2, 28), d20}));
    EXPECT_EQ(RangeSelection(d10, d4, d20, stWorkWeek), (TDateRange{EncodeDate(2010, 3, 1), EncodeDate(2010, 3, 19)}));
}

TEST(CalendarLayout, SizesAndCells)
{
    const TCalendarLayout plain(1, 30, 18, false);
    EXPECT_EQ(plain.FittedSize(), QSize(7 * 30 + 2, 8 * 18 + 2));
    EXPECT_EQ(plain.TitleRect(212), QRect(1, 1, 210, 18));
    EXPECT_EQ(plain.GridRect(), QRect(1, 37, 210, 108));
    EXPECT_EQ(plain.GridCellRect(0), QRect(1, 37, 30, 18));
    EXPECT_EQ(plain.GridCellRect(8), QRect(31, 55, 30, 18));

    const TCalendarLayout weeks(0, 30, 18, true);
    EXPECT_EQ(weeks.FittedSize(), QSize(8 * 30, 8 * 18));
    EXPECT_EQ(weeks.WeekNumberRect(1), QRect(0, 54, 30, 18));
    EXPECT_EQ(weeks.GridCellRect(0), QRect(30, 36, 30, 18));
    EXPECT_EQ(weeks.CellCentre(0), QPoint(45, 45));

    const TCalendarLayout fitted = TCalendarLayout::Fit(QSize(212, 146), 1, false);
    EXPECT_EQ(fitted.CellWidth(), 30);
    EXPECT_EQ(fitted.CellHeight(), 18);
}

TEST(CalendarLayout, CellUnderAPointTable)
{
    const TCalendarLayout layout(1, 30, 18, true);
    struct Case
    {
        QPoint point;
        int cell;
    };
    const std::vector<Case> cases = {
        {{31, 37}, 0},   // top-left pixel of the first day cell
        {{60, 54}, 0},   // its bottom-right pixel
        {{61, 37}, 1},   //
        {{240, 37}, 6},  // Saturday column
        {{31, 55}, 7},   // second week row
        {{240, 144}, 41} // last cell
    };
    for (const Case &c : cases)
        EXPECT_EQ(layout.CellAt(c.point), c.cell) << c.point.x() << "," << c.point.y();
    EXPECT_TRUE(layout.GridRect().contains(QPoint(240, 144)));
    EXPECT_FALSE(layout.GridRect().contains(QPoint(241, 144)));
}
