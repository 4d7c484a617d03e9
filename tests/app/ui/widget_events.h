#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace bvtest {

// Sends a left-button click (press and release) to a widget at a point in its coordinates.
inline void ClickAt(QWidget *target, QPoint local)
{
    for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
}

// Sends a double click to a widget at a point in its coordinates.
inline void DoubleClickAt(QWidget *target, QPoint local)
{
    ClickAt(target, local);
    QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(target->mapToGlobal(local)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

} // namespace bvtest
