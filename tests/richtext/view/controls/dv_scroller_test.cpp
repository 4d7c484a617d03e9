/*
 * Tests the scrolling control on its own, through a test subclass whose document size and line
 * height can be set and which records the regions it paints. Vertical positions and ranges count
 * steps of VSmallStep pixels, while horizontal ones count pixels, so many expectations convert
 * between the two. Requests arrive through direct calls, scroll codes, the bars, keys and the
 * wheel, and all have to end in the same clamped positions. Changes to the document size take
 * effect with Reformat, and painting is seen only after the event queue has run. Tests that change
 * the application's wheel lines or the global theme table put them back at their end.
 */
#include "richtext/view/controls/dv_scroller.h"

#include "richtext/model/base/library_globals.h"
#include "richtext/view/controls/scroll_bar_entry_points.h"
#include "test_scroller.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using dv_test::ShownScroller;
using dv_test::TTestScroller;

// The page in vertical steps, rounded down to whole ones: a viewport 125 pixels high with a step
// of 10 has a page of 12. It is worked out from the current viewport, so call it again after
// anything that may resize it, such as hiding a bar.
int Page(const TDVScroller &scroller)
{
    return scroller.viewport()->height() / scroller.VSmallStep();
}

// Sends one wheel event and tells whether it was accepted. The delta is in Qt's angle units, 120
// to a notch, and a negative one scrolls down. The pixel delta is left empty so that only the
// angle counts, and sendEvent delivers at once, so the flag is final when it is read.
bool SendWheel(QWidget *target, int delta)
{
    const QPoint local(10, 10);
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

TEST(Scroller, ConstructionDefaultsAndWindowCreation)
{
    // Built directly and not shown, because the first half checks the state before a window
    // exists.
    TTestScroller scroller;
    EXPECT_TRUE(scroller.UseXPThemes());
    EXPECT_EQ(scroller.VSmallStep(), 1);
    EXPECT_TRUE(scroller.KeyboardScroll());
    EXPECT_TRUE(scroller.Tracking());
    EXPECT_FALSE(scroller.FullRedrawOnScroll());
    EXPECT_TRUE(scroller.VScrollVisible() && scroller.HScrollVisible());
    EXPECT_EQ(scroller.BorderStyle(), bsNone);
    EXPECT_EQ(scroller.LineScrollCount(), 1);
    EXPECT_EQ(scroller.WheelStep(), 2);
    EXPECT_EQ(scroller.DoInPaletteMode(), dvpaCreateCopies);
    EXPECT_EQ(scroller.BiDiMode(), dvbdUnspecified);
    EXPECT_EQ(scroller.focusPolicy(), Qt::StrongFocus);
    // Without a window nothing scrolls and no range is taken.
    scroller.UpdateScrollBars(500, 500, true, true);
    scroller.ScrollToY(20, true);
    EXPECT_EQ(scroller.VRange(), 0);
    EXPECT_EQ(scroller.VPos(), 0);
    EXPECT_FALSE(scroller.HandleAllocated());

    // Showing creates the window, and with it the control takes its step of 10 and its ranges: 300
    // vertical steps, which is 3000 pixels, and 1000 pixels across.
    scroller.resize(220, 120);
    scroller.show();
    QApplication::processEvents();
    EXPECT_TRUE(scroller.HandleAllocated());
    EXPECT_EQ(scroller.VSmallStep(), 10);
    EXPECT_EQ(scroller.VRange(), 300);
    EXPECT_EQ(scroller.HRange(), 1000);
}

TEST(Scroller, RangesPagesAndTheLargestPositions)
{
    auto scroller = ShownScroller();
    const int page = Page(*scroller);
    const int width = scroller->viewport()->width();
    // The largest position is the range less one page, so that the last page fills the window and
    // no empty space follows the end.
    EXPECT_EQ(scroller->GetVScrollMax(), 300 - page);
    EXPECT_EQ(scroller->GetHScrollMax(), 1000 - width);
    EXPECT_EQ(scroller->verticalScrollBar()->maximum(), 300 - page);
    EXPECT_EQ(scroller->verticalScrollBar()->pageStep(), page);
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());

    // Positions outside the range are clamped and not refused: 1000 ends at the last page, and -50
    // below ends at 0.
    scroller->ScrollToY(1000, true);
    EXPECT_EQ(scroller->VPos(), 300 - page);
    scroller->ScrollToX(-50);
    EXPECT_EQ(scroller->HPos(), 0);
    scroller->ScrollToX(5000);
    EXPECT_EQ(scroller->HPos(), 1000 - width);

    // A shorter document pulls the positions back into its range.
    scroller->DocHeight = 500;
    scroller->DocWidth = 300;
    scroller->Reformat();
    // 500 pixels are 50 steps of 10. The page is taken afresh, because the new layout may have
    // changed the viewport.
    EXPECT_EQ(scroller->VPos(), 50 - Page(*scroller));
    EXPECT_EQ(scroller->HPos(), 300 - scroller->viewport()->width());

    // Hidden bars: the largest positions come from the control's own fields, and scrolling clamps to them.
    scroller->SetVScrollVisible(false);
    scroller->SetHScrollVisible(false);
    QApplication::processEvents();
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
    EXPECT_EQ(scroller->GetVScrollMax(), 50 - Page(*scroller));
    EXPECT_EQ(scroller->GetHScrollMax(), 300 - scroller->viewport()->width());
    scroller->ScrollToY(0, true);
    // 49 lies inside the 50 steps of the document but beyond the last page, so it shows that
    // clamping uses the largest position and not the range.
    scroller->ScrollToY(49, true);
    EXPECT_EQ(scroller->VPos(), 50 - Page(*scroller));
    scroller->ScrollToY(-3, true);
    EXPECT_EQ(scroller->VPos(), 0);
}

