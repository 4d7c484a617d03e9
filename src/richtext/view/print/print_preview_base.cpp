/*
 * Shows one page at a zoom, centred on a scrollable coloured background. UpdateZoom turns the zoom
 * mode into a percentage, and SetZoomPercent puts it into effect: page size in pixels, scroll
 * ranges, cursor, then the notification. Loading, resizing and a change of mode go through
 * UpdateZoom. PageRect joins that page size with the scroll positions, and Paint draws the shadow,
 * picture, border and margins around the result. The page's size and picture come from virtual
 * hooks, and CanDrawContents must be true before a size is asked for.
 */
#include "richtext/view/print/print_preview_base.h"

#include "base/delphi_math.h"
#include "platform/screen_cursors.h"
#include "platform/sys_color.h"
#include "richtext/view/print/print_preview_shadow.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

namespace {

constexpr int kPreviewLineScroll = 10;
// Range for a direction in which the page is fitted to the window. PageRect takes the larger of
// range and client size, so this small value leaves the page centred in the client area.
constexpr int kNoScrollRange = 10;
constexpr int kInitialSize = 100;

} // namespace

TCustomDVPrintPreview::TCustomDVPrintPreview(QWidget *parent) : TDVScroller(parent)
{
    // The default cursor numbers must be in the screen's table before UpdateCursor looks them up.
    InstallZoomCursors();
    SetBorderStyle(bsSingle);
    resize(kInitialSize, kInitialSize);
    // The paint covers the whole client area; nothing is erased before it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // A constructor does not reach overrides of derived classes, so this only stores the number
    // and asks for a repaint.
    SetPageNo(1);
    SetFullRedrawOnScroll(false);
    SetLineScrollCount(kPreviewLineScroll);
}

TCustomDVPrintPreview::~TCustomDVPrintPreview() = default;

void TCustomDVPrintPreview::SetPageNo(int32_t value)
{
    FPageNo = value;
    viewport()->update();
}

void TCustomDVPrintPreview::SetZoomPercent(int32_t percent)
{
    const int32_t old = FZoomPercent;
    // Only a move to 100 % from another zoom is remembered: 75 to 100 stores 75, while 75 to 50 or
    // 100 to 100 leaves the old value.
    if (percent == 100 && old != 100)
        FPrevZoomPercent = old;
    // Stored before the check for contents, so that with zmPercent a later UpdateZoom can still
    // apply it.
    FZoomPercent = percent;
    if (!CanDrawContents())
        return;
    // A page 800 pixels wide at 100 % becomes 600 at 75 %.
    FPageWidthPx = bv::MulDiv(GetPreviewWidth(), percent, 100);
    FPageHeightPx = bv::MulDiv(GetPreviewHeight(), percent, 100);
    viewport()->update();
    const int margins = 2 * BackgroundMargin;
    // The mode, not the percentage, picks the scroll ranges, so a caller that wants a free zoom
    // must set zmPercent first.
    switch (FZoomMode) {
    case zmWholePage:
        UpdateScrollBars(kNoScrollRange, kNoScrollRange, true, true);
        break;
    case zmPageWidth:
        UpdateScrollBars(kNoScrollRange, margins + FPageHeightPx, true, true);
        break;
    case zmPercent:
        UpdateScrollBars(margins + FPageWidthPx, margins + FPageHeightPx, true, true);
        break;
    }
    UpdateCursor();
    // Fires last, so a handler already sees the new page size, scroll ranges and cursor.
    if (percent != old && OnZoomChanged)
        OnZoomChanged(this);
}

void TCustomDVPrintPreview::SetZoomMode(TDVZoomMode value)
{
    FZoomMode = value;
    UpdateZoom();
}

void TCustomDVPrintPreview::UpdateZoom()
{
    // The page size is the divisor below, so the zoom waits until there are contents.
    if (!CanDrawContents())
        return;
    const int margins = 2 * BackgroundMargin;
    switch (FZoomMode) {
    case zmWholePage: {
        // The outer size less a scroll bar's thickness, so that the page fits whether or not bars show.
        const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // The smaller zoom fits both ways: 400 pixels for a page 800 wide gives 50, 600 for one
        // 1000 high gives 60, and 50 is taken.
        SetZoomPercent(std::min(bv::MulDiv(width() - bar - margins, 100, GetPreviewWidth()),
                                bv::MulDiv(height() - bar - margins, 100, GetPreviewHeight())));
        break;
    }
    case zmPageWidth:
        SetZoomPercent(bv::MulDiv(viewport()->width() - margins, 100, GetPreviewWidth()));
        break;
    case zmPercent:
        // The percentage stays, but the page size and scroll ranges are worked out again;
        // OnZoomChanged stays silent.
        SetZoomPercent(FZoomPercent);
        break;
    }
}

void TCustomDVPrintPreview::SetZoomInCursor(TCursor value)
{
    FZoomInCursor = value;
    UpdateCursor();
}

void TCustomDVPrintPreview::SetZoomOutCursor(TCursor value)
{
    FZoomOutCursor = value;
    UpdateCursor();
}

void TCustomDVPrintPreview::SetClickMode(TDVClickMode value)
{
    FClickMode = value;
    UpdateCursor();
}

