#pragma once

#include <Qt>

class QKeyEvent;

namespace kit {

// A key pressed with Alt as its only modifier (Shift may come with it): a menu or button
// accelerator, never text. Ctrl+Alt, which some keyboards use for their third-level letters, is no
// such key.
bool KitIsAltKey(const QKeyEvent &event);

// Whether the keyboard focus came to a control by a key (Tab, Shift+Tab, an accelerator) or from the
// program, not by a click (which selects what it hits), nor back from a pop-up or another window.
bool KitFocusCameByKey(Qt::FocusReason reason);

} // namespace kit