TEST(Scroller, ShortDocumentHidesTheBarUnlessItIsKept)
{
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        auto scroller = ShownScroller();
        // Scrolled away from the top first, so that the return to 0 below is caused by the short
        // document.
        scroller->ScrollToY(100, true);
        scroller->SetKeepVScrollBar(keep);
        // 40 pixels are 4 steps, less than a page, so there is nothing to scroll.
        scroller->DocHeight = 40;
        scroller->Reformat();
        QApplication::processEvents();
        EXPECT_EQ(scroller->VPos(), 0);
        EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), keep);
        // A kept bar stays in view but disabled, while a bar that is merely hidden keeps its
        // enabled state.
        EXPECT_EQ(scroller->verticalScrollBar()->isEnabled(), !keep);
        // A long document again brings back a usable bar.
        scroller->DocHeight = 3000;
        scroller->Reformat();
        QApplication::processEvents();
        EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
        EXPECT_TRUE(scroller->verticalScrollBar()->isEnabled());
    }
}

TEST(Scroller, ScrollingToTheSamePositionFiresAndPaintsNothing)
{
    auto scroller = ShownScroller();
    int scrolled = 0;
    scroller->OnVScrolled = [&](TDVScroller *sender) {
        EXPECT_EQ(sender, scroller.get());
        ++scrolled;
    };
    scroller->ScrollToY(5, true);
    EXPECT_EQ(scrolled, 1);
    // Delivers the paint of the first scroll before the record is cleared; otherwise it would
    // arrive later and be blamed on the repeated calls.
    QApplication::processEvents();
    scroller->Painted.clear();
    scroller->ScrollToY(5, true);
    scroller->SetVScrollPos(5);
    // Without this round a paint that was wrongly requested would still be waiting in the queue,
    // and the empty record would prove nothing.
    QApplication::processEvents();
    EXPECT_EQ(scrolled, 1);
    EXPECT_TRUE(scroller->Painted.isEmpty());
}

