/*
 * Tests key modifiers and focus reasons for the kit's controls.
 */
#include "kit/kit_keys.h"

#include <QKeyEvent>

namespace kit {

bool KitIsAltKey(const QKeyEvent &event)
{
    // Shift and keypad bits are dropped before the exact comparison: Alt+Shift passes, while
    // Ctrl+Alt keeps two bits and fails.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    return modifiers == Qt::AltModifier;
}

bool KitFocusCameByKey(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

} // namespace kit
