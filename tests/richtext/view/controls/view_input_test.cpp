/*
 * Sends made-up mouse, key and context-menu events to a document view and checks what follows:
 * auto-scrolling, links lighting up, the popup menu and Ctrl+Tab. The view under test is a
 * subclass that reports a cursor position and button state set by the test, so what it reads
 * through CurrentInputState does not depend on the real pointer. Events are delivered
 * synchronously, so their direct effects can be checked on the next line; scrolling by the timer
 * needs the event loop, which WaitForScroll runs. Tests that need a layout add their items, then
 * call Show and Format, and only then send input. Handlers and menus that live in a test body are
 * unhooked before it ends, because the fixture's view outlives them.
 */
#include "richtext/view/controls/doc_view.h"

#include "doc_view_fixture.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/view/controls/mouse_types.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dv {
namespace {

using dv_test::LinkStyle;
using dv_test::NormalStyle;

// A view whose cursor, keys and buttons are what the test says.
class ScriptedInputView : public TDocView
{
public:
    std::optional<QPoint> CursorAt; // client coordinates; none: far away
    Qt::MouseButtons Buttons = Qt::NoButton;

protected:
    // The position handed back is global, so CursorAt is mapped from the viewport; the modifiers
    // are none whatever the test does.
    TInputState CurrentInputState() const override
    {
        return {CursorAt ? viewport()->mapToGlobal(*CursorAt) : QPoint(-10000, -10000), Qt::NoModifier, Buttons};
    }
};

class ViewInputTest : public dv_test::DocViewFixture
{
protected:
    ViewInputTest()
    {
        // View is filled with the scripted subclass here, so the metrics source and the style have
        // to be set on this object as well.
        View = std::make_unique<ScriptedInputView>();
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        View->SetStyle(&Style);
    }
    // The view was given the address of Style, so it is destroyed here, before the members of the
    // base fixture go.
    ~ViewInputTest() override { View.reset(); }

    // The cast holds because the constructor puts a ScriptedInputView into View; a test that put
    // another class there would break it.
    ScriptedInputView &Scripted() { return static_cast<ScriptedInputView &>(*View); }

