// Undo and redo of the editor, passed on to an open cell editor first.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_editor_undo.h"

#include <QApplication>

#include <exception>

namespace dv {

// registerEventType() hands out a new number on each call, so a static keeps the first one:
// StepHistory posts with it and RunDeferredHistoryStep compares against it, and both must see the
// same value.
QEvent::Type TCustomDocViewEdit::DeferredUndoEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QEvent::Type TCustomDocViewEdit::DeferredRedoEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Recurses through the open cell editors, so the innermost one with something to step answers
// first. A cell that answers 0 has nothing, and the question falls back to this editor's own list;
// 0 from here means that no level has anything.
uint8_t TCustomDocViewEdit::HistoryAction(THistory history) const
{
    if (const TCustomDocViewEdit *cell = ActiveCellEditor()) {
        const uint8_t action = cell->HistoryAction(history);
        if (action != 0)
            return action;
    }
    TDVEditDVData &data = EditData();
    return (history == THistory::Undo ? data.UndoList() : data.RedoList()).LastGroupKind();
}

uint8_t TCustomDocViewEdit::UndoAction() const
{
    return HistoryAction(THistory::Undo);
}

uint8_t TCustomDocViewEdit::RedoAction() const
{
    return HistoryAction(THistory::Redo);
}

void TCustomDocViewEdit::Undo()
{
    StepHistory(THistory::Undo);
}

void TCustomDocViewEdit::Redo()
{
    StepHistory(THistory::Redo);
}

// With a cell editor open, the step is either run by the cell or posted for later, and this call
// touches no list of its own. Without one, it runs on this editor's list, or beeps when that list
// is empty.
void TCustomDocViewEdit::StepHistory(THistory history)
{
    if (GetReadOnly()) {
        QApplication::beep();
        return;
    }
    TDVEditDVData &data = EditData();
    TDVUndoList &list = history == THistory::Undo ? data.UndoList() : data.RedoList();
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        if (cell->HistoryAction(history) != 0)
            history == THistory::Undo ? cell->Undo() : cell->Redo();
        else if (list.LastGroupKind() != 0)
            // The cell's edits are closed first: the editor goes after the current event, then the step runs.
            QCoreApplication::postEvent(
                this, new QEvent(history == THistory::Undo ? DeferredUndoEvent() : DeferredRedoEvent()));
        return;
    }
    if (list.LastGroupKind() != 0) {
        if (TDVWordEnumThread *worker = ViewLiveSpelling(GetRootEditor()).WordEnumThread.get())
            worker->Pause(true);
        if (history == THistory::Undo)
            list.Undo(data);
        else
            list.Redo(data);
        SettleHandedBackHistory(history == THistory::Undo ? data.RedoList() : data.UndoList());
        DoChange(false);
    } else {
        data.Beep();
    }
    // A step that reached into a cell leaves that cell's editor open: it keeps the focus.
    if (TCustomDocViewEdit &innermost = GetInnermostEditor(); innermost.isVisible())
        FocusInplaceControl(&innermost);
}

bool TCustomDocViewEdit::UndoRequest()
{
    // Read before the step, because the step itself can empty the list. Undo() is called even when
    // there is nothing to undo, so that StepHistory beeps.
    const bool any = UndoAction() != 0;
    Undo();
    return any;
}

bool TCustomDocViewEdit::RedoRequest()
{
    // With nothing to redo no step is tried, so this request stays silent where UndoRequest beeps.
    const bool any = RedoAction() != 0;
    if (any)
        Redo();
    return any;
}

bool TCustomDocViewEdit::EditBoxRequest(TEditBoxRequest request)
{
    switch (request) {
    case TEditBoxRequest::Undo:
        return UndoRequest();
    case TEditBoxRequest::Redo:
        return RedoRequest();
    case TEditBoxRequest::CanUndo:
        return UndoAction() != 0;
    case TEditBoxRequest::CanRedo:
        return RedoAction() != 0;
    }
    return false;
}

void TCustomDocViewEdit::ClearUndo()
{
    if (TCustomDocViewEdit *cell = ActiveCellEditor())
        cell->ClearUndo();
    EditData().ClearHistory();
}

// Second half of a step that StepHistory postponed. Closing the cell editor first makes Undo() or
// Redo() work on this editor's own list instead of asking the cell again. Returns false for any
// other event, which is then still to be handled by the caller.
bool TCustomDocViewEdit::RunDeferredHistoryStep(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != DeferredUndoEvent() && type != DeferredRedoEvent())
        return false;
    DestroyInplaceEditor();
    try {
        type == DeferredUndoEvent() ? Undo() : Redo();
    } catch (const std::exception &error) {
        // A history that no longer fits the document stops here; the event loop must not see the error.
        qWarning("%s", error.what());
        EditData().Beep();
    }
    return true;
}

} // namespace dv
