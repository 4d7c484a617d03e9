#pragma once

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPoint>
#include <QWidget>

#include <gtest/gtest.h>

namespace dv_test {

// Presses the menu key in widget; answers the screen point where menu opened, and closes it again.
inline QPoint PressMenuKey(QWidget &widget, QMenu &menu)
{
    QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(0, 0), widget.mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&widget, &key);
    EXPECT_TRUE(menu.isVisible());
    const QPoint at = menu.pos();
    menu.hide();
    return at;
}

} // namespace dv_test
