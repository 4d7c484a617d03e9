#pragma once

#include <QApplication>
#include <QList>
#include <QTest>
#include <QWidget>

// A keyboard user's hands: keys go to the widget that has the focus, as the window system sends
// them, shortcuts included.
namespace bvtest {

inline QWidget *Focused()
{
    return QApplication::focusWidget();
}

// One key pressed and released in the focused widget.
inline void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *target = Focused();
    if (!target)
        target = QApplication::activeWindow();
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
}

// Text typed into the focused widget.
inline void Type(const QString &text)
{
    QTest::keyClicks(Focused(), text);
    QApplication::processEvents();
}

// Every widget that Tab stops at, in order, starting with the one that has the focus and
// pressing Tab until the focus comes back to it (at most limit presses).
inline QList<QWidget *> TabStops(int limit = 200)
{
    QList<QWidget *> stops;
    QWidget *first = Focused();
    if (!first)
        return stops;
    stops << first;
    for (int i = 0; i < limit; ++i) {
        Key(Qt::Key_Tab);
        if (Focused() == first)
            break;
        stops << Focused();
    }
    return stops;
}

// Presses Tab until a widget that `wanted` accepts has the focus; false after limit presses.
template <typename Wanted> bool TabTo(Wanted wanted, int limit = 200)
{
    for (int i = 0; i < limit; ++i) {
        if (Focused() && wanted(Focused()))
            return true;
        Key(Qt::Key_Tab);
    }
    return Focused() && wanted(Focused());
}

} // namespace bvtest