// A scroll paints with the next paint event (not inside the call), only what it uncovered, or everything with a
// full redraw.
TEST(Scroller, ScrollingRepaintsTheUncoveredStripOrEverything)
{
    auto scroller = ShownScroller();
    const QRect client = scroller->viewport()->rect();

    scroller->Painted.clear();
    scroller->ScrollToY(1, true); // 10 pixels up: the bottom strip comes into view
    EXPECT_TRUE(scroller->Painted.isEmpty());
    QApplication::processEvents();
    // A single paint event is expected, and its region has to be exactly the strip: old pixels are
    // moved, not painted again.
    ASSERT_EQ(scroller->Painted.size(), 1);
    EXPECT_EQ(scroller->Painted[0], QRegion(0, client.height() - 10, client.width(), 10));

    scroller->Painted.clear();
    scroller->ScrollToX(7);
    QApplication::processEvents();
    ASSERT_EQ(scroller->Painted.size(), 1);
    // Horizontal positions are pixels, so scrolling by 7 uncovers 7 columns at the right edge.
    EXPECT_EQ(scroller->Painted[0], QRegion(client.width() - 7, 0, 7, client.height()));

    scroller->Painted.clear();
    // With false as the second argument the position changes but no repaint is requested, which
    // leaves the picture to the caller.
    scroller->ScrollToY(2, false);
    QApplication::processEvents();
    EXPECT_TRUE(scroller->Painted.isEmpty());
    EXPECT_EQ(scroller->VPos(), 2);

    scroller->SetFullRedrawOnScroll(true);
    scroller->Painted.clear();
    scroller->ScrollToY(3, true);
    EXPECT_TRUE(scroller->Painted.isEmpty());
    QApplication::processEvents();
    ASSERT_EQ(scroller->Painted.size(), 1);
    EXPECT_EQ(scroller->Painted[0], QRegion(client));
}

// A tagged child keeps its true top, relative to the window, in its tag, while its real place is
// limited to 10000 pixels above the window. Because the tag is not limited, the child finds its
// way back from any distance.
TEST(Scroller, ChildControlsMoveWithTheContentAndAreParkedFarAway)
{
    auto scroller = ShownScroller();
    // 100000 pixels are 10000 steps, enough for the jump to 2005 not to be clamped.
    scroller->DocHeight = 100000;
    scroller->Reformat();
    // This child and the untagged one live on the stack although the viewport is their parent.
    // They must be declared after the scroller, so that they are destroyed first and leave their
    // parent; in the other order the parent would delete them.
    QLineEdit child(scroller->viewport());
    child.setGeometry(30, 50, 80, 20);
    TDVScroller::SetControlTag(&child, 50);
    // A child without a tag (as the caret's bar) moves by the scroll, whatever it stands on.
    QWidget untagged(scroller->viewport());
    untagged.setGeometry(7, 60, 1, 17);
    scroller->ScrollToY(3, true);
    EXPECT_EQ(untagged.pos(), QPoint(7, 30));
    EXPECT_EQ(child.y(), 20);
    scroller->ScrollToY(0, true);
    EXPECT_EQ(untagged.pos(), QPoint(7, 60));

    scroller->ScrollToY(2005, true); // 20050 pixels: the child lies 20000 pixels above the window
    // The tag started at 50 and the scroll is 20050 pixels, hence 50 - 20050 = -20000.
    EXPECT_EQ(TDVScroller::ControlTag(&child), -20000);
    EXPECT_EQ(child.y(), -10000);
    EXPECT_EQ(TDVScroller::GetTopFromTag(&child), -10000);
    scroller->ScrollToY(1, true);
    // One step is 10 pixels, so the tag is 50 - 10 = 40. Moving back from the limited place of
    // -10000 instead would have put the child far off.
    EXPECT_EQ(TDVScroller::ControlTag(&child), 40);
    EXPECT_EQ(child.y(), 40);
    scroller->ScrollToY(0, false);
    EXPECT_EQ(child.pos(), QPoint(30, 50));

    scroller->ScrollToX(25);
    EXPECT_EQ(child.pos(), QPoint(5, 50));
    // A move by nothing leaves the child alone, including the sideways shift of 25 made just
    // before.
    scroller->MoveChildControls(0, 0);
    EXPECT_EQ(child.pos(), QPoint(5, 50));
}

