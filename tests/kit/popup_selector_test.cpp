/*
 * Drives the month selector that pops up from a calendar and checks how a choice travels back to
 * it. A fixture shows a calendar and opens its selector; the tests then feed in mouse, key, scroll
 * and timer input. While the selector is open the candidate date changes only there, and the
 * calendar takes it over, or keeps its own, when the selector closes.
 */
#include "kit/popup_selector.h"

#include "input_events.h"
#include "kit/dc_calendar.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <vector>

using namespace kit;
using namespace kit_test;
using bv::EncodeDate;
using bv::TDateTime;

namespace {

// A shown calendar with its month selector open.
struct OpenSelector
{
    QWidget parent;
    TDCCalendar *calendar;
    TPopupSelector *selector;

    // The date is set before the selector opens, because the selector starts on the calendar's
    // current date.
    explicit OpenSelector(TDateTime date)
    {
        calendar = new TDCCalendar(&parent);
        calendar->SetDate(date);
        parent.setGeometry(200, 200, calendar->width() + 20, calendar->height() + 20); // away from the screen edges
        parent.show();
        calendar->OpenMonthSelector();
        selector = calendar->Selector();
    }

    QPoint RowCentre(int row) const
    {
        // Rows count from 0 at the top of the list. With a row height of 16, row 3 gives top + 48
        // + 8.
        const QRect list = selector->ListRect();
        return QPoint(list.center().x(), list.top() + row * selector->RowHeight() + selector->RowHeight() / 2);
    }
};

} // namespace

TEST(PopupSelector, ShowsThreeMonthsEitherSideOfTheChosenOne)
{
    OpenSelector open(EncodeDate(2005, 3, 15));
    // Top to bottom, with the chosen month at index 3. VisibleRows must not exceed these seven
    // entries, since the loop indexes them unchecked.
    const std::vector<TDateTime> expected = {EncodeDate(2004, 12, 15), EncodeDate(2005, 1, 15), EncodeDate(2005, 2, 15),
                                             EncodeDate(2005, 3, 15),  EncodeDate(2005, 4, 15), EncodeDate(2005, 5, 15),
                                             EncodeDate(2005, 6, 15)};
    for (int row = 0; row < TPopupSelector::VisibleRows; ++row)
        EXPECT_EQ(open.selector->RowDate(row), expected[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(open.selector->height(), 7 * open.selector->RowHeight() + 2);
    // Centred on the calendar's title.
    const QRect title = open.calendar->TitleRect();
    const QPoint titleCentre = open.calendar->mapToGlobal(title.center());
    // QRect::center() rounds to whole pixels, so two centred rectangles may differ by one.
    EXPECT_LE(std::abs(open.selector->geometry().center().x() - titleCentre.x()), 1);
    EXPECT_LE(std::abs(open.selector->geometry().center().y() - titleCentre.y()), 1);
}

TEST(PopupSelector, PressingARowMakesItTheMiddleRowAndReleasingOnTheListAccepts)
{
    OpenSelector open(EncodeDate(2005, 3, 31));
    Press(open.selector, open.RowCentre(0));
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2004, 12, 31));
    EXPECT_TRUE(open.calendar->SelectorOpen());
    // The press has already moved December to row 3, so releasing there accepts it without a
    // further step.
    Release(open.selector, open.RowCentre(3));
    EXPECT_FALSE(open.calendar->SelectorOpen());
    EXPECT_EQ(open.calendar->Date(), EncodeDate(2004, 12, 31));
}

TEST(PopupSelector, ReleasingOutsideTheListCancels)
{
    OpenSelector open(EncodeDate(2005, 3, 15));
    Press(open.selector, open.RowCentre(6));
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2005, 6, 15));
    // Only x lies outside the list; y is still level with the middle row.
    Release(open.selector, QPoint(-30, open.RowCentre(3).y()));
    EXPECT_FALSE(open.calendar->SelectorOpen());
    EXPECT_EQ(open.calendar->Date(), EncodeDate(2005, 3, 15));
}

TEST(PopupSelector, StepsClampTheDayToTheMonthReached)
{
    OpenSelector open(EncodeDate(2024, 1, 31));
    open.selector->KeyDown(Qt::Key_Down, Qt::NoModifier);
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2024, 2, 29));
    open.selector->SetSelectorDate(EncodeDate(2023, 1, 31));
    open.selector->ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2023, 2, 28));
    EXPECT_EQ(open.selector->ScrollBar()->value(), TDCMSelScrollBar::RestPosition);
    // A page is four months. The day stays 28 although October has 31, because a day lost to
    // clamping is not remembered.
    open.selector->ScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2022, 10, 28));
    EXPECT_EQ(open.selector->ScrollBar()->value(), TDCMSelScrollBar::RestPosition);
    open.selector->KeyDown(Qt::Key_PageDown, Qt::NoModifier);
    EXPECT_EQ(open.selector->SelectorDate(), EncodeDate(2023, 2, 28));
}

TEST(PopupSelector, HeldThumbScrollsOnTimerTicksAtThreeSpeeds)
{
    OpenSelector open(EncodeDate(2010, 6, 15));
    TPopupSelector *selector = open.selector;
    struct Case
    {
        int position;
        int step;
        int interval;
        TDateTime afterTwoTicks;
    };
    // Position 3 is neutral; one, two or three places away steps 1, 4 or 12 months per tick, with
    // shorter intervals further out. Position 1 moves 2 x -4 months, from June 2010 to October
    // 2009.
    const std::vector<Case> cases = {
        {0, -12, 100, EncodeDate(2008, 6, 15)}, {1, -4, 150, EncodeDate(2009, 10, 15)},
        {2, -1, 200, EncodeDate(2010, 4, 15)},  {4, 1, 200, EncodeDate(2010, 8, 15)},
        {5, 4, 150, EncodeDate(2011, 2, 15)},   {6, 12, 100, EncodeDate(2012, 6, 15)},
    };
    for (const Case &c : cases) {
        selector->SetSelectorDate(EncodeDate(2010, 6, 15));
        selector->Scroll(scTrack, c.position);
        EXPECT_EQ(selector->Step(), c.step);
        EXPECT_TRUE(selector->TimerActive());
        EXPECT_EQ(selector->TimerInterval(), c.interval);
        EXPECT_EQ(selector->SelectorDate(), EncodeDate(2010, 6, 15)); // nothing moves before a tick
        // Ticks are called directly, so the result does not depend on real time.
        selector->TimerTick();
        selector->TimerTick();
        EXPECT_EQ(selector->SelectorDate(), c.afterTwoTicks) << c.position;
    }
    selector->Scroll(scTrack, 3);
    EXPECT_FALSE(selector->TimerActive());
    // Restarts the timer so that the release has something to stop.
    selector->Scroll(scTrack, 0);
    selector->Scroll(scPosition, 3); // thumb released
    EXPECT_FALSE(selector->TimerActive());

    // Closing the selector stops a running timer.
    selector->Scroll(scTrack, 6);
    open.calendar->CloseMonthSelector(false);
    // Reads the selector after closing, so closing must not destroy it at once.
    EXPECT_FALSE(selector->TimerActive());
}
