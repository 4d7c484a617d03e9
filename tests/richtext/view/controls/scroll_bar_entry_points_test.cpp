/*
 * Tests the table of scroll bar functions, DVScrollBarEntryPoints, on the bars of a
 * QAbstractScrollArea, and a scroller that works through it. Values are written with a mask that
 * picks the fields and read back after the range has limited them. The table is shared by the
 * whole program, so the test that replaces an entry saves the table first and restores it at the
 * end.
 */
#include "richtext/view/controls/scroll_bar_entry_points.h"

#include "richtext/view/controls/dv_scroller.h"
#include "test_scroller.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace dv {
namespace {

TDVScrollInfo Read(QAbstractScrollArea &area, int bar)
{
    TDVScrollInfo info;
    info.fMask = SIF_ALL;
    EXPECT_TRUE(DVScrollBarEntryPoints.GetScrollInfo(&area, bar, info));
    return info;
}

TEST(ScrollBarEntryPoints, RangePageAndPositionReadBackAsWritten)
{
    struct Case
    {
        int32_t nMin, nMax;
        uint32_t nPage;
        int32_t nPos;
        int32_t readPage; // the page never exceeds the range
        int32_t readPos;  // the position stops where the last full page starts
    };
    // The last position is nMax - nPage + 1: for 0 to 99 with page 10 that is 90, so 95 reads back
    // as 90. In 0 to 9 a page of 30 is cut to the 10 units there are, which leaves 0 as the only
    // position. With page 0 the position can reach nMax itself, here 20.
    const Case cases[] = {
        {0, 99, 10, 50, 10, 50}, {0, 99, 10, 95, 10, 90}, {0, 99, 10, -5, 10, 0},
        {0, 1, 2, 0, 2, 0},      {0, 9, 30, 4, 10, 0},    {5, 20, 0, 20, 0, 20},
    };
    QAbstractScrollArea area;
    area.resize(200, 150);
    area.show();
    for (int bar : {SB_VERT, SB_HORZ}) {
        for (const Case &c : cases) {
            SCOPED_TRACE(::testing::Message() << "bar " << bar << " max " << c.nMax << " page " << c.nPage);
            TDVScrollInfo info;
            info.fMask = SIF_ALL;
            info.nMin = c.nMin;
            info.nMax = c.nMax;
            info.nPage = c.nPage;
            info.nPos = c.nPos;
            // The call answers the position after limiting, not the one asked for.
            EXPECT_EQ(DVScrollBarEntryPoints.SetScrollInfo(&area, bar, info, true), c.readPos);
            const TDVScrollInfo back = Read(area, bar);
            EXPECT_EQ(back.nMin, c.nMin);
            EXPECT_EQ(back.nMax, c.nMax);
            EXPECT_EQ(back.nPage, uint32_t(c.readPage));
            EXPECT_EQ(back.nPos, c.readPos);
            EXPECT_EQ(DVScrollBarEntryPoints.GetScrollPos(&area, bar), c.readPos);
        }
    }
    // 7 is neither SB_VERT nor SB_HORZ, so the read reports failure; without an area there is no
    // bar to find.
    TDVScrollInfo unknown;
    EXPECT_FALSE(DVScrollBarEntryPoints.GetScrollInfo(&area, 7, unknown));
    EXPECT_EQ(ScrollBarOf(nullptr, SB_VERT), nullptr);
}

TEST(ScrollBarEntryPoints, PartialWritesKeepTheOtherFields)
{
    QAbstractScrollArea area;
    TDVScrollInfo info;
    info.fMask = SIF_ALL;
    info.nMax = 199;
    info.nPage = 20;
    info.nPos = 30;
    DVScrollBarEntryPoints.SetScrollInfo(&area, SB_VERT, info, true);
    TDVScrollInfo pos;
    pos.fMask = SIF_POS;
    // 100 is in reach only while the old range and page stand: they allow up to 199 - 20 + 1 =
    // 180, whereas the ignored maximum of 5 would not.
    pos.nPos = 100;
    pos.nMax = 5; // not in the mask: ignored
    DVScrollBarEntryPoints.SetScrollInfo(&area, SB_VERT, pos, true);
    const TDVScrollInfo back = Read(area, SB_VERT);
    EXPECT_EQ(back.nMax, 199);
    EXPECT_EQ(back.nPage, 20u);
    EXPECT_EQ(back.nPos, 100);
    // Unlike SetScrollInfo, SetScrollPos answers the position before the call, so 100 comes back
    // while the bar moves to 10.
    EXPECT_EQ(DVScrollBarEntryPoints.SetScrollPos(&area, SB_VERT, 10, true), 100);
    EXPECT_EQ(DVScrollBarEntryPoints.GetScrollPos(&area, SB_VERT), 10);
}

TEST(ScrollBarEntryPoints, BarsShowHideAndDisable)
{
    QAbstractScrollArea area;
    area.resize(200, 150);
    area.show();
    QScrollBar *bar = area.verticalScrollBar();
    const auto write = [&](int32_t max, uint32_t page, uint32_t extra) {
        TDVScrollInfo info;
        info.fMask = SIF_ALL | extra;
        info.nMax = max;
        info.nPage = page;
        DVScrollBarEntryPoints.SetScrollInfo(&area, SB_VERT, info, true);
        // Pending events are handled here so that a change of visibility has taken effect before
        // the caller checks the bar.
        QApplication::processEvents();
    };
    write(99, 10, 0);
    EXPECT_TRUE(bar->isVisible());
    // 0 to 9 is 10 units, exactly one page, so there is nothing to scroll and the bar hides. With
    // SIF_DISABLENOSCROLL the same range keeps it visible but disabled, until a longer range
    // enables it again.
    write(9, 10, 0);
    EXPECT_FALSE(bar->isVisible());
    write(9, 10, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->isEnabled());
    write(99, 10, SIF_DISABLENOSCROLL);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->isEnabled());