TEST(Scroller, VerticalScrollRequests)
{
    struct Case
    {
        int code;
        int16_t pos;
        bool tracking;
        int lineCount;
        // Real positions are never below 0, so negative numbers are free to mark results that
        // depend on the window's size.
        int expected; // -1: the page, -2: the largest position
    };
    const Case cases[] = {
        {SB_LINEDOWN, 0, true, 1, 101},     {SB_LINEUP, 0, true, 1, 99},          {SB_LINEDOWN, 0, true, 10, 110},
        {SB_PAGEDOWN, 0, true, 1, -1},      {SB_PAGEUP, 0, true, 1, -1},          {SB_THUMBTRACK, 42, true, 1, 42},
        {SB_THUMBTRACK, 42, false, 1, 100}, {SB_THUMBPOSITION, 42, false, 1, 42}, {SB_TOP, 0, true, 1, 0},
        {SB_BOTTOM, 0, true, 1, -2},        {SB_ENDSCROLL, 0, true, 1, 100},
    };
    // Each case gets its own scroller, so tracking and line counts set for one do not reach the
    // next. All start at 100, which leaves room for a page in both directions.
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "code " << c.code << " tracking " << c.tracking);
        auto scroller = ShownScroller();
        scroller->ScrollToY(100, true);
        scroller->SetTracking(c.tracking);
        scroller->SetLineScrollCount(c.lineCount);
        scroller->WMVScroll(c.code, c.pos);
        int expected = c.expected;
        // Resolved only now, because the page and the largest position are known once the scroller
        // is shown.
        if (expected == -1)
            expected = c.code == SB_PAGEDOWN ? 100 + Page(*scroller) : 100 - Page(*scroller);
        if (expected == -2)
            expected = scroller->GetVScrollMax();
        EXPECT_EQ(scroller->VPos(), expected);
    }
}

TEST(Scroller, HorizontalScrollRequests)
{
    auto scroller = ShownScroller();
    const int width = scroller->viewport()->width();
    scroller->SetLineScrollCount(2);
    scroller->WMHScroll(SB_LINERIGHT, 0);
    EXPECT_EQ(scroller->HPos(), 20); // two lines of one step (10 pixels) each
    scroller->WMHScroll(SB_PAGERIGHT, 0);
    EXPECT_EQ(scroller->HPos(), 20 + width);
    // Undoes the moves above in reverse: the page back leads to 20 and the two lines back to 0.
    scroller->WMHScroll(SB_PAGELEFT, 0);
    scroller->WMHScroll(SB_LINELEFT, 0);
    EXPECT_EQ(scroller->HPos(), 0);
    scroller->WMHScroll(SB_BOTTOM, 0);
    EXPECT_EQ(scroller->HPos(), 1000 - width);
    scroller->SetTracking(false);
    // Without tracking, dragging the thumb changes nothing until it is dropped; the same place
    // sent as SB_THUMBPOSITION does scroll.
    scroller->WMHScroll(SB_THUMBTRACK, 33);
    EXPECT_EQ(scroller->HPos(), 1000 - width);
    scroller->WMHScroll(SB_THUMBPOSITION, 33);
    EXPECT_EQ(scroller->HPos(), 33);
}

