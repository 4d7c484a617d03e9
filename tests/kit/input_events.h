#pragma once

#include "kit_test_input.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Synthetic input delivered straight to a widget, for widget tests without a display.
namespace kit_test {

// button: the button pressed or released; for a move, the button held (or none).
inline void SendMouse(QWidget *widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    const Qt::MouseButton changed = type == QEvent::MouseMove ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), changed, held, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

inline void Move(QWidget *widget, QPoint pos, bool held = true)
{
    SendMouse(widget, QEvent::MouseMove, pos, held ? Qt::LeftButton : Qt::NoButton);
}

inline void Click(QWidget *widget, QPoint pos)
{
    Press(widget, pos);
    Release(widget, pos);
}

inline void Key(QWidget *widget, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QCoreApplication::sendEvent(widget, &release);
}

} // namespace kit_test
