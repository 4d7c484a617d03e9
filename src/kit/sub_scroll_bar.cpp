/*
 * Replaces a scroll area's native bars with in-place bars and keeps them, and the corner between
 * them, in step with the host through event filters. Host and viewport events synchronise the
 * bars, while events of the bars' containers place the corner panel. Middle-button panning runs
 * beside this: viewport mouse events start it, record the cursor and end it, and a timer does the
 * scrolling from the last recorded point.
 */
#include "kit/sub_scroll_bar.h"

#include "kit/corner_panel.h"
#include "kit/host_units.h"
#include "kit/pan_cursor_shape.h"
#include "platform/selection_clipboard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>

namespace kit {

namespace {

// Milliseconds between two pan steps. Each step moves by the whole offset, so a smaller value pans
// faster.
constexpr int kPanInterval = 100;

} // namespace

TnoltSubScrollBar::TnoltSubScrollBar(QAbstractScrollArea *host, TScrollHostKind hostKind,
                                     const TRangeBarFactory &factory)
    : QObject(host), FHost(host), FHostKind(hostKind),
      FVertBar(new TnoltInplaceScrollBar(Qt::Vertical, hostKind, host, factory)),
      FHorzBar(new TnoltInplaceScrollBar(Qt::Horizontal, hostKind, host, factory)),
      FCornerPanel(new TKitCornerPanel(host)), FViewport(host->viewport()), FPanTicker(new QTimer(this))
{
    // The scroll area moves each bar into a container of its own here, so parentWidget() below
    // yields those containers only after both calls.
    host->setVerticalScrollBar(FVertBar);
    host->setHorizontalScrollBar(FHorzBar);
    host->installEventFilter(this);
    FViewport->installEventFilter(this);
    FVertBar->parentWidget()->installEventFilter(this);
    FHorzBar->parentWidget()->installEventFilter(this);
    FPanTicker->setInterval(kPanInterval);
    connect(FPanTicker, &QTimer::timeout, this, [this] { PanTimer(); });
}

void TnoltSubScrollBar::SyncBars()
{
    FVertBar->SyncWithHost();
    FHorzBar->SyncWithHost();
}

// The corner takes its column from the vertical container and its row from the horizontal one, and
// exists only while both are shown. isVisibleTo ignores whether the host itself is on screen, so
// the layout is also right before the host is first shown.
void TnoltSubScrollBar::LayoutCorner()
{
    const QWidget *vertical = FVertBar->parentWidget();
    const QWidget *horizontal = FHorzBar->parentWidget();
    if (!vertical->isVisibleTo(FHost) || !horizontal->isVisibleTo(FHost)) {
        FCornerPanel->hide();
        return;
    }
    FCornerPanel->setGeometry(vertical->x(), horizontal->y(), vertical->width(), horizontal->height());
    FCornerPanel->raise();
    FCornerPanel->show();
}

bool TnoltSubScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FViewport) {
        // A repaint is where a changed base colour reaches the bars.
        if (event->type() == QEvent::Paint)
            SyncBars();
        // A true result keeps the event from the viewport; that happens only for the middle
        // button.
        return PanEvent(event);
    }
    const QEvent::Type type = event->type();
    if (watched == FHost) {
        if (type == QEvent::Resize || type == QEvent::Show || type == QEvent::Paint || type == QEvent::EnabledChange ||
            type == QEvent::PaletteChange || type == QEvent::FontChange)
            SyncBars();
    } else if (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize) {
        // One of the scroll-bar containers the host lays out.
        LayoutCorner();
    }
    return false;
}

bool TnoltSubScrollBar::PanEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
        // Recorded for the timer, which goes on scrolling from this point while the mouse rests.
        FPanPoint = static_cast<QMouseEvent *>(event)->position().toPoint();
        if (FPanning)
            UpdatePanCursor(FPanPoint);
        return false;
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so it has to start a pan too.
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::MiddleButton || MiddleClickPastes())
            return false;
        if (!FPanning)
            StartPanning(mouse->position().toPoint());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // StopPanning clears the flag, so it is read first. The release of any button ends the
        // pan, but only the middle button's is swallowed.
        const bool panned = FPanning;
        StopPanning();
        return panned && mouse->button() == Qt::MiddleButton;
    }
    default:
        return false;
    }
}

bool TnoltSubScrollBar::MiddleClickPastes() const
{
    // Where the desktop has a selection clipboard, a middle click in a control that takes typed text pastes
    // what was selected, as in every text control of the desktop; views and read-only controls pan.
    return FHost->testAttribute(Qt::WA_InputMethodEnabled) && bv::platform::AppSelectionClipboard().Supported();
}

void TnoltSubScrollBar::StartPanning(QPoint point)
{
    QWidget *viewport = FViewport;
    // Read before setCursor, which sets this attribute itself. Starting again during a pan would
    // save the pan cursor as the one to restore, so the caller checks FPanning first.
    FHadCursor = viewport->testAttribute(Qt::WA_SetCursor);
    FSavedCursor = viewport->cursor();
    FPanStart = FPanPoint = point;
    FPanning = true;
    FPanTicker->start();
    FPanCursor = PanCursorFor(0, 0);
    viewport->setCursor(PanCursorShape(FPanCursor));
}

void TnoltSubScrollBar::StopPanning()
{
    if (!FPanning)
        return;
    FPanning = false;
    FPanTicker->stop();
    QWidget *viewport = FViewport;
    if (FHadCursor)
        viewport->setCursor(FSavedCursor);
    else
        viewport->unsetCursor();
}

void TnoltSubScrollBar::UpdatePanCursor(QPoint point)
{
    const TPanCursor cursor = PanCursorFor(point.x() - FPanStart.x(), point.y() - FPanStart.y());
    if (cursor == FPanCursor)
        return;
    FPanCursor = cursor;
    FViewport->setCursor(PanCursorShape(cursor));
}

// Scrolls by the distance from the start point, counted in whole units per tick. Integer division
// truncates toward zero, which leaves a dead zone of less than one unit either way: with 16-pixel
// units an offset of 40 scrolls by 2, -40 by -2 and 10 not at all.
void TnoltSubScrollBar::PanTimer()
{
    if (!FPanning)
        return;
    const QPoint offset = FPanPoint - FPanStart;
    const int down = offset.y() / UnitPixels(Qt::Vertical);
    const int right = offset.x() / UnitPixels(Qt::Horizontal);
    if (down != 0)
        FVertBar->setValue(FVertBar->value() + down);
    if (right != 0)
        FHorzBar->setValue(FHorzBar->value() + right);
    UpdatePanCursor(FPanPoint);
}

// The pixels that one step of the native bar's value stands for, used by PanTimer as a divisor.
// Item views that scroll by pixel, and hosts that are no item view, use 1.
int TnoltSubScrollBar::UnitPixels(Qt::Orientation orientation) const
{
    const bool vertical = orientation == Qt::Vertical;
    if (FHostKind == TScrollHostKind::Memo || FHostKind == TScrollHostKind::RichText)
        return vertical ? HostUnits(FHostKind, *FHost, orientation).Unit : 1;
    const auto *view = qobject_cast<const QAbstractItemView *>(FHost);
    if (!view)
        return 1;
    const auto mode = vertical ? view->verticalScrollMode() : view->horizontalScrollMode();
    if (mode != QAbstractItemView::ScrollPerItem)
        return 1;
    // The first row or column stands for all of them. The size hint is -1 without a model, so the
    // lower bound keeps the divisor positive.
    return std::max(1, vertical ? view->sizeHintForRow(0) : view->sizeHintForColumn(0));
}

} // namespace kit
