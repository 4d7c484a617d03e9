// The view control hands the mouse over its window to its document data.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/mouse_types.h"

#include <QMouseEvent>

namespace dv {

namespace {

int EventShift(const QMouseEvent &event, bool dbl)
{
    return ShiftFromQt(event.modifiers(), event.buttons(), dbl);
}

} // namespace

bool TCustomDocView::EnableMouseTracking()
{
    viewport()->setMouseTracking(true);
    return true;
}

void TCustomDocView::mousePressEvent(QMouseEvent *event)
{
    const int button = ButtonFromQt(event->button());
    if (button >= 0) {
        const QPoint point = event->position().toPoint();
        DVData().MouseDown(button, EventShift(*event, false), point.x(), point.y());
    }
    TDVScroller::mousePressEvent(event);
}

void TCustomDocView::mouseMoveEvent(QMouseEvent *event)
{
    TDVScroller::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    DVData().MouseMove(EventShift(*event, false), point.x(), point.y());
}

void TCustomDocView::mouseReleaseEvent(QMouseEvent *event)
{
    TDVScroller::mouseReleaseEvent(event);
    const int button = ButtonFromQt(event->button());
    if (button < 0)
        return;
    const QPoint point = event->position().toPoint();
    DVData().MouseUp(button, EventShift(*event, false), point.x(), point.y());
}

// The second press of a double click: the double-click hook runs first, then the press with ssDouble.
void TCustomDocView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const int button = ButtonFromQt(event->button());
    if (button >= 0) {
        const QPoint point = event->position().toPoint();
        if (button == mbLeft)
            DVData().DblClick(point.x(), point.y());
        DVData().MouseDown(button, EventShift(*event, true), point.x(), point.y());
    }
    TDVScroller::mouseDoubleClickEvent(event);
}

void TCustomDocView::leaveEvent(QEvent *event)
{
    DVData().MouseLeave();
    TDVScroller::leaveEvent(event);
}

} // namespace dv