void TCustomDVPrintPreview::UpdateCursor()
{
    TCursor cursor = 0;
    if (FClickMode == dvcmSwitchZoom) {
        // The same choice as in Click, so that the cursor matches it: at 100 with a previous zoom
        // of 50 the next is 50 and the zoom-out cursor shows; at 50 the next is 100 and the
        // zoom-in cursor shows. Equal zooms show the zoom-out cursor.
        const int32_t next = FZoomPercent == 100 ? FPrevZoomPercent : 100;
        cursor = FZoomPercent < next ? FZoomInCursor : FZoomOutCursor;
    }
    FCursor = cursor;
    viewport()->setCursor(bv::platform::ScreenCursor(cursor));
}

void TCustomDVPrintPreview::SetMarginsPen(const bv::platform::TPen &value)
{
    // A plain TPen does not convert to TDVMarginsPen, so the value is assigned to the base part.
    static_cast<bv::platform::TPen &>(FMarginsPen) = value;
    viewport()->update();
}

void TCustomDVPrintPreview::SetColor(bv::TColor value)
{
    FColor = value;
    viewport()->update();
}

void TCustomDVPrintPreview::Loaded()
{
    UpdateZoom();
}

TRect TCustomDVPrintPreview::PageRect() const
{
    // The page is centred in the scrolled area, which is at least the client area.
    const int areaWidth = std::max(viewport()->width(), HRange());
    // The vertical range and position count steps and are multiplied into pixels; the horizontal
    // ones are used as pixels already.
    const int areaHeight = std::max(viewport()->height(), VRange() * VSmallStep());
    // With a client width of 500, a page of 800 and a range of 840, the page starts at 20 when
    // unscrolled and at -80 when scrolled by 100.
    const int left = (areaWidth - FPageWidthPx) / 2 - HPos();
    const int top = (areaHeight - FPageHeightPx) / 2 - VPos() * VSmallStep();
    return TRect{left, top, left + FPageWidthPx, top + FPageHeightPx};
}

bool TCustomDVPrintPreview::CanDrawContents() const
{
    return true;
}

int TCustomDVPrintPreview::GetPreviewWidth() const
{
    return -1;
}

int TCustomDVPrintPreview::GetPreviewHeight() const
{
    return -1;
}

int TCustomDVPrintPreview::GetPageCount() const
{
    return 1;
}

void TCustomDVPrintPreview::DrawContents(Canvas &, const TRect &) {}

void TCustomDVPrintPreview::DrawMargins(Canvas &canvas, const TRect &, int)
{
    canvas.Pen() = FMarginsPen;
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
}

bv::platform::TextMetricsSource TCustomDVPrintPreview::PaintMetricsSource() const
{
    return bv::platform::TextMetricsSource::Qt;
}

void TCustomDVPrintPreview::Click()
{
    if (FClickMode != dvcmSwitchZoom)
        return;
    // The mode goes first: in a fitting mode SetZoomPercent would set the scroll ranges of a
    // fitted page, and the next resize would undo the zoom.
    SetZoomMode(zmPercent);
    SetZoomPercent(FZoomPercent == 100 ? FPrevZoomPercent : 100);
}

int32_t TCustomDVPrintPreview::GetDefVSmallStep() const
{
    return 1;
}

void TCustomDVPrintPreview::Resize()
{
    TDVScroller::Resize();
    UpdateZoom();
}

void TCustomDVPrintPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    Canvas canvas(&painter, PaintMetricsSource());
    Paint(canvas);
}

void TCustomDVPrintPreview::Paint(Canvas &canvas)
{
    QPainter &painter = *canvas.Painter();
    // Nothing else erases the viewport, so this must come before the early returns.
    painter.fillRect(viewport()->rect(), bv::platform::ToQColor(FColor));
    if (!CanDrawContents())
        return;
    const TRect page = PageRect();
    // A zoom of 0 % or below leaves no page to show (a negative size would draw it mirrored).
    if (page.IsEmpty())
        return;
    if (ShadowWidth > 0)
        DrawPageShadow(painter, page);
    // The clip lives in the painter, so that it holds in whatever mapping the page drawing sets up.
    painter.save();
    painter.setClipRect(page.ToQRect(), Qt::IntersectClip);
    DrawContents(canvas, page);
    painter.restore();
    // Drawn after the picture and outside its clip, so the border lies over the picture and is not
    // cut at the page rectangle.
    canvas.Pen() = bv::platform::TPen{PageBorderColor, PageBorderWidth, bv::platform::TPenStyle::psSolid};
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    canvas.Rectangle(page.Left, page.Top, page.Right, page.Bottom);
    if (FMarginsPen.Style != bv::platform::TPenStyle::psClear)
        DrawMargins(canvas, page, FPageNo);
}

void TCustomDVPrintPreview::mousePressEvent(QMouseEvent *event)
{
    TDVScroller::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        FClickPending = true;
    setFocus(Qt::MouseFocusReason);
}

void TCustomDVPrintPreview::mouseReleaseEvent(QMouseEvent *event)
{
    TDVScroller::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // A click is a press and a release of the left button inside the window.
    const bool click = FClickPending && viewport()->rect().contains(event->position().toPoint());
    // Cleared even when the release falls outside, so that an old press cannot pair with a later
    // release.
    FClickPending = false;
    if (click)
        Click();
}

} // namespace dv