    // As in Qt, button is the one that caused the event and buttons are those held once it has
    // happened. A left press therefore passes LeftButton twice, a drag passes NoButton and
    // LeftButton, and a release passes LeftButton and NoButton.
    void SendMouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QWidget *window = View->viewport();
        QMouseEvent event(type, p, window->mapToGlobal(p), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
    }
    void Click(QPoint p, Qt::MouseButton button)
    {
        SendMouse(QEvent::MouseButtonPress, p, button, button);
        SendMouse(QEvent::MouseButtonRelease, p, button, Qt::NoButton);
    }
    // Runs the event loop until the vertical position changes (at most limitMs); answers the change.
    int WaitForScroll(int limitMs = 2000)
    {
        // The position is looked at after each short slice of event handling, so with a tick of
        // 100 ms the difference is normally the step of one tick. An answer of 0 means that
        // nothing moved before the time ran out.
        const int start = View->VPos();
        QElapsedTimer waited;
        waited.start();
        while (View->VPos() == start && waited.elapsed() < limitMs)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        return View->VPos() - start;
    }
};

// The shortcut functions are static and need no view, so this runs without the fixture. Each row
// is put to all three functions, which also shows that a copy key is not taken for cut or paste.
// Ctrl+Alt, which Windows reports for AltGr, must match nothing, while Ctrl+Shift+C still copies.
TEST(ViewShortcuts, CopyCutAndPasteKeys)
{
    struct Case
    {
        Qt::KeyboardModifiers shift;
        int key;
        bool copy, cut, paste;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Case cases[] = {
        {ctrl, Qt::Key_C, true, false, false},
        {ctrl, Qt::Key_Insert, true, false, false},
        {ctrlAlt, Qt::Key_C, false, false, false},
        {ctrl | shift, Qt::Key_C, true, false, false},
        {ctrl, Qt::Key_X, false, true, false},
        {shift, Qt::Key_Delete, false, true, false},
        {ctrlAlt, Qt::Key_X, false, false, false},
        {ctrl, Qt::Key_V, false, false, true},
        {shift, Qt::Key_Insert, false, false, true},
        {ctrlAlt, Qt::Key_V, false, false, false},
        {Qt::NoModifier, Qt::Key_C, false, false, false},
        {Qt::NoModifier, Qt::Key_Insert, false, false, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TCustomDocView::IsCopyShortcut(c.shift, c.key), c.copy) << c.shift << " " << c.key;
        EXPECT_EQ(TCustomDocView::IsCutShortcut(c.shift, c.key), c.cut) << c.shift << " " << c.key;
        EXPECT_EQ(TCustomDocView::IsPasteShortcut(c.shift, c.key), c.paste) << c.shift << " " << c.key;
    }
}

// Selecting with the mouse: the timer runs from the left press to its release; how far the mouse is beyond
// the window decides how fast the content follows.
TEST_F(ViewInputTest, TheMouseBeyondTheWindowSetsTheAutoScrollSpeed)
{
    AddLines(60);
    Show(200, 100);
    View->Format();
    // The edges are taken from the viewport itself, since the cases below lie within a few pixels
    // of them.
    const int height = View->viewport()->height();
    const int width = View->viewport()->width();
    SendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(View->AutoScrollTimerInterval(), 100);
    struct Case
    {
        QPoint at;
        int dx, dy;
    };
    // Up to 20 pixels beyond an edge gives speed 1, more gives 10, and the sign tells the
    // direction: y = -20 gives -1, y = -25 gives -10. A y equal to the height still counts as
    // inside. The axes are judged apart, so (-1, -21) gives -1 across and -10 down.
    const Case cases[] = {
        {{10, -25}, 0, -10}, {{10, -5}, 0, -1},         {{10, height + 25}, 0, 10}, {{10, height + 5}, 0, 1},
        {{10, 20}, 0, 0},    {{-21, 20}, -10, 0},       {{width + 3, 20}, 1, 0},    {{-1, -21}, -1, -10},
        {{10, -20}, 0, -1},  {{10, height + 20}, 0, 1}, {{10, height}, 0, 0},
    };
    for (const Case &c : cases) {
        SendMouse(QEvent::MouseMove, c.at, Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(View->AutoScrollDX, c.dx) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(View->AutoScrollDY, c.dy) << c.at.x() << "," << c.at.y();
    }
    SendMouse(QEvent::MouseButtonRelease, {10, 20}, Qt::LeftButton, Qt::NoButton);
    // An interval of 0 stands for a timer that is not running.
    EXPECT_EQ(View->AutoScrollTimerInterval(), 0);
    EXPECT_FALSE(View->AutoScrollTimerOn);
}

TEST_F(ViewInputTest, TheTimerScrollsTenStepsFarAboveTheWindowAndOneJustAbove)
{
    AddLines(200);
    Show(200, 100);
    View->Format();
    // Starting at 100 leaves room above for whole steps: the two waits take the position to 90 and
    // then to 89. Closer to the top a step of ten could be cut short.
    View->SetVScrollPos(100);
    ASSERT_EQ(View->VPos(), 100);
    SendMouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton, Qt::LeftButton);
    SendMouse(QEvent::MouseMove, {10, -25}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(WaitForScroll(), -10);
    // No events are processed between the end of the last wait and this move, so the old speed
    // gets no further tick.
    SendMouse(QEvent::MouseMove, {10, -5}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(WaitForScroll(), -1);
    SendMouse(QEvent::MouseButtonRelease, {10, -5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(WaitForScroll(300), 0); // three ticks' time without a tick
}

TEST_F(ViewInputTest, TheAutoScrollTimerStopsWithTheFormattingAndRunsSlowOnRequest)
{
    AddLines(5);
    Show(200, 100);
    View->Format();
    // Passing true asks for the slow timer, 300 ms instead of 100.
    View->StartAutoScrollTimer(true);
    EXPECT_EQ(View->AutoScrollTimerInterval(), 300);
    View->StartAutoScrollTimer(false); // already running: unchanged
    EXPECT_EQ(View->AutoScrollTimerInterval(), 300);
    View->DropFormatting();
    EXPECT_EQ(View->AutoScrollTimerInterval(), 0);
    // Started again so that Clear, too, has a running timer to stop.
    View->StartAutoScrollTimer(false);
    View->Clear();
    EXPECT_FALSE(View->AutoScrollTimerOn);
}

// Content that scrolls under a resting mouse reacts as if the mouse had moved: a link arriving under it
// lights up; a mouse outside the window changes nothing.
TEST_F(ViewInputTest, ScrollingUnderAStillMouseLightsTheLinkThatArrivesThere)
{
    AddLines(30);
    Data().AddTextItem("link", LinkStyle, 0);
    AddLines(30);
    Show(200, 100);
    View->Format();
    std::vector<int> moves;
    View->OnDVMouseMove = [&](TCustomDocView *, int id) { moves.push_back(id); };
    // The thirty lines before the link are items 0 to 29, which makes the link item 30.
    const TDVDrawLineInfo &link = Data().DrawItem(Data().GetFirstDrawItemOfItem(30));
    // Scroll positions count steps of VSmallStep pixels, while Top is in pixels. The division
    // rounds down, so the link ends up less than one step below the window's top. With a Top of
    // 605 and a step of 10, position 60 puts it at y = 5.
    const int linkTopStep = link.Top / View->VSmallStep();

    Scripted().CursorAt.reset();
    View->SetVScrollPos(linkTopStep);
    EXPECT_TRUE(moves.empty());

    // Back to the top, with whatever that scroll reported thrown away, so that only the next
    // scroll counts.
    View->SetVScrollPos(0);
    moves.clear();
    // This is where the link will be after the scroll, two pixels inside its corner. It is set
    // beforehand because the view asks for the cursor while it handles the scroll.
    Scripted().CursorAt = QPoint(link.Left + 2, link.Top - linkTopStep * View->VSmallStep() + 2);
    View->SetVScrollPos(linkTopStep);
    // The id reported is the link's own JumpId offset by the document's FirstJumpNo; comparing
    // whole vectors also rules out a second event.
    EXPECT_EQ(moves, std::vector<int>{Data().FirstJumpNo + Data().GetItem(30)->JumpId});
    View->OnDVMouseMove = nullptr; // the view puts the link out when it goes, after moves
}

// The right button's release opens the popup menu of the nearest view that has one, unless OnContextPopup
// handled it; the menu key opens it at the view's corner.
TEST_F(ViewInputTest, RightClickAndMenuKeyOpenThePopupMenu)
{
    AddLines(3);
    Show(200, 100);
    View->Format();
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    View->PopupMenu = &menu;
    std::vector<QPoint> popups;
    // The handler reads this variable at each call, so changing it decides whether the next popup
    // is claimed as handled.
    bool handle = false;
    View->OnContextPopup = [&](TCustomDocView *, QPoint pos, bool &handled) {
        popups.push_back(pos);
        handled = handle;
    };

    Click({30, 20}, Qt::LeftButton);
    EXPECT_FALSE(menu.isVisible());
    Click({30, 20}, Qt::RightButton);
    EXPECT_TRUE(menu.isVisible());
    // A single entry also shows that the left click before it never reached the handler.
    EXPECT_EQ(popups, std::vector<QPoint>{QPoint(30, 20)});
    menu.hide();

    handle = true;
    Click({40, 25}, Qt::RightButton);
    EXPECT_FALSE(menu.isVisible());

    handle = false;
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), View->viewport()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(View->viewport(), &key);
    EXPECT_TRUE(menu.isVisible());
    // The keyboard request reports (-1, -1) to the handler, not the position carried by the event.
    EXPECT_EQ(popups.back(), QPoint(-1, -1));
    menu.hide();

    // A mouse context event of the platform is left to the release.
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, QPoint(30, 20), View->viewport()->mapToGlobal(QPoint(30, 20)));
    QApplication::sendEvent(View->viewport(), &mouse);
    EXPECT_FALSE(menu.isVisible());

    // PopupMenu is still set here, so it is the lack of a style alone that keeps the menu closed.
    View->SetStyle(nullptr);
    Click({30, 20}, Qt::RightButton);
    EXPECT_FALSE(menu.isVisible());
    // The menu and the variables captured by the handler are locals that die before the fixture's
    // view does.
    View->PopupMenu = nullptr;
    View->OnContextPopup = nullptr;
}

TEST_F(ViewInputTest, CtrlTabWalksTheLinksOnlyInCtrlTabMode)
{
    Data().AddTextItem("Go to ", NormalStyle, 0);
    Data().AddTextItem("link1", LinkStyle, -1);
    Data().AddTextItem("link2", LinkStyle, 0);
    Show(200, 100);
    View->Format();
    struct Case
    {
        TDVTabNavigationType mode;
        Qt::KeyboardModifiers modifiers;
        // The item number of the link expected to be framed, or -1 for none; item 0 is plain text,
        // so the first link is 1.
        int framed;
    };
    const Case cases[] = {
        {dvtnCtrlTab, Qt::ControlModifier, 1},
        {dvtnCtrlTab, Qt::ControlModifier | Qt::AltModifier, -1},
        {dvtnTab, Qt::ControlModifier, -1},
        {dvtnNone, Qt::ControlModifier, -1},
    };
    for (const Case &c : cases) {
        // The rows share one view and the first leaves item 1 framed, so the state is reset before
        // each key; otherwise the -1 of a later row could fail because of an earlier one.
        View->Deselect();
        View->SetTabNavigation(c.mode);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Tab, c.modifiers);
        QApplication::sendEvent(View.get(), &press);
        EXPECT_EQ(Data().TabNavItemNo, c.framed) << c.mode << " " << c.modifiers;
    }
}

} // namespace
} // namespace dv
