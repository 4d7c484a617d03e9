/*
 * Checks how a scrollable control shares its area with its bars and the corner square, and how
 * positions travel between bars and content. ScrolledContent plays the view: Fit hands the content
 * size and offset to UpdateScrollBar and keeps what comes back, and WMVScroll records a vertical
 * call and reads the bar's new position. A test that changes FContent has to call Fit before it
 * looks at the bars. The kit's base colour is shared state, so the tests that set it reset the
 * palette at their end.
 */
#include "kit/corner_panel.h"
#include "kit/kit_draw.h"
#include "kit/kit_palette.h"
#include "kit/nolt_scrollable_control.h"
#include "kit/range_bar.h"
#include "kit_test_input.h"
#include "qt_print.h"

#include <gtest/gtest.h>
#include <vector>

using namespace kit;
using namespace kit_test;

namespace {

// Content of a given pixel size, scrolled the way a tree view does it: its bars are fitted to
// the content, and a moved bar is read back through GetScrollInfo.
class ScrolledContent : public TnoltScrollableControl
{
public:
    explicit ScrolledContent(QSize content) : FContent(content)
    {
        // Both bars exist from here on, but which of them shows is settled in Fit. The size of 200
        // x 150 is what the expected rectangles below count from.
        SetScrollBars(sbmBoth);
        resize(200, 150);
    }

    void Fit()
    {
        // The returned offset replaces the old one, so an offset past the end, or one whose bar
        // has just been hidden, is corrected here.
        FOffset.setY(UpdateScrollBar(SB_VERT, FContent.height(), FOffset.y()));
        FOffset.setX(UpdateScrollBar(SB_HORZ, FContent.width(), FOffset.x()));
    }

    using TnoltScrollableControl::UpdateScrollBar;

    QSize FContent;
    // Inside this class a user's scrolling changes only the vertical part, as no horizontal
    // handler is overridden. A test that scrolls sideways therefore reads the bar's own position.
    QPoint FOffset;
    std::vector<std::pair<int, int>> FScrollCalls; // (code, position) of vertical calls

protected:
    void WMVScroll(int code, int position) override
    {
        // The position argument is only recorded. The offset comes from GetScrollInfo, so the
        // tests cover that way of reading as well.
        FScrollCalls.emplace_back(code, position);
        TScrollInfo info;
        GetScrollInfo(SB_VERT, info);
        FOffset.setY(info.nPos);
    }
};

} // namespace

TEST(NoltControl, WithoutBarsThereIsNoScrollInformation)
{
    TnoltControl control;
    EXPECT_EQ(control.size(), QSize(100, 30));
    // Four different values, so that a failed call that wrote to the structure would show.
    TScrollInfo info{1, 2, 3, 4};
    EXPECT_FALSE(control.GetScrollInfo(SB_VERT, info));
    EXPECT_EQ(info.nMax, 2); // untouched
    EXPECT_EQ(control.GetScrollPos(SB_HORZ), 0);
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 100, 30));

    control.SetScrollBars(sbmVertical);
    EXPECT_EQ(control.HorzBar(), nullptr);
    ASSERT_NE(control.VertBar(), nullptr);
    EXPECT_EQ(control.VertBar()->width(), KitScrollBarSize());
    // The client area gives up the bar's width as soon as the mode is set, although the control
    // was never shown.
    EXPECT_EQ(control.ClientRect(), QRect(0, 0, 100 - KitScrollBarSize(), 30));
}

TEST(NoltControl, ScrollInfoGoesThroughTheBar)
{
    TnoltControl control;
    control.SetScrollBars(sbmBoth);
    control.resize(200, 150);
    control.SetScrollInfo(SB_VERT, {0, 1000, 50, 5000}, false);
    TScrollInfo info;
    ASSERT_TRUE(control.GetScrollInfo(SB_VERT, info));
    const int span = control.VertBar()->height(); // no window: the bar's own length
    EXPECT_EQ(info.nMax, 1000);
    // The page of 50 passed in is not what comes back.
    EXPECT_EQ(info.nPage, 8);
    EXPECT_EQ(info.nPos, 1000 - span); // clamped
    EXPECT_EQ(control.GetScrollPos(SB_VERT), 1000 - span);
}

TEST(NoltControl, OnlyUserMovesReachTheControl)
{
    ScrolledContent content(QSize(150, 1000));
    content.show();
    content.Fit();
    ASSERT_TRUE(content.VertBar()->isVisible());
    EXPECT_FALSE(content.HorzBar()->isVisible());
    // The fourth value is the position: the bar now stands at 40, and a move made by code must not
    // arrive in WMVScroll.
    content.SetScrollInfo(SB_VERT, {0, 1000, 0, 40}, true);
    EXPECT_TRUE(content.FScrollCalls.empty());

    TRangeBar *bar = content.VertBar();
    const QPoint down = bar->ZoneBounds(rzNextButton).center();
    Press(bar, down);
    Release(bar, down);
    ASSERT_EQ(content.FScrollCalls.size(), 1u);
    // One click on the next button makes a single call and moves the bar by 8, from 40 to 48.
    EXPECT_EQ(content.FScrollCalls[0], std::make_pair(SB_THUMBPOSITION, 48));
    EXPECT_EQ(content.FOffset.y(), 48);
}

