// The view's auto-scroll timer and the mouse moves it generates.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/mouse_types.h"

#include <QCursor>
#include <QGuiApplication>
#include <QTimerEvent>

namespace dv {

namespace {

constexpr int AutoScrollInterval = 100;
constexpr int SlowAutoScrollInterval = 300;

} // namespace

void TCustomDocView::StartAutoScrollTimer(bool slow)
{
    // A running timer keeps its interval: asking for the slow one during a 100 ms run changes
    // nothing until StopAutoScrollTimer has been called.
    if (AutoScrollTimerOn)
        return;
    FAutoScrollInterval = slow ? SlowAutoScrollInterval : AutoScrollInterval;
    FAutoScrollTimerId = startTimer(FAutoScrollInterval);
    AutoScrollTimerOn = true;
}

void TCustomDocView::StopAutoScrollTimer()
{
    if (!AutoScrollTimerOn)
        return;
    // startTimer answers 0 when it fails, so the flag can be on with no timer to kill.
    if (FAutoScrollTimerId != 0)
        killTimer(FAutoScrollTimerId);
    FAutoScrollTimerId = 0;
    AutoScrollTimerOn = false;
}

int TCustomDocView::AutoScrollTimerInterval() const
{
    return AutoScrollTimerOn && FAutoScrollTimerId != 0 ? FAutoScrollInterval : 0;
}

TCustomDocView::TInputState TCustomDocView::CurrentInputState() const
{
    return {QCursor::pos(), QGuiApplication::queryKeyboardModifiers(), QGuiApplication::mouseButtons()};
}

void TCustomDocView::GenerateMouseMove()
{
    const TInputState input = CurrentInputState();
    const QPoint point = viewport()->mapFromGlobal(input.Cursor);
    // A cursor outside the viewport generates no move, although the scrolling itself goes on.
    if (!viewport()->rect().contains(point))
        return;
    MouseMove(ShiftFromQt(input.Keys, input.Buttons, false), point.x(), point.y());
}

void TCustomDocView::AutoScrollStep()
{
    if (AutoScrollDY != 0)
        SetVScrollPos(VPos() + AutoScrollDY);
    if (AutoScrollDX != 0)
        ScrollToX(HPos() + AutoScrollDX);
    // Nothing scrolled, so there is nothing to report; the timer keeps running and a later step
    // can scroll again.
    if (AutoScrollDY == 0 && AutoScrollDX == 0)
        return;
    DVData().AutoScrolled();
    // The content has moved under the cursor, so the move handler runs again for the same point,
    // after the scroll positions are set.
    GenerateMouseMove();
}

void TCustomDocView::timerEvent(QTimerEvent *event)
{
    // The id is 0 while the timer is stopped; the second test keeps that value from matching an
    // event.
    if (event->timerId() == FAutoScrollTimerId && FAutoScrollTimerId != 0)
        AutoScrollStep();
    else
        TDVScroller::timerEvent(event);
}

} // namespace dv
