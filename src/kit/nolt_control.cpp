/*
 * Owns up to two range bars as child widgets and translates between them and scroll-information
 * calls. A mode change discards the bars and builds new ones, then lays them out; a resize only
 * lays them out again. A user's move goes from the bar's OnUserChange to WMHScroll or WMVScroll,
 * which are empty here for descendants to override. Range and position live in the bars alone, so
 * rebuilding loses them.
 */
#include "kit/nolt_control.h"

#include "base/delphi_math.h"
#include "kit/kit_draw.h"
#include "kit/range_bar.h"
#include "kit/range_bar_style.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QWheelEvent>

namespace kit {

namespace {

// Given to the bar by each SetScrollInfo, so a GetScrollInfo right after it reports this in nPage
// whatever the caller passed.
constexpr int kSetScrollInfoIncrement = 8;

void Restyle(TRangeBar *bar)
{
    if (bar && KitRangeBarIsStale(*bar))
        KitStyleRangeBar(*bar);
}

int BarThickness(const TRangeBar *bar, bool horizontal)
{
    if (!bar)
        return 0;
    return horizontal ? bar->height() : bar->width();
}

} // namespace

TnoltControl::TnoltControl(QWidget *parent) : QWidget(parent)
{
    // Qt then erases nothing before a paint, so a descendant has to cover the whole area it is
    // asked to repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(100, 30);
}

void TnoltControl::SetScrollBars(TScrollBarMode mode)
{
    if (mode == FScrollBarMode)
        return;
    FScrollBarMode = mode;
    RecreateScrollBars();
}

QRect TnoltControl::GetScrollArea() const
{
    return QRect(0, 0, AreaWidth(), AreaHeight());
}

QRect TnoltControl::ClientRect() const
{
    QRect area = GetScrollArea();
    // isVisibleTo counts a bar as shown even while the control itself is still hidden. In an area
    // 100 wide, a bar 15 wide moves the right edge from 99 to 84.
    if (FVertBar && FVertBar->isVisibleTo(this))
        area.setRight(area.right() - FVertBar->width());
    if (FHorzBar && FHorzBar->isVisibleTo(this))
        area.setBottom(area.bottom() - FHorzBar->height());
    return area;
}

int TnoltControl::GetScrollPos(TScrollBarWhich which) const
{
    const TRangeBar *bar = ScrollBar(which);
    return bar ? bv::Trunc(bar->Position()) : 0;
}

bool TnoltControl::GetScrollInfo(TScrollBarWhich which, TScrollInfo &info) const
{
    const TRangeBar *bar = ScrollBar(which);
    if (!bar)
        return false;
    info.nMin = 0;
    info.nMax = bar->Range();
    info.nPage = bar->Increment();
    info.nPos = bv::Trunc(bar->Position());
    return true;
}

void TnoltControl::SetScrollInfo(TScrollBarWhich which, const TScrollInfo &info, bool redraw)
{
    TRangeBar *bar = ScrollBar(which);
    if (!bar)
        return;
    // The range goes first, so that the new position is set against the new range and not the old
    // one.
    bar->SetRange(info.nMax);
    bar->SetIncrement(kSetScrollInfoIncrement);
    bar->SetPosition(info.nPos);
    if (redraw)
        update();
}

TRangeBar *TnoltControl::CreateRangeBar()
{
    return new TRangeBar(this);
}

void TnoltControl::WMHScroll(int, int) {}

void TnoltControl::WMVScroll(int, int) {}

TRangeBar *TnoltControl::NewBar(TScrollBarWhich which)
{
    TRangeBar *bar = CreateRangeBar();
    bar->setParent(this);
    KitStyleRangeBar(*bar);
    if (which == SB_HORZ) {
        bar->SetKind(sbHorizontal);
        bar->resize(bar->width(), KitScrollBarSize());
        bar->OnUserChange = [this](TArrowBar *) { WMHScroll(SB_THUMBPOSITION, GetScrollPos(SB_HORZ)); };
    } else {
        bar->SetKind(sbVertical);
        bar->resize(KitScrollBarSize(), bar->height());
        bar->OnUserChange = [this](TArrowBar *) { WMVScroll(SB_THUMBPOSITION, GetScrollPos(SB_VERT)); };
    }
    // A child added to a control that is already on screen stays hidden until it is shown.
    bar->show();
    return bar;
}

void TnoltControl::RecreateScrollBars()
{
    // A bar may be recreated from its own scroll call, so the old one goes once that returns.
    for (TRangeBar **bar : {&FHorzBar, &FVertBar}) {
        // Hidden at once because the bar lives on until the event loop deletes it; the cleared
        // pointer keeps layout and queries away from it.
        if (*bar) {
            (*bar)->hide();
            (*bar)->deleteLater();
            *bar = nullptr;
        }
    }
    if (FScrollBarMode == sbmHorizontal || FScrollBarMode == sbmBoth)
        FHorzBar = NewBar(SB_HORZ);
    if (FScrollBarMode == sbmVertical || FScrollBarMode == sbmBoth)
        FVertBar = NewBar(SB_VERT);
    LayoutScrollBars();
}

void TnoltControl::LayoutScrollBars()
{
    const QRect area = GetScrollArea();
    // Each bar stops short by the other's thickness, which leaves the corner free. A missing bar
    // counts as 0, so the other one then runs the full length.
    const int h = BarThickness(FHorzBar, true);
    const int w = BarThickness(FVertBar, false);
    if (FHorzBar)
        FHorzBar->setGeometry(KitRect(area.x(), KitBottom(area) - h, KitRight(area) - w, KitBottom(area)));
    if (FVertBar)
        FVertBar->setGeometry(KitRect(KitRight(area) - w, area.y(), KitRight(area), KitBottom(area) - h));
    Restyle(FHorzBar);
    Restyle(FVertBar);
}

void TnoltControl::resizeEvent(QResizeEvent *event)
{
    LayoutScrollBars();
    QWidget::resizeEvent(event);
}

TRangeBar *TnoltControl::WheelBar(bool sideways) const
{
    const auto shown = [this](TRangeBar *bar) { return bar && bar->isVisibleTo(this) ? bar : nullptr; };
    if (sideways)
        return shown(FHorzBar);
    TRangeBar *vertical = shown(FVertBar);
    return vertical ? vertical : shown(FHorzBar);
}

void TnoltControl::wheelEvent(QWheelEvent *event)
{
    // A turn with any vertical part counts as vertical. A purely sideways turn never falls back to
    // the vertical bar.
    TRangeBar *bar = WheelBar(event->angleDelta().y() == 0);
    if (!bar) {
        event->ignore();
        return;
    }
    QCoreApplication::sendEvent(bar, event);
}

} // namespace kit
