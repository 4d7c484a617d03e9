// The view control hands the mouse over its window to its document data.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/mouse_types.h"

#include <QMouseEvent>

#include <utility>

namespace dv {

namespace {

int EventShift(const QMouseEvent &event, bool dbl)
{
    return ShiftFromQt(event.modifiers(), event.buttons(), dbl);
}

// How far an auto-scroll tick moves for a coordinate of the mouse: 10 when it is more than 20 pixels
// beyond the client area, 1 when it is just beyond, 0 inside (negative before the start).
int AutoScrollDelta(int pos, int size)
{
    if (pos < -20)
        return -10;
    if (pos < 0)
        return -1;
    if (pos > size + 20)
        return 10;
    if (pos > size)
        return 1;
    return 0;
}

} // namespace

bool TCustomDocView::EnableMouseTracking()
{
    viewport()->setMouseTracking(true);
    return true;
}

void TCustomDocView::MouseDown(int button, int shift, int x, int y)
{
    DVData().MouseDown(button, shift, x, y);
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
    if (button == mbLeft)
        StartAutoScrollTimer(false);
}

void TCustomDocView::MouseMove(int shift, int x, int y)
{
    AutoScrollDY = AutoScrollDelta(y, viewport()->height());
    AutoScrollDX = AutoScrollDelta(x, viewport()->width());
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
    DVData().MouseMove(shift, x, y);
}

void TCustomDocView::MouseUp(int button, int shift, int x, int y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
    if (button == mbLeft)
        StopAutoScrollTimer();
    DVData().MouseUp(button, shift, x, y);
    if (Style() == nullptr || button != mbRight)
        return;
    QPoint point(x, y);
    AdjustPopupMenuPos(point);
    ContextPopup(point);
}

void TCustomDocView::Click()
{
    if (OnClick)
        OnClick(this);
}

void TCustomDocView::DblClick(int x, int y)
{
    if (OnDblClick)
        OnDblClick(this);
    DVData().DblClick(x, y);
}

void TCustomDocView::mousePressEvent(QMouseEvent *event)
{
    const int button = ButtonFromQt(event->button());
    if (button >= 0) {
        const QPoint point = event->position().toPoint();
        FClickPending = button == mbLeft;
        MouseDown(button, EventShift(*event, false), point.x(), point.y());
    }
    TDVScroller::mousePressEvent(event);
}

void TCustomDocView::mouseMoveEvent(QMouseEvent *event)
{
    TDVScroller::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    MouseMove(EventShift(*event, false), point.x(), point.y());
}

// A left release where the press was, inside the window, is a click (before the release itself).
void TCustomDocView::mouseReleaseEvent(QMouseEvent *event)
{
    TDVScroller::mouseReleaseEvent(event);
    const int button = ButtonFromQt(event->button());
    if (button < 0)
        return;
    const QPoint point = event->position().toPoint();
    if (button == mbLeft && std::exchange(FClickPending, false) && viewport()->rect().contains(point))
        Click();
    MouseUp(button, EventShift(*event, false), point.x(), point.y());
}

// The second press of a double click: the double click runs first, then the press with ssDouble.
void TCustomDocView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int button = ButtonFromQt(event->button());
    if (button >= 0) {
        const QPoint point = event->position().toPoint();
        if (button == mbLeft)
            DblClick(point.x(), point.y());
        MouseDown(button, EventShift(*event, true), point.x(), point.y());
        FClickPending = false;
    }
    TDVScroller::mouseDoubleClickEvent(event);
}

void TCustomDocView::leaveEvent(QEvent *event)
{
    DVData().MouseLeave();
    TDVScroller::leaveEvent(event);
}

} // namespace dv
