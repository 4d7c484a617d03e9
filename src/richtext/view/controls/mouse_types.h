#pragma once

#include "richtext/model/styles/font_info_types.h"

#include <QEvent>
#include <Qt>

namespace dv {

// The mouse button of a press or release, as the mouse operations and events number it.
enum TMouseButton : int { mbLeft = 0, mbRight = 1, mbMiddle = 2 };

// The shift set of the mouse operations and events: keys held and buttons down.
constexpr int ssShift = 1 << 0;
constexpr int ssAlt = 1 << 1;
constexpr int ssCtrl = 1 << 2;
constexpr int ssLeft = 1 << 3;
constexpr int ssRight = 1 << 4;
constexpr int ssMiddle = 1 << 5;
constexpr int ssDouble = 1 << 6;

// The standard arrow, shown over a selection that can be dragged.
constexpr TCursor crArrow = -2;

// Document flag: the points of a mouse selection are not clamped into the visible area.
constexpr uint16_t dvflNoSelectionClamp = 0x0010;

// Posted to the view's control when a press on the selection prepares a drag.
constexpr QEvent::Type DragStartEventType = static_cast<QEvent::Type>(QEvent::User + 0x410);

// The shift set for keyboard modifiers and held buttons; dbl adds ssDouble.
int ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons, bool dbl);
// The button of a press or release; -1 for a button the document does not handle.
int ButtonFromQt(Qt::MouseButton button);

} // namespace dv