TEST(Scroller, TheBarsOwnMovesScrollTheContent)
{
    auto scroller = ShownScroller();
    int scrolled = 0;
    scroller->OnVScrolled = [&](TDVScroller *) { ++scrolled; };
    scroller->SetLineScrollCount(3);
    scroller->Reformat();
    scroller->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(scroller->VPos(), 3);
    scroller->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(scroller->VPos(), 3 + Page(*scroller));
    scroller->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Three lines of 10 pixels each, as the line count applies to both bars.
    EXPECT_EQ(scroller->HPos(), 30);
    // A bar set from outside (the kit's own bars) moves the content too.
    scroller->verticalScrollBar()->setValue(77);
    EXPECT_EQ(scroller->VPos(), 77);
    // The step, the page and the value set from outside count once each; the horizontal move does
    // not fire the vertical event.
    EXPECT_EQ(scrolled, 3);
}

TEST(Scroller, BarsThatReplaceTheStandardOnesKeepWorking)
{
    auto scroller = ShownScroller();
    scroller->ScrollToY(30, true);
    // The scroll area takes ownership of the new bar and deletes the one it had, so the test does
    // not free it and no pointer to the old bar may be kept.
    auto *replacement = new QScrollBar(Qt::Vertical);
    scroller->setVerticalScrollBar(replacement);
    scroller->Reformat();
    QApplication::processEvents();
    EXPECT_EQ(replacement->maximum(), scroller->GetVScrollMax());
    EXPECT_EQ(replacement->value(), 30);
    EXPECT_TRUE(replacement->isVisible());
    scroller->SetVScrollPos(45);
    EXPECT_EQ(replacement->value(), 45);
    // Checks the other direction: the new bar also has to be connected, so that its own moves
    // reach the content.
    replacement->setValue(12);
    EXPECT_EQ(scroller->VPos(), 12);
}

TEST(Scroller, KeysScrollUnlessTheControlMovesACaret)
{
    struct Case
    {
        int key;
        int vpos;
        int hpos;
    };
    auto scroller = ShownScroller();
    // The page and the largest position are read once, which holds because all cases share this
    // scroller and none resizes it.
    const int page = Page(*scroller);
    const Case cases[] = {
        {Qt::Key_PageDown, 100 + page, 50},
        {Qt::Key_PageUp, 100 - page, 50},
        {Qt::Key_Down, 101, 50},
        {Qt::Key_Up, 99, 50},
        {Qt::Key_Right, 100, 60},
        {Qt::Key_Left, 100, 40},
        {Qt::Key_Home, 0, 50},
        {Qt::Key_End, scroller->GetVScrollMax(), 50},
        {Qt::Key_A, 100, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // Both positions are set back before each key, since the keys before it moved them.
        scroller->ScrollToY(100, true);
        scroller->ScrollToX(50);
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::ShiftModifier);
        QApplication::sendEvent(scroller.get(), &press);
        // A key that does not scroll has to stay unaccepted so that others can use it.
        EXPECT_EQ(press.isAccepted(), c.key != Qt::Key_A);
        EXPECT_EQ(scroller->VPos(), c.vpos);
        EXPECT_EQ(scroller->HPos(), c.hpos);
    }

    scroller->ScrollToY(100, true);
    scroller->SetKeyboardScroll(false);
    // A variable, because KeyDown takes the key by reference and a handler may change it; for the
    // same reason it is set again before the next call.
    int key = Qt::Key_PageDown;
    EXPECT_FALSE(scroller->KeyDown(key, Qt::NoModifier));
    EXPECT_EQ(scroller->VPos(), 100);

    // A key handler that takes the key stops the scrolling.
    scroller->SetKeyboardScroll(true);
    scroller->OnKeyDown = [](TDVScroller *, int &k, Qt::KeyboardModifiers) { k = 0; };
    key = Qt::Key_PageDown;
    // The handler zeroes the key, which counts as having used it: the call returns true although
    // nothing scrolled.
    EXPECT_TRUE(scroller->KeyDown(key, Qt::NoModifier));
    EXPECT_EQ(scroller->VPos(), 100);
}

