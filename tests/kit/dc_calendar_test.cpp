#include "kit/dc_calendar.h"

#include "input_events.h"
#include "kit/popup_selector.h"
#include "kit_pixels.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

using namespace kit;
using namespace kit_test;
using bv::EncodeDate;
using bv::TDateTime;
using bv::platform::ColorToRGB;

namespace {

// A calendar on a shown parent, as in a dialog.
struct ShownCalendar
{
    QWidget parent;
    TDCCalendar *calendar;
    std::vector<TDateTime> changes;

    explicit ShownCalendar(TDateTime date)
    {
        calendar = new TDCCalendar(&parent);
        calendar->SetDate(date);
        calendar->OnChange = [this](TDCCalendar *, TDateTime d) { changes.push_back(d); };
        parent.resize(calendar->size() + QSize(20, 20));
        parent.show();
    }

    QPoint CentreOfDay(int dayNumber) const { return calendar->DayCellRect(dayNumber).center(); }
};

} // namespace

TEST(DCCalendar, SizesItselfToSevenCellsAndEightRowsPlusTheBorder)
{
    TDCCalendar calendar;
    const TCalendarLayout layout = calendar.Layout();
    EXPECT_EQ(calendar.size(), QSize(7 * layout.CellWidth() + 2, 8 * layout.CellHeight() + 2));
    EXPECT_GT(layout.CellWidth(), 8);
    EXPECT_GT(layout.CellHeight(), 4);
    calendar.resize(500, 500); // asked sizes are replaced while AutoSize is on
    EXPECT_EQ(calendar.size(), QSize(7 * layout.CellWidth() + 2, 8 * layout.CellHeight() + 2));

    calendar.SetOptions(calendar.Options() | caShowWeekNum);
    EXPECT_EQ(calendar.width(), 8 * layout.CellWidth() + 2);

    calendar.SetAutoSize(false);
    calendar.resize(8 * 40 + 2, 8 * 20 + 2);
    EXPECT_EQ(calendar.Layout().CellWidth(), 40);
    EXPECT_EQ(calendar.Layout().CellHeight(), 20);
}

TEST(DCCalendar, GridFollowsADateGivenBeforeTheCalendarHasAParent)
{
    TDCCalendar calendar;
    calendar.SetDate(EncodeDate(2010, 3, 10));
    EXPECT_EQ(calendar.Grid().Month(), 3);
    EXPECT_EQ(calendar.Grid().Year(), 2010);
    // The 1st of March 2010 sits in the Monday column of the first week row.
    EXPECT_EQ(calendar.DayCellRect(1), calendar.Layout().CellRect(1, 2));
}

TEST(DCCalendar, KeyboardNavigationTable)
{
    struct Case
    {
        TDateTime from;
        int key;
        Qt::KeyboardModifiers modifiers;
        TDateTime to;
        bool monthChanged;
    };
    const std::vector<Case> cases = {
        {EncodeDate(2010, 3, 1), Qt::Key_Left, Qt::NoModifier, EncodeDate(2010, 2, 28), true},
        {EncodeDate(2010, 3, 10), Qt::Key_Right, Qt::NoModifier, EncodeDate(2010, 3, 11), false},
        {EncodeDate(2010, 3, 10), Qt::Key_Up, Qt::NoModifier, EncodeDate(2010, 3, 3), false},
        {EncodeDate(2010, 3, 28), Qt::Key_Down, Qt::NoModifier, EncodeDate(2010, 4, 4), true},
        {EncodeDate(2001, 1, 31), Qt::Key_PageDown, Qt::NoModifier, EncodeDate(2001, 2, 28), true},
        {EncodeDate(2010, 3, 31), Qt::Key_PageUp, Qt::NoModifier, EncodeDate(2010, 2, 28), true},
        {EncodeDate(2004, 2, 29), Qt::Key_PageUp, Qt::ControlModifier, EncodeDate(2003, 2, 28), true},
        {EncodeDate(2024, 2, 29), Qt::Key_PageDown, Qt::ControlModifier, EncodeDate(2025, 2, 28), true},
        {EncodeDate(2024, 2, 10), Qt::Key_End, Qt::NoModifier, EncodeDate(2024, 2, 29), false},
        {EncodeDate(2100, 2, 10), Qt::Key_End, Qt::NoModifier, EncodeDate(2100, 2, 28), false},
        {EncodeDate(2024, 2, 10), Qt::Key_Home, Qt::NoModifier, EncodeDate(2024, 2, 1), false},
        {EncodeDate(1999, 12, 31), Qt::Key_Right, Qt::NoModifier, EncodeDate(2000, 1, 1), true},
        // Other keys with Ctrl or Alt do nothing.
        {EncodeDate(2010, 3, 10), Qt::Key_Right, Qt::ControlModifier, EncodeDate(2010, 3, 10), false},
        {EncodeDate(2010, 3, 10), Qt::Key_PageUp, Qt::AltModifier, EncodeDate(2010, 3, 10), false},
    };
    for (const Case &c : cases) {
        ShownCalendar shown(c.from);
        Key(shown.calendar, c.key, c.modifiers);
        EXPECT_EQ(shown.calendar->Date(), c.to) << "key " << c.key << " from " << c.from;
        if (c.to != c.from) {
            EXPECT_EQ(shown.calendar->MonthChanged(), c.monthChanged) << "key " << c.key << " from " << c.from;
        }
        EXPECT_EQ(shown.calendar->Grid().Month(), TMonthGrid::Of(c.to).Month());
        EXPECT_EQ(shown.changes.size(), c.to != c.from ? 1u : 0u);
    }
}

