#pragma once

#include <Qt>

#include <functional>

class QDrag;

namespace dv {

// How a drag of the selection meets the platform: whether the left button is still down when the drag
// starts, and the platform's modal drag loop (answering what the drop did). Tests replace both.
struct TDVDragLoop
{
    std::function<bool()> LeftButtonDown;
    std::function<Qt::DropAction(QDrag &drag, Qt::DropActions allowed)> Exec;
};

// The drag loop every document uses: the application's button state and QDrag::exec.
extern TDVDragLoop DVDragLoop;

} // namespace dv