// A notch moves lines × line height × wheel step / 2 pixels, rounded to whole vertical steps. With
// a wheel step of 2 that is just the desktop's lines of text.
TEST(Scroller, WheelScrollsTheDesktopsLinesOfTextScaledByTheWheelStep)
{
    struct Case
    {
        int step;
        int linePixels;
        int wheelStep;
        int lines;
        int notchesDown;
        int expectedPixels;
    };
    // Rounding happens for each notch, not for the sum. In the last case a notch is 5 × 10 × 3 / 2
    // = 75 pixels, or 7.5 steps, which becomes 8; two notches give 160 pixels and not 150. In the
    // case before it, 5 × 15 / 2 = 37.5 pixels becomes 38.
    const Case cases[] = {
        // The default wheel step moves the desktop's lines of text, whatever the vertical step.
        {10, 10, 2, 3, 1, 30},
        {10, 10, 2, 3, -1, -30},
        {1, 15, 2, 3, 1, 45},
        {1, 15, 2, 3, -2, -90},
        {5, 16, 2, 3, 1, 50}, // 48 pixels, to the nearest step
        // Other wheel steps scale it; the desktop's lines count.
        {10, 10, 4, 1, 1, 20},
        {1, 15, 1, 5, 1, 38},
        {10, 10, 3, 5, 2, 160},
    };
    // The line count belongs to the whole application, so it is saved here and put back after the
    // loop; the checks in between do not leave the test early.
    const int savedLines = QApplication::wheelScrollLines();
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " line " << c.linePixels << " wheel step "
                                          << c.wheelStep << " lines " << c.lines);
        QApplication::setWheelScrollLines(c.lines);
        auto scroller = ShownScroller();
        scroller->SetVSmallStep(c.step);
        scroller->LinePixels = c.linePixels;
        scroller->Reformat();
        // Starts 1000 pixels down whatever the step, for example at position 200 with a step of 5,
        // so that the upward cases have room too.
        scroller->ScrollToY(1000 / c.step, true);
        const int before = scroller->VPos() * c.step;
        scroller->SetWheelStep(c.wheelStep);
        const bool accepted = SendWheel(scroller->viewport(), -120 * c.notchesDown);
        EXPECT_TRUE(accepted);
        EXPECT_EQ(scroller->VPos() * c.step - before, c.expectedPixels);
    }
    QApplication::setWheelScrollLines(savedLines);
}

TEST(Scroller, AnArrowOfTheBarMovesALineOfTextWhateverTheStep)
{
    struct Case
    {
        int step;
        int linePixels;
        int lineCount;
        int expectedPixels;
    };
    // The line height is rounded to the nearest whole step: 15 pixels with a step of 4 are 3.75
    // steps, so 4 steps or 16 pixels; with a step of 20 they become one step of 20.
    const Case cases[] = {{10, 10, 1, 10}, {1, 15, 1, 15}, {1, 15, 3, 45}, {4, 15, 1, 16}, {20, 15, 1, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << "step " << c.step << " line " << c.linePixels);
        auto scroller = ShownScroller();
        scroller->SetVSmallStep(c.step);
        scroller->LinePixels = c.linePixels;
        scroller->SetLineScrollCount(c.lineCount);
        scroller->Reformat();
        scroller->ScrollToY(1000 / c.step, true);
        const int before = scroller->VPos() * c.step;
        scroller->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(scroller->VPos() * c.step - before, c.expectedPixels);
        int key = Qt::Key_Up;
        EXPECT_TRUE(scroller->KeyDown(key, Qt::NoModifier));
        // The Up key has to move by the same rounded amount as the arrow, or the position would
        // not return exactly to where it began.
        EXPECT_EQ(scroller->VPos() * c.step, before);
    }
}

