/*
 * Shows scroll bars as the content needs them and places them along the right and bottom edges of
 * the scroll area. UpdateScrollBar compares the content's range with the client extent, shows or
 * hides the bar and hands it range, page and position. Visibility changes end in LayoutBars, which
 * also fills the corner where both bars meet.
 */
#include "kit/nolt_scrollable_control.h"

#include "kit/corner_panel.h"
#include "kit/kit_draw.h"
#include "kit/range_bar.h"

#include <algorithm>

namespace kit {

namespace {

int VisibleThickness(const TRangeBar *bar, const QWidget *owner, bool horizontal)
{
    // Visibility is asked relative to the owner, so the answer also holds while the owner itself
    // is not shown yet.
    if (!bar || !bar->isVisibleTo(owner))
        return 0;
    return horizontal ? bar->height() : bar->width();
}

} // namespace

TnoltScrollableControl::TnoltScrollableControl(QWidget *parent)
    : TnoltControl(parent), FCornerPanel(new TKitCornerPanel(this))
{
}

QRect TnoltScrollableControl::GetScrollArea() const
{
    return contentsRect();
}

void TnoltScrollableControl::SetScrollBarVisible(TScrollBarWhich which, bool visible)
{
    if (TRangeBar *bar = ScrollBar(which)) {
        bar->setVisible(visible);
        LayoutBars();
    }
}

int TnoltScrollableControl::UpdateScrollBar(TScrollBarWhich which, int range, int offset, bool alwaysVisible)
{
    if (!ScrollBar(which))
        return offset;
    const QRect client = ClientRect();
    const int extent = which == SB_HORZ ? client.width() : client.height();
    TScrollInfo info;
    if (extent < range || alwaysVisible) {
        SetScrollBarVisible(which, true);
        info.nMax = range;
        // By the Win32 convention the last position is nMax - nPage + 1. A range of 500 and an
        // extent of 200 give a page of 201 and a last position of 300, where the content's end
        // meets the client's edge.
        info.nPage = std::max(0, extent + 1);
        info.nPos = offset;
    } else {
        SetScrollBarVisible(which, false);
    }
    SetScrollInfo(which, info, true);
    // The position is read back, so the caller gets what the bar holds and not merely the offset
    // it asked for.
    return GetScrollPos(which);
}

void TnoltScrollableControl::RecreateScrollBars()
{
    TnoltControl::RecreateScrollBars();
    // New bars stay hidden until the content asks for them.
    for (TRangeBar *bar : {HorzBar(), VertBar()})
        if (bar)
            bar->hide();
    LayoutBars();
}

void TnoltScrollableControl::LayoutScrollBars()
{
    TnoltControl::LayoutScrollBars();
    LayoutBars();
}

void TnoltScrollableControl::LayoutBars()
{
    const QRect area = GetScrollArea();
    TRangeBar *horizontal = HorzBar();
    TRangeBar *vertical = VertBar();
    // A hidden bar counts as 0, which lets the other one run to the corner. In an area of 200 by
    // 100 with two bars 15 thick, the horizontal one is 185 long and the vertical one 85.
    const int hv = VisibleThickness(horizontal, this, true);
    const int vv = VisibleThickness(vertical, this, false);
    if (hv > 0 && vv > 0) {
        FCornerPanel->setGeometry(KitRect(KitRight(area) - vv, KitBottom(area) - hv, KitRight(area), KitBottom(area)));
        FCornerPanel->raise();
        FCornerPanel->show();
    } else {
        FCornerPanel->hide();
    }
    if (horizontal)
        horizontal->setGeometry(
            KitRect(area.x(), KitBottom(area) - horizontal->height(), KitRight(area) - vv, KitBottom(area)));
    if (vertical)
        vertical->setGeometry(
            KitRect(KitRight(area) - vertical->width(), area.y(), KitRight(area), KitBottom(area) - hv));
}

} // namespace kit
