#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace bvtest {

// Sends a mouse event as the window system would: through the widget's window when it is
// shown, so that a press also moves the focus; straight to the widget otherwise.
inline void SendMouse(QWidget *target, QEvent::Type type, QPoint local, Qt::MouseButtons buttons,
                      Qt::MouseButton button = Qt::LeftButton)
{
    const QPointF global = target->mapToGlobal(QPointF(local));
    QWindow *window = target->window()->windowHandle();
    if (window && target->isVisible()) {
        QMouseEvent event(type, window->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        return;
    }
    QMouseEvent event(type, QPointF(local), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// A left-button click (press and release) at a point of a widget.
inline void ClickAt(QWidget *target, QPoint local)
{
    SendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

// A double click at a point of a widget, in the order the window system sends it: the second press
// comes before the double click. Without it the application keeps the button down after the last
// release, which later tests see in QApplication::mouseButtons().
inline void DoubleClickAt(QWidget *target, QPoint local)
{
    ClickAt(target, local);
    SendMouse(target, QEvent::MouseButtonPress, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonDblClick, local, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, local, Qt::NoButton);
}

} // namespace bvtest
