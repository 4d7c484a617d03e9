/*
 * Turns presses, drags, wheel turns and timer ticks into position changes of a scroll bar, and
 * draws the result. A press stores the pressed zone and starts the repeat timer; ticks go through
 * Step, which asks the model for a target, and SetPosition then repaints and raises the callbacks.
 * One timer serves both for repeating and for noticing that the cursor has left, and FTimerPhase
 * tells which. Geometry is computed anew by Layout(), and mouse points lose the frame offset in
 * ClientPoint before they are matched with a zone.
 */
#include "kit/range_bar.h"

#include "kit/kit_draw.h"

#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace kit {

namespace {

// Milliseconds. A held arrow button steps at about 0, 600, 700, 800 and so on: StartRepeat makes
// the first step itself, and the first timeout shortens the interval.
constexpr int kFirstRepeatDelay = 600;
constexpr int kRepeatInterval = 100;
constexpr int kHoverPollInterval = 150;

} // namespace

TArrowBar::TArrowBar(QWidget *parent) : QWidget(parent), FRepeatTimer(new QTimer(this))
{
    // Qt no longer erases the background before a paint, so the painting code has to cover each
    // pixel; one left out keeps its old contents.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and the hover zone could not
    // follow the mouse.
    setMouseTracking(true);
    resize(100, 16);
    // The call is virtual, so a subclass's TimerTick runs on timeouts. The timer is a child of the
    // widget and is deleted with it.
    connect(FRepeatTimer, &QTimer::timeout, this, [this] { TimerTick(); });
}

// Repaints only on a real change. The definition can stay out of the header because the calls are
// all in this file; a call from another source file would not link.
template <typename T> void TArrowBar::Store(T &field, T value)
{
    if (field == value)
        return;
    field = value;
    update();
}

void TArrowBar::SetBackgnd(TRBBackgnd value)
{
    Store(FBackgnd, value);
}

void TArrowBar::SetBorderStyle(TBorderStyle value)
{
    Store(FBorderStyle, value);
}

void TArrowBar::SetButtonSize(int value)
{
    Store(FButtonSize, value);
}

void TArrowBar::SetKind(TScrollBarKind value)
{
    Store(FKind, value);
}

void TArrowBar::SetShowArrows(bool value)
{
    Store(FShowArrows, value);
}

void TArrowBar::SetShowHandleGrip(bool value)
{
    Store(FShowHandleGrip, value);
}

void TArrowBar::SetStyle(TRBStyle value)
{
    FStyle = value;
    update();
}

void TArrowBar::SetColor(TColor value)
{
    Store(FColors.Color, value);
}

void TArrowBar::SetHandleColor(TColor value)
{
    Store(FColors.HandleColor, value);
}

void TArrowBar::SetButtonColor(TColor value)
{
    Store(FColors.ButtonColor, value);
}

void TArrowBar::SetHighLightColor(TColor value)
{
    Store(FColors.HighLightColor, value);
}

void TArrowBar::SetShadowColor(TColor value)
{
    Store(FColors.ShadowColor, value);
}

void TArrowBar::SetBorderColor(TColor value)
{
    Store(FColors.BorderColor, value);
}

// Takes a fresh snapshot of size and settings, so a resize or a setter needs no cached geometry to
// be brought up to date.
TArrowBarLayout TArrowBar::Layout() const
{
    TArrowBarLayout layout;
    layout.Kind = FKind;
    layout.Width = width();
    layout.Height = height();
    layout.FrameWidth = FrameWidth();
    layout.ShowArrows = FShowArrows;
    layout.ButtonSize = FButtonSize;
    layout.Flat = FStyle == rbsMac;
    return layout;
}

TRBZone TArrowBar::ZoneAt(int x, int y) const
{
    return Layout().ZoneAt(QPoint(x, y), HandleBounds());
}

QRect TArrowBar::ZoneBounds(TRBZone zone) const
{
    // An inactive bar is measured with an empty handle, just as Paint draws it.
    return Layout().ZoneBounds(zone, IsActive() ? HandleBounds() : QRect());
}

bool TArrowBar::IsActive() const
{
    return isEnabled();
}

QRect TArrowBar::HandleBounds() const
{
    return QRect();
}

void TArrowBar::TimerTick()
{
    // Phase 1 ends with the first timeout, and the short interval holds from then on. Phase 2
    // needs nothing here. Phase 3 looks at the real cursor position, so hovering can end without a
    // leave event.
    if (FTimerPhase == 1) {
        FRepeatTimer->setInterval(kRepeatInterval);
        FTimerPhase = 2;
    } else if (FTimerPhase == 3 && !Layout().ClientRect().contains(CursorClientPoint())) {
        EndHover();
        update();
    }
}

