#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"

#include <QCursor>
#include <QDrag>
#include <QWidget>

#include <memory>

namespace dv {

namespace {

// Clears the bits of a running drag on every way out of it.
class TDragBitsGuard
{
public:
    explicit TDragBitsGuard(uint32_t &state) : FState(state) {}
    ~TDragBitsGuard() { FState &= ~(dvstDragSourceDeletes | dvstDragNoButtonDownYet); }
    TDragBitsGuard(const TDragBitsGuard &) = delete;
    TDragBitsGuard &operator=(const TDragBitsGuard &) = delete;

private:
    uint32_t &FState;
};

} // namespace

void TCustomDVFormattedData::StartDrag()
{
    State &= ~dvstDragStartPending;
    State |= dvstDragSourceDeletes | dvstDragNoButtonDownYet;
    TDragBitsGuard bits(State);
    TDVDropSource *source = nullptr;
    bool created = false;
    // False while a drag is already running: the running drag keeps its source.
    if (!CreateDropSource(source, created) || source == nullptr)
        return;
    auto drag = std::make_unique<QDrag>(GetParentControl());
    // The drag owns its data from here: the source goes when the drag does.
    drag->setMimeData(source);
    Qt::DropAction effect = Qt::IgnoreAction;
    if (DVDragLoop.LeftButtonDown()) {
        State &= ~dvstDragNoButtonDownYet;
        auto *view = dynamic_cast<TCustomDocView *>(GetParentControl());
        if (view != nullptr)
            view->DoStartDrag(*drag);
        effect = DVDragLoop.Exec(*drag, source->AllowedEffects);
        if (view != nullptr) {
            const QPoint end = view->viewport()->mapFromGlobal(QCursor::pos());
            view->DoEndDrag(drag->target(), end.x(), end.y());
        }
    }
    drag.reset();
    ReleaseDropSource(effect == Qt::MoveAction && (State & dvstDragSourceDeletes) != 0);
    if (effect != Qt::IgnoreAction || (State & dvstDragNoButtonDownYet) == 0)
        return;
    // The button came up before the drag began: a click inside the selection, which collapses at the mouse.
    QWidget *window = ControlWindow();
    if (window == nullptr)
        return;
    const QPoint client = window->mapFromGlobal(QCursor::pos());
    const TDVDeepestPosition found = FindDeepestPositionAtPoint(*this, client + QPoint(GetScrollX(), GetScrollY()));
    if (found.Document != nullptr)
        EditAtPosition(*found.Document, found.ItemNo, found.ItemOffs).InvalidateDocView();
}

} // namespace dv