TEST(Scroller, WheelStepZeroScrollsNothingAndLeavesTheWheelToOthers)
{
    auto scroller = ShownScroller();
    scroller->ScrollToY(100, true);
    scroller->SetWheelStep(0);
    int downs = 0;
    scroller->OnMouseWheelDown = [&](TDVScroller *, Qt::KeyboardModifiers, QPoint, bool &handled) {
        ++downs;
        handled = true;
    };
    // The event stays unaccepted even though the handler ran and set handled, so with a wheel step
    // of 0 the wheel is free for others.
    EXPECT_FALSE(SendWheel(scroller->viewport(), -120));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(scroller->VPos(), 100);
    // Half notches add up to one.
    scroller->SetWheelStep(2);
    EXPECT_TRUE(SendWheel(scroller->viewport(), -60));
    // Half a notch is accepted and remembered but moves nothing yet; the second half completes it
    // and scrolls three lines, from 100 to 103. The handler is still installed and does not
    // prevent this.
    EXPECT_EQ(scroller->VPos(), 100);
    EXPECT_TRUE(SendWheel(scroller->viewport(), -60));
    EXPECT_EQ(scroller->VPos(), 103);
}

TEST(Scroller, WheelOverTheBarsScrollsLikeOverTheContent)
{
    const int savedLines = QApplication::wheelScrollLines();
    QApplication::setWheelScrollLines(3);
    auto scroller = ShownScroller();
    // Over the bars the line count of an arrow multiplies the wheel's lines, so a notch is 3 × 5 =
    // 15 steps.
    scroller->SetLineScrollCount(5);
    scroller->Reformat();
    EXPECT_TRUE(SendWheel(scroller->verticalScrollBar(), -120));
    EXPECT_EQ(scroller->VPos(), 15); // three arrow moves of five lines
    EXPECT_TRUE(SendWheel(scroller->horizontalScrollBar(), -240));
    // Two notches add 30 to the 15 already reached. The wheel over the horizontal bar scrolls
    // vertically, and the horizontal position stays at 0.
    EXPECT_EQ(scroller->VPos(), 45);
    EXPECT_EQ(scroller->HPos(), 0);
    QApplication::setWheelScrollLines(savedLines);
}

TEST(Scroller, LogicalPaletteHas216EvenlySpreadColours)
{
    TTestScroller scroller;
    const std::unique_ptr<TDVLogPalette> palette = scroller.BuildLogPalette();
    ASSERT_EQ(palette->size(), 216);
    // The index is 36 × blue + 6 × green + red, with six levels of 51 each. Here red 1, green 2
    // and blue 5 give 51, 102 and 255.
    EXPECT_EQ(palette->at(36 * 5 + 6 * 2 + 1), qRgb(51, 102, 255));
    EXPECT_EQ(palette->at(0), qRgb(0, 0, 0));
    EXPECT_EQ(palette->at(215), qRgb(255, 255, 255));
}

TEST(Scroller, PaletteExistsOnlyOnPaletteDisplaysWhenAsked)
{
    TTestScroller scroller;
    scroller.UpdatePaletteInfo();
    EXPECT_EQ(scroller.GetPalette(), nullptr);

    scroller.PaletteDisplay = true;
    scroller.UpdatePaletteInfo();
    ASSERT_NE(scroller.GetPalette(), nullptr);
    ASSERT_NE(scroller.GetLogPalette(), nullptr);
    EXPECT_EQ(scroller.GetPalette()->size(), 216);
    EXPECT_EQ(scroller.GetPalette()->at(215), qRgb(255, 255, 255));

    // Changing the mode rebuilds or drops both palettes at once, with no call to
    // UpdatePaletteInfo.
    scroller.SetDoInPaletteMode(dvpaDoNothing);
    EXPECT_EQ(scroller.GetPalette(), nullptr);
    EXPECT_EQ(scroller.GetLogPalette(), nullptr);
    scroller.SetDoInPaletteMode(dvpaAssignPalette);
    EXPECT_NE(scroller.GetPalette(), nullptr);
}

