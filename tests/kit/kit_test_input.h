#pragma once

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

// Synthetic mouse input for widget tests: events go straight to the target, and the system
// cursor is moved along so that code reading the cursor position sees the same point.
namespace kit_test {

inline void Mouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint global = target->mapToGlobal(local);
    QCursor::setPos(global);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent event(type, QPointF(local), QPointF(global), changed, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void Press(QWidget *target, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(target, QEvent::MouseButtonPress, local, button);
}

inline void MoveTo(QWidget *target, QPoint local, Qt::MouseButton held = Qt::LeftButton)
{
    Mouse(target, QEvent::MouseMove, local, held);
}

inline void Release(QWidget *target, QPoint local, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(target, QEvent::MouseButtonRelease, local, button);
}

// One wheel event; 120 is a notch away from the user.
inline void Wheel(QWidget *target, QPoint local, int delta)
{
    QWheelEvent event(QPointF(local), QPointF(target->mapToGlobal(local)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

} // namespace kit_test