    DVScrollBarEntryPoints.ShowScrollBar(&area, SB_VERT, false);
    QApplication::processEvents();
    EXPECT_FALSE(bar->isVisible());
    write(99, 10, 0); // a range that needs the bar brings it back
    EXPECT_TRUE(bar->isVisible());
    DVScrollBarEntryPoints.EnableScrollBar(&area, SB_VERT, ESB_DISABLE_BOTH);
    EXPECT_FALSE(bar->isEnabled());
    DVScrollBarEntryPoints.EnableScrollBar(&area, SB_VERT, ESB_ENABLE_BOTH);
    EXPECT_TRUE(bar->isEnabled());
}

// A table entry that counts the writes and passes them on to the platform's.
int (*GPlatformSetScrollInfo)(QAbstractScrollArea *, int, const TDVScrollInfo &, bool) = nullptr;
int GWrites = 0;

// The table holds plain function pointers, so the counter and the platform's function are kept in
// globals; GPlatformSetScrollInfo must be set before this entry is installed.
int CountingSetScrollInfo(QAbstractScrollArea *control, int bar, const TDVScrollInfo &info, bool redraw)
{
    ++GWrites;
    return GPlatformSetScrollInfo(control, bar, info, redraw);
}

TEST(ScrollBarEntryPoints, TheControlCallsThroughTheTableAndSkipsHidingAHiddenBar)
{
    auto scroller = dv_test::ShownScroller();
    scroller->SetVScrollVisible(false);
    const TDVScrollBarEntryPoints saved = DVScrollBarEntryPoints;
    GPlatformSetScrollInfo = saved.SetScrollInfo;
    // Counting starts after the vertical bar was hidden, so writes made during setup don't matter.
    GWrites = 0;
    DVScrollBarEntryPoints.SetScrollInfo = &CountingSetScrollInfo;
    // The vertical bar already reads as hidden: only the horizontal bar is written.
    scroller->Reformat();
    EXPECT_EQ(GWrites, 1);
    scroller->ScrollToX(20);
    EXPECT_EQ(GWrites, 2);
    EXPECT_EQ(scroller->HPos(), 20);
    // The checks above are EXPECTs, which carry on after a failure, so a failed one doesn't leave
    // the counting entry in place for later tests.
    DVScrollBarEntryPoints = saved;
}

} // namespace
} // namespace dv