TEST(NoltControl, TheWheelOverTheContentTurnsABar)
{
    ScrolledContent content(QSize(150, 1000)); // only the vertical bar is needed
    content.show();
    content.Fit();
    ASSERT_TRUE(content.VertBar()->isVisible());
    const QPoint inside = content.ClientRect().center();

    Wheel(&content, inside, -120); // a notch toward the user scrolls down by the increment
    EXPECT_EQ(content.VertBar()->Position(), content.VertBar()->Increment());
    ASSERT_EQ(content.FScrollCalls.size(), 1u);
    EXPECT_EQ(content.FOffset.y(), content.VertBar()->Increment());
    Wheel(&content, inside, 120);
    EXPECT_EQ(content.FOffset.y(), 0);

    // Only the horizontal bar shown: the wheel turns it.
    content.FContent = QSize(600, 100);
    content.Fit();
    ASSERT_FALSE(content.VertBar()->isVisible());
    ASSERT_TRUE(content.HorzBar()->isVisible());
    Wheel(&content, inside, -120);
    EXPECT_EQ(content.HorzBar()->Position(), content.HorzBar()->Increment());

    // Nothing to scroll: the wheel goes on to the parent.
    content.FContent = QSize(100, 100);
    content.Fit();
    // Built by hand instead of through Wheel, because the accepted flag has to be read after the
    // event was delivered.
    QWheelEvent event(QPointF(inside), QPointF(content.mapToGlobal(inside)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&content, &event);
    EXPECT_FALSE(event.isAccepted());
}

TEST(NoltControl, BarsShowForContentThatDoesNotFit)
{
    KitSetBaseColor(KitDefaultBlue);
    ScrolledContent content(QSize(150, 100));
    content.show();
    content.Fit();
    const int thick = KitScrollBarSize();
    // Everything fits: no bars, no corner.
    EXPECT_FALSE(content.VertBar()->isVisible());
    EXPECT_FALSE(content.HorzBar()->isVisible());
    EXPECT_FALSE(content.CornerPanel()->isVisible());
    EXPECT_EQ(content.ClientRect(), QRect(0, 0, 200, 150));

    // Only too wide: the horizontal bar spans the whole width.
    content.FContent = QSize(500, 100);
    // 500 is wider than 200 while 100 still fits into the height, even after the horizontal bar
    // took its strip.
    content.Fit();
    EXPECT_TRUE(content.HorzBar()->isVisible());
    EXPECT_EQ(content.HorzBar()->geometry(), QRect(0, 150 - thick, 200, thick));
    EXPECT_FALSE(content.CornerPanel()->isVisible());

    // Too wide and too tall: both bars stop at the corner square.
    content.FContent = QSize(500, 400);
    content.Fit();
    EXPECT_EQ(content.VertBar()->geometry(), QRect(200 - thick, 0, thick, 150 - thick));
    EXPECT_EQ(content.HorzBar()->geometry(), QRect(0, 150 - thick, 200 - thick, thick));
    ASSERT_TRUE(content.CornerPanel()->isVisible());
    EXPECT_EQ(content.CornerPanel()->geometry(), QRect(200 - thick, 150 - thick, thick, thick));
    EXPECT_EQ(content.ClientRect(), QRect(0, 0, 200 - thick, 150 - thick));

    // Scrolled to the end, then the content shrinks to fit: the bar hides and the offset returns to 0.
    content.FOffset = QPoint(0, 1000);
    // The offset of 1000 lies beyond the content's height of 400. It only has to stay above 0
    // here, so that the 0 expected after the content shrinks proves a reset.
    content.Fit();
    EXPECT_GT(content.FOffset.y(), 0);
    content.FContent = QSize(100, 100);
    content.Fit();
    EXPECT_FALSE(content.VertBar()->isVisible());
    EXPECT_EQ(content.FOffset, QPoint(0, 0));
    KitResetPalette();
}

TEST(NoltControl, ANewBaseColourReachesTheBarsAtTheNextLayout)
{
    KitSetBaseColor(KitDefaultBlue);
    ScrolledContent content(QSize(500, 400));
    content.show();
    content.Fit();
    EXPECT_EQ(content.VertBar()->Style(), rbsMac);
    KitSetBaseColor(KitWindowsStyle);
    // The new colour alone changes nothing on bars that already exist; they take it over when the
    // control is laid out again.
    EXPECT_EQ(content.VertBar()->Style(), rbsMac);
    // Any change of size will do, as it forces the layout that hands the colour to the bars.
    content.resize(220, 160);
    QApplication::processEvents();
    EXPECT_EQ(content.VertBar()->Style(), rbsDefault);
    EXPECT_EQ(content.HorzBar()->ButtonColor(), KitWindowsStyle);
    KitResetPalette();
}

TEST(NoltControl, ChangingTheModeRecreatesTheBars)
{
    ScrolledContent content(QSize(500, 400));
    content.Fit();
    content.SetScrollInfo(SB_VERT, {0, 400, 0, 100}, false);
    EXPECT_EQ(content.GetScrollPos(SB_VERT), 100);
    content.SetScrollBars(sbmVertical);
    EXPECT_EQ(content.HorzBar(), nullptr);
    // The new vertical bar starts at 0; the position of 100 is not carried over from the old one.
    EXPECT_EQ(content.GetScrollPos(SB_VERT), 0);
    // The window was never shown, so isVisible would be false in any case. isVisibleTo tells
    // whether the bar itself is hidden.
    EXPECT_FALSE(content.VertBar()->isVisibleTo(&content));
}
