/*
 * Translates Qt's modifiers and buttons into the document's own numbers, one bit per key or button
 * in a shift set and a small index for a single button.
 */
#include "richtext/view/controls/mouse_types.h"

namespace dv {

int ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool dbl)
{
    int shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift |= ssShift;
    if (modifiers.testFlag(Qt::AltModifier))
        shift |= ssAlt;
    if (modifiers.testFlag(Qt::ControlModifier))
        shift |= ssCtrl;
    if (buttons.testFlag(Qt::LeftButton))
        shift |= ssLeft;
    if (buttons.testFlag(Qt::RightButton))
        shift |= ssRight;
    if (buttons.testFlag(Qt::MiddleButton))
        shift |= ssMiddle;
    // Neither Qt argument tells a double click apart, so the caller passes it in. A double click
    // with Shift and the left button held gives 1 + 8 + 64 = 73.
    if (dbl)
        shift |= ssDouble;
    return shift;
}

int ButtonFromQt(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return mbLeft;
    case Qt::RightButton:
        return mbRight;
    case Qt::MiddleButton:
        return mbMiddle;
    default:
        return -1;
    }
}

} // namespace dv