TEST(DCCalendar, PartWritersClampTheDay)
{
    ShownCalendar shown(EncodeDate(2010, 4, 10));
    shown.calendar->SetDay(31);
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(2010, 4, 30));
    shown.calendar->SetDate(EncodeDate(2001, 1, 31));
    shown.calendar->SetMonth(2);
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(2001, 2, 28));
    shown.calendar->SetMonth(13);
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(2001, 12, 28));
    shown.calendar->SetYear(0);
    EXPECT_EQ(shown.calendar->Year(), 1);
}

TEST(DCCalendar, OnChangeWaitsForAShownCalendar)
{
    TDCCalendar loose;
    int changes = 0;
    loose.OnChange = [&changes](TDCCalendar *, TDateTime) { ++changes; };
    loose.SetDate(EncodeDate(2010, 3, 10));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(loose.RangeAnchor(), EncodeDate(2010, 3, 10));

    ShownCalendar shown(EncodeDate(2010, 3, 10));
    shown.calendar->SetDate(EncodeDate(2010, 3, 10)); // unchanged: nothing
    shown.calendar->SetDate(EncodeDate(2010, 3, 12));
    EXPECT_EQ(shown.changes, (std::vector<TDateTime>{EncodeDate(2010, 3, 12)}));
}

TEST(DCCalendar, ClickOnADayPicksItAndNeighbourDaysOnlyWhenShown)
{
    ShownCalendar shown(EncodeDate(2010, 3, 10));
    TDCCalendar *calendar = shown.calendar;
    Click(calendar, shown.CentreOfDay(17));
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 3, 17));
    EXPECT_FALSE(calendar->MouseSelecting());

    // Day number 0 is 28 February, in the grey cell before the 1st.
    Click(calendar, shown.CentreOfDay(0));
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 3, 17));
    EXPECT_EQ(calendar->FocusIndex(), 17);

    calendar->SetOptions(calendar->Options() | caShowPrevMonth);
    Click(calendar, shown.CentreOfDay(0));
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 2, 28));
    EXPECT_TRUE(calendar->MonthChanged());
    EXPECT_EQ(calendar->Grid().Month(), 2);
}

TEST(DCCalendar, DraggingSelectsARangeWithMultiSelect)
{
    ShownCalendar shown(EncodeDate(2010, 3, 10));
    TDCCalendar *calendar = shown.calendar;
    calendar->SetMultiSelect(true);
    Press(calendar, shown.CentreOfDay(5));
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 3, 5));
    Move(calendar, shown.CentreOfDay(12));
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 3, 12));
    Release(calendar, shown.CentreOfDay(12));
    EXPECT_EQ(calendar->Selection(), (TDateRange{EncodeDate(2010, 3, 5), EncodeDate(2010, 3, 12)}));
    EXPECT_EQ(calendar->RangeAnchor(), EncodeDate(2010, 3, 5));

    // Shift+arrow extends the range; a plain arrow starts again from the new date.
    Key(calendar, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(calendar->Selection(), (TDateRange{EncodeDate(2010, 3, 5), EncodeDate(2010, 3, 13)}));
    Key(calendar, Qt::Key_Right);
    EXPECT_EQ(calendar->Selection(), (TDateRange{EncodeDate(2010, 3, 14), EncodeDate(2010, 3, 14)}));

    // Dragging more than six pixels above the grid scrolls back by a week.
    Press(calendar, shown.CentreOfDay(14));
    const QRect grid = calendar->Layout().GridRect();
    Move(calendar, QPoint(shown.CentreOfDay(14).x(), grid.top() - 7));
    // The first row's Sunday is 28 February; one week before it:
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 2, 21));
    EXPECT_EQ(calendar->Grid().Month(), 2);
    Release(calendar, QPoint(grid.left() - 20, grid.top() - 7));
    EXPECT_EQ(calendar->Selection(), (TDateRange{EncodeDate(2010, 2, 21), EncodeDate(2010, 3, 14)}));
}

