/*
 * Binds the replaceable drag hooks to Qt, whose button state follows the events processed so far.
 */
#include "richtext/view/controls/drag_drop_loop.h"

#include <QDrag>
#include <QGuiApplication>

namespace dv {

TDVDragLoop DVDragLoop{
    [] { return (QGuiApplication::mouseButtons() & Qt::LeftButton) != 0; },
    [](QDrag &drag, Qt::DropActions allowed) { return drag.exec(allowed); },
};

} // namespace dv