void TArrowBar::NotifyChange()
{
    if (OnChange)
        OnChange(this);
    // The flag is set only inside AsUser, so a SetPosition call from program code raises OnChange
    // alone.
    if (FUserChanging && OnUserChange)
        OnUserChange(this);
}

void TArrowBar::PaintArrowButton(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled, bool)
{
    if (FStyle == rbsMac)
        PaintFlatArrowButton(painter, r, direction, pressed, enabled, FColors);
    else
        PaintClassicArrowButton(painter, r, direction, pressed, enabled);
}

void TArrowBar::PaintHandle(QPainter &painter, const QRect &r, bool horizontal, bool pressed, bool)
{
    if (FStyle == rbsMac)
        PaintFlatHandle(painter, r, horizontal, pressed, FShowHandleGrip, FColors);
    else
        PaintClassicHandle(painter, r);
}

void TArrowBar::PaintTrack(QPainter &painter, const QRect &r, int direction, bool pressed, bool enabled, bool)
{
    // Only the flat look uses FBackgnd and the enabled state; the classic track is a checker
    // pattern whenever it is not pressed. The unnamed last parameter is the hover state, which an
    // override may use.
    if (FStyle == rbsMac)
        PaintFlatTrack(painter, r, direction, pressed, enabled, FBackgnd, FColors);
    else
        PaintClassicTrack(painter, r, pressed, FColors.Color);
}

void TArrowBar::PaintFrame(QPainter &painter)
{
    if (FBorderStyle == bsSingle)
        KitDrawFrame(painter, rect(), bv::clBtnShadow, bv::clBtnHighlight);
}

void TArrowBar::HoverEnded()
{
    EndHover();
}

void TArrowBar::Paint(QPainter &painter)
{
    const bool active = IsActive();
    const TArrowBarLayout layout = Layout();
    const bool horizontal = FKind == sbHorizontal;
    const int before = horizontal ? kadLeft : kadUp;
    const int after = horizontal ? kadRight : kadDown;
    if (layout.ArrowButtonSize() > 0) {
        PaintArrowButton(painter, layout.ZoneBounds(rzPrevButton, QRect()), before, FPressedZone == rzPrevButton,
                         active, FHoverZone == rzPrevButton);
        PaintArrowButton(painter, layout.ZoneBounds(rzNextButton, QRect()), after, FPressedZone == rzNextButton, active,
                         FHoverZone == rzNextButton);
    }
    // The same handle rectangle bounds both track parts, so they meet it exactly. It is empty when
    // the bar is inactive, and then no handle is painted.
    const QRect handle = active ? HandleBounds() : QRect();
    PaintTrack(painter, layout.ZoneBounds(rzTrackBefore, handle), before, FPressedZone == rzTrackBefore, active,
               FHoverZone == rzTrackBefore);
    PaintTrack(painter, layout.ZoneBounds(rzTrackAfter, handle), after, FPressedZone == rzTrackAfter, active,
               FHoverZone == rzTrackAfter);
    if (!KitIsRectEmpty(handle))
        PaintHandle(painter, handle, horizontal, FPressedZone == rzHandle, FHoverZone == rzHandle);
}

void TArrowBar::StartRepeat()
{
    FRepeatTimer->setInterval(kFirstRepeatDelay);
    // Phase 2 lets the direct tick below step without touching the timer. With phase 1 the tick
    // would put the short interval in place and the long first delay would be lost.
    FTimerPhase = 2;
    TimerTick();
    // The first step may already have reached the end and switched to hover polling.
    if (FTimerPhase == 2) {
        FTimerPhase = 1;
        FRepeatTimer->start();
    }
}

// The timer keeps running and goes over to hover polling, which later notices the cursor leaving.
void TArrowBar::StopRepeat()
{
    StartHoverPoll();
}

void TArrowBar::StartHoverPoll()
{
    FRepeatTimer->setInterval(kHoverPollInterval);
    FTimerPhase = 3;
    FRepeatTimer->start();
}

// Stops the timer in whatever phase it is, so a pending repeat ends too. The pressed zone stays as
// it was.
void TArrowBar::EndHover()
{
    FRepeatTimer->stop();
    FTimerPhase = 0;
    FHoverZone = rzNone;
    update();
}

// With a single border the widget point (5, 5) becomes (4, 4); without one it stays the same.
QPoint TArrowBar::ClientPoint(const QPointF &widgetPoint) const
{
    const int frame = FrameWidth();
    return widgetPoint.toPoint() - QPoint(frame, frame);
}

QPoint TArrowBar::CursorClientPoint() const
{
    return ClientPoint(mapFromGlobal(QCursor::pos()));
}

void TArrowBar::SetPressedZone(TRBZone zone)
{
    FPressedZone = zone;
    update();
}

void TArrowBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintFrame(painter);
    const int frame = FrameWidth();
    // The frame is drawn first, in widget coordinates. From here on the origin is the client's
    // corner, matching the zones, and the clip keeps the parts off the frame.
    painter.translate(frame, frame);
    painter.setClipRect(Layout().ClientRect());
    Paint(painter);
}

void TArrowBar::mouseMoveEvent(QMouseEvent *event)
{
    // The hover zone is frozen during a press, so a drag across other zones does not highlight
    // them.
    if (FPressedZone != rzNone || !IsActive())
        return;
    const QPoint p = ClientPoint(event->position());
    const TRBZone zone = ZoneAt(p.x(), p.y());
    if (zone == FHoverZone)
        return;
    FHoverZone = zone;
    if (zone != rzNone)
        StartHoverPoll();
    update();
}

void TArrowBar::mouseReleaseEvent(QMouseEvent *)
{
    SetPressedZone(rzNone);
    StopRepeat();
}

void TArrowBar::leaveEvent(QEvent *)
{
    HoverEnded();
}

void TArrowBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

TCustomRangeBar::TCustomRangeBar(QWidget *parent) : TArrowBar(parent) {}

void TCustomRangeBar::SetPosition(double value)
{
    // An unchanged position returns here, which keeps handlers from being called for nothing.
    if (!FModel.SetPosition(value))
        return;
    update();
    NotifyChange();
}

void TCustomRangeBar::SetRangeAndWindow(int range, int window)
{
    if (FModel.SetRangeAndWindow(range, window, Layout().BarLength()))
        update();
}

bool TCustomRangeBar::IsActive() const
{
    return isEnabled() && FModel.CanScroll();
}

QRect TCustomRangeBar::HandleBounds() const
{
    return FModel.HandleBounds(Layout());
}

void TCustomRangeBar::TimerTick()
{
    // The base goes first, so the phase and interval are settled before Step, which may itself
    // switch to hover polling. AsUser makes the resulting change count as the user's.
    TArrowBar::TimerTick();
    AsUser([this] { Step(); });
}

void TCustomRangeBar::Step()
{
    const TArrowBarLayout layout = Layout();
    const QRect client = layout.ClientRect();
    QPoint cursor = CursorClientPoint();
    // A cursor outside the client area counts as being at its nearest edge: with a client width of
    // 98, x is held to 0 .. 97. The inner max keeps the upper bound from going below 0, since
    // std::clamp requires low <= high.
    cursor.setX(std::clamp(cursor.x(), 0, std::max(0, client.width() - 1)));
    cursor.setY(std::clamp(cursor.y(), 0, std::max(0, client.height() - 1)));
    const TRBZone pressed = PressedZone();
    const auto target = FModel.StepTarget(pressed, layout.ZoneAt(cursor, HandleBounds()));
    if (!target)
        return;
    const float old = Position();
    SetPosition(*target);
    // The arrow button no longer moves the position, so repeating ends. StartRepeat sees the new
    // phase if this happens on the very first step.
    if ((pressed == rzPrevButton || pressed == rzNextButton) && Position() == old)
        StopRepeat();
}

void TCustomRangeBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (!FModel.CanScroll()) {
        SetPressedZone(rzNone);
        return;
    }
    const QPoint p = ClientPoint(event->position());
    // The zone must be stored before StartRepeat, whose immediate first step reads it.
    SetPressedZone(ZoneAt(p.x(), p.y()));
    SetPressPoint(p);
    StartRepeat();
    // A handle is dragged, not repeated. The start position is read last, after the step
    // StartRepeat has run.
    if (PressedZone() == rzHandle) {
        StopRepeat();
        FDragStartPosition = Position();
    }
}

void TCustomRangeBar::mouseMoveEvent(QMouseEvent *event)
{
    if (PressedZone() == rzHandle && FModel.CanScroll()) {
        const TArrowBarLayout layout = Layout();
        // The distance is measured from the press point and applied to the start position, so
        // rounding does not add up from move to move. The track excludes both buttons: a length of
        // 98 with 14-pixel buttons leaves 70.
        const int distance = layout.Along(ClientPoint(event->position())) - layout.Along(PressPoint());
        const int track = layout.Length() - 2 * layout.ArrowButtonSize();
        AsUser([&] { SetPosition(FModel.DragPosition(FDragStartPosition, distance, track)); });
    }
    TArrowBar::mouseMoveEvent(event);
}

void TCustomRangeBar::wheelEvent(QWheelEvent *event)
{
    const QPoint angle = event->angleDelta();
    // The horizontal delta counts only when there is no vertical one, so a sideways wheel moves
    // the bar too.
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    AsUser([&] { SetPosition(FModel.WheelTarget(delta)); });
    // Accepted even when the position did not move, so the parent does not scroll instead.
    event->accept();
}

} // namespace kit