TEST(DCCalendar, WeekSelectionsAndTheirPainting)
{
    bv::FixedClock clock(QDateTime(QDate(2010, 3, 15), QTime(9, 0)));
    bv::ScopedClock scoped(clock);
    ShownCalendar shown(EncodeDate(2010, 3, 10));
    TDCCalendar *calendar = shown.calendar;
    calendar->SetSelBackColor(bv::RGBColor(0, 0, 250));
    calendar->SetSelectType(stWorkWeek);
    EXPECT_EQ(calendar->Selection(), (TDateRange{EncodeDate(2010, 3, 8), EncodeDate(2010, 3, 12)}));

    const QImage image = calendar->grab().toImage();
    auto corner = [&](int dayNumber) { return PixelAt(image, calendar->DayCellRect(dayNumber).topLeft()); };
    EXPECT_EQ(corner(8), bv::RGBColor(0, 0, 250));
    EXPECT_EQ(corner(12), bv::RGBColor(0, 0, 250));
    EXPECT_EQ(corner(7), ColorToRGB(calendar->Color()));
    EXPECT_EQ(corner(13), ColorToRGB(calendar->Color()));
    // Today (15 March from the clock) has a frame one pixel inside its cell.
    const QRect today = calendar->DayCellRect(15);
    EXPECT_EQ(PixelAt(image, today.topLeft() + QPoint(1, 1)), calendar->TodayColor());
    EXPECT_EQ(PixelAt(image, today.topLeft() + QPoint(2, 2)), calendar->TodayColor());
    EXPECT_EQ(PixelAt(image, today.topLeft()), ColorToRGB(calendar->Color()));
    // The grey days before the 1st are blank without caShowPrevMonth.
    const QImage previous = image.copy(calendar->DayCellRect(0));
    EXPECT_EQ(previous.pixelColor(0, 0), previous.pixelColor(previous.width() / 2, previous.height() / 2));
}

TEST(DCCalendar, TitleOpensAndClosesTheMonthSelector)
{
    ShownCalendar shown(EncodeDate(2005, 3, 15));
    TDCCalendar *calendar = shown.calendar;
    Click(calendar, calendar->TitleRect().center());
    ASSERT_TRUE(calendar->SelectorOpen());
    EXPECT_TRUE(calendar->Selector()->isVisible());
    EXPECT_EQ(calendar->Selector()->SelectorDate(), EncodeDate(2005, 3, 15));

    // While it is open the calendar's keys go to the list; Enter takes its month.
    Key(calendar, Qt::Key_Down);
    Key(calendar, Qt::Key_PageDown);
    EXPECT_EQ(calendar->Date(), EncodeDate(2005, 3, 15));
    Key(calendar, Qt::Key_Return);
    EXPECT_FALSE(calendar->SelectorOpen());
    EXPECT_FALSE(calendar->Selector()->isVisible());
    EXPECT_EQ(calendar->Date(), EncodeDate(2005, 8, 15));

    // F2 opens it, a press on the calendar closes it without a change.
    Key(calendar, Qt::Key_F2);
    ASSERT_TRUE(calendar->SelectorOpen());
    Key(calendar, Qt::Key_Up);
    Press(calendar, calendar->TitleRect().center());
    Release(calendar, calendar->TitleRect().center());
    EXPECT_FALSE(calendar->SelectorOpen());
    EXPECT_EQ(calendar->Date(), EncodeDate(2005, 8, 15));
}

TEST(DCCalendar, APressOutsideCalendarAndSelectorClosesTheSelector)
{
    ShownCalendar shown(EncodeDate(2005, 3, 15));
    QWidget other;
    other.setGeometry(shown.parent.geometry().translated(0, shown.parent.height() + 300));
    other.show();
    shown.calendar->OpenMonthSelector();
    ASSERT_TRUE(shown.calendar->SelectorOpen());
    Press(&other, QPoint(5, 5));
    EXPECT_FALSE(shown.calendar->SelectorOpen());
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(2005, 3, 15));
}

TEST(DCCalendar, OnlyOneMonthSelectorIsOpenAndADestroyedCalendarStopsWatching)
{
    ShownCalendar first(EncodeDate(2005, 3, 15));
    ShownCalendar second(EncodeDate(2006, 4, 16));
    second.parent.move(first.parent.geometry().bottomRight() + QPoint(300, 300));
    first.calendar->OpenMonthSelector();
    second.calendar->OpenMonthSelector();
    EXPECT_FALSE(first.calendar->SelectorOpen());
    EXPECT_TRUE(second.calendar->SelectorOpen());

    delete second.calendar;
    second.calendar = nullptr;
    first.calendar->OpenMonthSelector(); // the departed calendar no longer counts as open
    EXPECT_TRUE(first.calendar->SelectorOpen());
    Press(&second.parent, QPoint(2, 2)); // a press elsewhere reaches only the live calendar
    EXPECT_FALSE(first.calendar->SelectorOpen());
}

TEST(DCCalendar, KeepsToTheYearsItCanShow)
{
    ShownCalendar shown(EncodeDate(2010, 3, 10));
    shown.calendar->SetDate(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(2010, 3, 10));
    EXPECT_TRUE(shown.changes.empty());

    shown.calendar->SetDate(1e300);
    EXPECT_EQ(shown.calendar->Date(), EncodeDate(9999, 12, 31));
    EXPECT_EQ(shown.calendar->Grid().Year(), 9999);
    EXPECT_EQ(shown.changes.size(), 1u);
    EXPECT_FALSE(shown.calendar->grab().isNull());
}
