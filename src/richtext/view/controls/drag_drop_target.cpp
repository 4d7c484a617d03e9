/*
 * Turns Qt's drag events on the control's viewport into calls to the control's drop hooks and
 * answers with an effect. Register installs the object as an event filter, and eventFilter passes
 * enter, move, leave and drop to the matching method. DragEnter records in FAccepting whether the
 * drag was taken, and DragOver relies on it, so an enter has to come before the moves. The effect
 * depends on the keys held, the actions offered and whether the drag began in this control.
 */
#include "richtext/view/controls/drag_drop_target.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QDropEvent>
#include <QMimeData>

namespace dv {

// Packs the buttons and modifiers into one word of flags: the left button with Ctrl gives 0x0001 |
// 0x0008 = 0x0009.
uint32_t DragKeyState(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    uint32_t state = 0;
    state |= buttons.testFlag(Qt::LeftButton) ? MK_LBUTTON : 0;
    state |= buttons.testFlag(Qt::RightButton) ? MK_RBUTTON : 0;
    state |= buttons.testFlag(Qt::MiddleButton) ? MK_MBUTTON : 0;
    state |= modifiers.testFlag(Qt::ShiftModifier) ? MK_SHIFT : 0;
    state |= modifiers.testFlag(Qt::ControlModifier) ? MK_CONTROL : 0;
    return state;
}

TDVDropTarget::TDVDropTarget(TCustomDocView &control) : FControl(control) {}

// Both steps use FControl, so the control and its viewport have to be alive when the target is
// destroyed.
TDVDropTarget::~TDVDropTarget()
{
    Revoke();
    FControl.ForgetOleDropTarget();
}

bool TDVDropTarget::Register()
{
    if (!FControl.HandleAllocated())
        return false;
    // Qt sends drag events only to widgets that accept drops; the filter then sees them before the
    // viewport does.
    FControl.viewport()->setAcceptDrops(true);
    FControl.viewport()->installEventFilter(this);
    FRegistered = true;
    return true;
}

void TDVDropTarget::Revoke()
{
    // Lets the destructor call this when Register never succeeded or Revoke has already run.
    if (!FRegistered)
        return;
    FControl.viewport()->removeEventFilter(this);
    FControl.viewport()->setAcceptDrops(false);
    FRegistered = false;
}

Qt::DropAction TDVDropTarget::DragEnter(const QMimeData *data, uint32_t keyState, QPoint pt, Qt::DropActions effects)
{
    // Cleared first, so that a refused drag does not inherit the acceptance of the one before it.
    FAccepting = false;
    Qt::DropAction effect = HasAcceptableFormat(data) ? GetEffect(keyState, effects) : Qt::IgnoreAction;
    FControl.CallOleDragEnterEvent(data, keyState, effect, effects, pt);
    if (effect != Qt::IgnoreAction) {
        FAccepting = FControl.OleDragEnter(pt.x(), pt.y());
        if (!FAccepting)
            effect = Qt::IgnoreAction;
    }
    return effect;
}

Qt::DropAction TDVDropTarget::DragOver(uint32_t keyState, QPoint pt, Qt::DropActions effects)
{
    if (!FAccepting || !FControl.OleDragOver(pt.x(), pt.y()))
        return Qt::IgnoreAction;
    Qt::DropAction effect = GetEffect(keyState, effects);
    FControl.CallOleDragOverEvent(keyState, pt, effect, effects);
    return effect;
}

void TDVDropTarget::DragLeave()
{
    FControl.OleDragLeave();
}

Qt::DropAction TDVDropTarget::Drop(const QMimeData *data, uint32_t keyState, QPoint pt, Qt::DropActions effects)
{
    // The move is decided again from the keys held at the drop, so pressing Ctrl late still turns
    // it into a copy request.
    const Qt::DropAction result = FControl.OleDrop(data, CanMove(keyState, effects), effects, pt, keyState);
    // A copy the source does not offer becomes a link.
    if (result == Qt::CopyAction && !effects.testFlag(Qt::CopyAction))
        return Qt::LinkAction;
    return result;
}

bool TDVDropTarget::CanMove(uint32_t keyState, Qt::DropActions effects) const
{
    if ((keyState & MK_CONTROL) != 0 || !effects.testFlag(Qt::MoveAction))
        return false;
    // The control has a drop source only during a drag it started itself, so data from elsewhere
    // gets no move.
    return FControl.DVData().IsDragging();
}

// Does not answer IgnoreAction: refusing a drag is left to DragEnter and DragOver. When the source
// offers copy and move and Ctrl is up, a drag from this control gives a move, one from elsewhere a
// copy.
Qt::DropAction TDVDropTarget::GetEffect(uint32_t keyState, Qt::DropActions effects) const
{
    if (CanMove(keyState, effects))
        return Qt::MoveAction;
    return effects.testFlag(Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction;
}

bool TDVDropTarget::HasAcceptableFormat(const QMimeData *data) const
{
    if (data == nullptr)
        return false;
    const QStringList formats = data->formats();
    for (const QString &format : formats)
        if (FControl.OleCanAcceptFormat(format))
            return true;
    return false;
}

bool TDVDropTarget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FControl.viewport())
        return QObject::eventFilter(watched, event);
    // A drag the host's own drag handling takes is not the control's to drop.
    if (FControl.HostDragEvent(event))
        return true;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
        // Enter and move events derive from QDropEvent, so one cast serves all three cases; a
        // leave event does not, and is handled apart.
        auto *drop = static_cast<QDropEvent *>(event);
        const uint32_t keyState = DragKeyState(drop->buttons(), drop->modifiers());
        const QPoint pt = drop->position().toPoint();
        Qt::DropAction effect = Qt::IgnoreAction;
        if (event->type() == QEvent::DragEnter)
            effect = DragEnter(drop->mimeData(), keyState, pt, drop->possibleActions());
        else if (event->type() == QEvent::DragMove)
            effect = DragOver(keyState, pt, drop->possibleActions());
        else
            effect = Drop(drop->mimeData(), keyState, pt, drop->possibleActions());
        if (effect == Qt::IgnoreAction) {
            drop->ignore();
        } else {
            // accept keeps the action set here, whereas acceptProposedAction would put the
            // proposed one back.
            drop->setDropAction(effect);
            drop->accept();
        }
        return true;
    }
    case QEvent::DragLeave:
        DragLeave();
        return true;
    default:
        return QObject::eventFilter(watched, event);
    }
}

} // namespace dv