// Changing the border makes a new window, and state that belongs to the old one, such as the
// position and the kept bar, is lost with it. Callers have to set these again afterwards.
TEST(Scroller, BorderAndReadingOrderRecreateTheWindow)
{
    auto scroller = ShownScroller();
    scroller->ScrollToY(40, true);
    scroller->SetKeepVScrollBar(true);
    scroller->SetBorderStyle(bsSingle);
    EXPECT_EQ(scroller->VPos(), 0); // a new window starts at the top
    EXPECT_FALSE(scroller->KeepVScrollBar());
    EXPECT_EQ(scroller->frameShape(), QFrame::WinPanel);
    EXPECT_EQ(scroller->frameWidth(), 2);
    scroller->SetCtl3D(false);
    EXPECT_EQ(scroller->frameShape(), QFrame::Box);
    EXPECT_EQ(scroller->frameWidth(), 1);
    scroller->SetBorderStyle(bsNone);
    EXPECT_EQ(scroller->frameWidth(), 0);

    // Mapped into the scroller's coordinates, the ones the viewport's geometry uses, so that the
    // two can be compared.
    const auto barLeft = [&] { return scroller->verticalScrollBar()->mapTo(scroller.get(), QPoint(0, 0)).x(); };
    scroller->SetBiDiMode(dvbdRightToLeft);
    QApplication::processEvents();
    EXPECT_LT(barLeft(), scroller->viewport()->geometry().left());
    // Only the bar changes sides; the content and the horizontal bar keep running from left to
    // right.
    EXPECT_EQ(scroller->viewport()->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(scroller->horizontalScrollBar()->layoutDirection(), Qt::LeftToRight);
    scroller->SetBiDiMode(dvbdLeftToRight);
    QApplication::processEvents();
    EXPECT_GT(barLeft(), scroller->viewport()->geometry().left());
}

TEST(Scroller, ThemeOpensOnlyWhenWantedAndAvailable)
{
    InitializeLibraryBase();
    auto scroller = ShownScroller();
    EXPECT_NE(scroller->ThemeHandle(), nullptr);
    scroller->SetUseXPThemes(false);
    EXPECT_EQ(scroller->ThemeHandle(), nullptr);
    scroller->SetUseXPThemes(true);
    EXPECT_NE(scroller->ThemeHandle(), nullptr);

    // An unbound theme library leaves the control unthemed.
    const TDVThemeLibrary saved = DVThemes;
    DVThemes.IsAppThemed = nullptr;
    // The theme is already open at this point. Switching it off and on makes the control try to
    // open it again, now with the function missing.
    scroller->SetUseXPThemes(false);
    scroller->SetUseXPThemes(true);
    EXPECT_EQ(scroller->ThemeHandle(), nullptr);
    DVThemes = saved;
}

TEST(Scroller, ThemedBorderReplacesTheSunkenEdge)
{
    InitializeLibraryBase();
    auto scroller = ShownScroller();
    // Without a border there would be no edge for the theme to replace.
    scroller->SetBorderStyle(bsSingle);
    scroller->SetUseXPThemes(false);
    const QImage plain = scroller->grab().toImage();
    scroller->SetUseXPThemes(true);
    ASSERT_NE(scroller->ThemeHandle(), nullptr);
    const QImage themed = scroller->grab().toImage();
    ASSERT_EQ(plain.size(), themed.size());
    // The sunken edge's outer line is the button shadow; the theme draws its own frame there, and the
    // client area stays as it was.
    const QPoint edge(0, plain.height() / 2);
    EXPECT_EQ(plain.pixel(edge), scroller->palette().color(QPalette::Dark).rgb());
    EXPECT_NE(plain.pixel(edge), themed.pixel(edge));
    const QPoint inside(10, 10);
    EXPECT_EQ(plain.pixel(inside), themed.pixel(inside));
}

} // namespace
} // namespace dv
