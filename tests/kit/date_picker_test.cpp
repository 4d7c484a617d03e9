#include "kit/dc_calendar.h"

#include "input_events.h"
#include "kit/popup_selector.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;
using bv::EncodeDate;
using bv::TDateTime;

namespace {

// Runs the picker at (x, y); act runs inside its modal loop. A picker that is still open after
// a few seconds is cancelled, so that a failing test cannot hang.
bool RunPicker(TDCCalendar &calendar, QPoint at, const std::function<void(TDCCalendar &)> &act)
{
    QTimer::singleShot(0, [&calendar, act] {
        ASSERT_TRUE(calendar.InPopup());
        act(calendar);
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&calendar] {
        ADD_FAILURE() << "the picker did not close";
        if (calendar.PopupForm())
            calendar.PopupForm()->reject();
    });
    guard.start(5000);
    return calendar.ExecutePopup(at.x(), at.y());
}

QPoint CentreOfDay(const TDCCalendar &calendar, int dayNumber)
{
    return calendar.DayCellRect(dayNumber).center();
}

} // namespace

TEST(DatePicker, PickWithTheKeyboard)
{
    QWidget owner;
    auto *calendar = new TDCCalendar(&owner);
    calendar->move(7, 9);
    calendar->SetDate(EncodeDate(2010, 3, 10));
    owner.show();
    const QSize sizeOnOwner = calendar->size();

    bool sawPicker = false;
    const bool picked = RunPicker(*calendar, QPoint(50, 60), [&](TDCCalendar &c) {
        sawPicker = c.window() == c.PopupForm() && c.PopupForm()->windowTitle() == "Choose a date";
        Key(&c, Qt::Key_Right);
        Key(&c, Qt::Key_Down);
        Key(&c, Qt::Key_Return);
    });
    EXPECT_TRUE(sawPicker);
    EXPECT_TRUE(picked);
    EXPECT_EQ(calendar->Date(), EncodeDate(2010, 3, 18));
    // Back on its owner, where it was, with its border again.
    EXPECT_EQ(calendar->parentWidget(), &owner);
    EXPECT_EQ(calendar->pos(), QPoint(7, 9));
    EXPECT_TRUE(calendar->isVisible());
    EXPECT_FALSE(calendar->InPopup());
    EXPECT_EQ(calendar->PopupForm(), nullptr);
    EXPECT_EQ(calendar->Layout().Margin(), 1);
    EXPECT_EQ(calendar->size().width() - 2, sizeOnOwner.width() - 2);
}

TEST(DatePicker, EscapeRestoresTheDateAndReturnsFalse)
{
    TDCCalendar calendar; // no parent, as the item editor creates it
    calendar.SetDate(EncodeDate(2010, 3, 10));
    int margin = -1;
    const bool picked = RunPicker(calendar, QPoint(10, 10), [&](TDCCalendar &c) {
        margin = c.Layout().Margin();
        Key(&c, Qt::Key_PageDown);
        EXPECT_EQ(c.Date(), EncodeDate(2010, 4, 10));
        Key(&c, Qt::Key_Escape);
    });
    EXPECT_EQ(margin, 0);
    EXPECT_FALSE(picked);
    EXPECT_EQ(calendar.Date(), EncodeDate(2010, 3, 10));
    EXPECT_EQ(calendar.parentWidget(), nullptr);
    EXPECT_FALSE(calendar.isVisible());
}

TEST(DatePicker, PickWithTheMouseThroughTheMonthSelector)
{
    TDCCalendar calendar;
    calendar.SetDate(EncodeDate(2024, 2, 29));
    const bool picked = RunPicker(calendar, QPoint(100, 100), [](TDCCalendar &c) {
        // Open the selector from the title, press the row two months ahead and release there.
        Click(&c, c.TitleRect().center());
        ASSERT_TRUE(c.SelectorOpen());
        TPopupSelector *selector = c.Selector();
        const QRect list = selector->ListRect();
        const int rowHeight = selector->RowHeight();
        Press(selector, QPoint(list.center().x(), list.top() + 5 * rowHeight + rowHeight / 2));
        Release(selector, QPoint(list.center().x(), list.top() + 3 * rowHeight + rowHeight / 2));
        ASSERT_FALSE(c.SelectorOpen());
        EXPECT_EQ(c.Date(), EncodeDate(2024, 4, 29));
        EXPECT_TRUE(c.InPopup()); // choosing a month does not end the picker
        // Then a click on the 12th picks it.
        Click(&c, CentreOfDay(c, 12));
    });
    EXPECT_TRUE(picked);
    EXPECT_EQ(calendar.Date(), EncodeDate(2024, 4, 12));
}

TEST(DatePicker, AClickOnAGreyDayPicksItOnlyWhenNeighbourDaysAreShown)
{
    TDCCalendar calendar;
    calendar.SetDate(EncodeDate(2010, 3, 10));
    bool stillOpen = false;
    bool picked = RunPicker(calendar, QPoint(0, 0), [&](TDCCalendar &c) {
        Click(&c, CentreOfDay(c, 0)); // 28 February, not shown
        stillOpen = c.InPopup() && c.PopupForm()->isVisible();
        Key(&c, Qt::Key_Escape);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_FALSE(picked);

    calendar.SetOptions(calendar.Options() | caShowPrevMonth);
    picked = RunPicker(calendar, QPoint(0, 0), [](TDCCalendar &c) { Click(&c, CentreOfDay(c, 0)); });
    EXPECT_TRUE(picked);
    EXPECT_EQ(calendar.Date(), EncodeDate(2010, 2, 28));
}

// The picker is a pop-up without a frame or title bar from the window system: what the program
// places inside the screen is all of it (a title bar and frame added by the window manager pushed
// a picker at the screen's bottom past its edge). Its caption still names it for screen readers.
TEST(DatePicker, StaysInsideTheScreenNearItsBottomRightCorner)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    TDCCalendar calendar;
    calendar.SetDate(EncodeDate(2010, 3, 10));
    QRect placed;
    Qt::WindowFlags flags;
    QString caption;
    RunPicker(calendar, screen.bottomRight() - QPoint(5, 5), [&](TDCCalendar &c) {
        placed = c.PopupForm()->frameGeometry();
        flags = c.PopupForm()->windowFlags();
        caption = c.PopupForm()->windowTitle();
        Key(&c, Qt::Key_Escape);
    });
    EXPECT_EQ(placed.right(), screen.right());
    EXPECT_EQ(placed.bottom(), screen.bottom());
    EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_EQ(caption, QStringLiteral("Choose a date"));
}
