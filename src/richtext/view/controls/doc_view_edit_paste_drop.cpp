// The editor as a drop target: which formats it takes, the drop caret while a drag is over it, the drag
// events of the application, and the drop itself (the insertion of the dropped data is in
// doc_view_edit_paste_drop_insert.cpp).
#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/doc_view_edit_paste_formats.h"
#include "richtext/view/controls/drag_drop_caret.h"
#include "richtext/view/controls/drag_drop_source.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/format/formatted_types.h"

#include <QMimeData>
#include <QScopedValueRollback>

namespace dv {

namespace {

// Rows next to the top and bottom edges where a drag scrolls the view.
constexpr int AutoScrollBand = 20;

} // namespace

bool TCustomDocViewEdit::OleCanAcceptFormat(const QString &format)
{
    return CanAcceptMimeType(format, AcceptDragDropFormats);
}

bool TCustomDocViewEdit::OleDragEnter(int x, int y)
{
    if (Style() == nullptr || (GetReadOnly() && (DocumentFlags & dvflReadOnlyEditorDrops) == 0))
        return false;
    EditData().AcquireDropCaret();
    StartAutoScrollTimer(true);
    OleDragOver(x, y);
    GetInnermostEditor().EditData().UpdateCaret(false, true, false);
    return true;
}

bool TCustomDocViewEdit::OleDragOver(int x, int y)
{
    AutoScrollDY = y < AutoScrollBand ? -1 : (y > viewport()->height() - AutoScrollBand ? 1 : 0);
    TDVEditDVData &data = EditData();
    TDVDragDropCaretInfo *caret = data.GetDragDropCaretInfo();
    if (caret == nullptr)
        return false;
    MoveDragDropCaret(data, x, y);
    return caret->DVData != nullptr && caret->DVData->CanInsertAt(caret->ItemNo, caret->ItemOffs);
}

void TCustomDocViewEdit::OleDragLeave()
{
    StopAutoScrollTimer();
    TDVEditDVData &data = EditData();
    HideDragDropCaret(data);
    data.ReleaseDropCaret();
    if (data.GetDragDropCaretInfo() == nullptr)
        GetInnermostEditor().EditData().UpdateCaret(false, true, false);
    TCustomDocViewEdit &root = GetRootEditor();
    if (root.OnOleDragLeave)
        root.OnOleDragLeave(&root);
}

void TCustomDocViewEdit::CallOleDragEnterEvent(const QMimeData *dataObject, uint32_t keyState, Qt::DropAction &effect,
                                               Qt::DropActions possibleEffects, QPoint pt)
{
    TCustomDocViewEdit &root = GetRootEditor();
    if (!root.OnOleDragEnter)
        return;
    const QPoint point = RootClientPoint(pt);
    TDVOleDropEffects dropEffect = static_cast<TDVOleDropEffects>(effect & 15);
    root.OnOleDragEnter(&root, dataObject, ShiftOfKeyState(keyState), point.x(), point.y(),
                        BitsOfEffects(possibleEffects), dropEffect);
    effect = EffectOfBits(dropEffect);
}

void TCustomDocViewEdit::CallOleDragOverEvent(uint32_t keyState, QPoint pt, Qt::DropAction &effect,
                                              Qt::DropActions possibleEffects)
{
    TCustomDocViewEdit &root = GetRootEditor();
    if (!root.OnOleDragOver)
        return;
    const QPoint point = RootClientPoint(pt);
    TDVOleDropEffects dropEffect = static_cast<TDVOleDropEffects>(effect & 15);
    root.OnOleDragOver(&root, ShiftOfKeyState(keyState), point.x(), point.y(), BitsOfEffects(possibleEffects),
                       dropEffect);
    effect = EffectOfBits(dropEffect);
}

QPoint TCustomDocViewEdit::RootClientPoint(QPoint pt)
{
    TCustomDocViewEdit &root = GetRootEditor();
    return &root == this ? pt : viewport()->mapTo(root.viewport(), pt);
}

Qt::DropAction TCustomDocViewEdit::OleDrop(const QMimeData *dataObject, bool move, Qt::DropActions possibleEffects,
                                           QPoint pt, uint32_t keyState)
{
    StopAutoScrollTimer();
    TDVEditDVData &data = EditData();
    HideDragDropCaret(data);
    Qt::DropAction result = Qt::IgnoreAction;
    FDropRun = TDVDropRun{};
    const QScopedValueRollback dropping(GetRootEditor().FDropRunning, true);
    RunInputHandler(data, [&] {
        const TDVDragDropCaretInfo *caret = data.GetDragDropCaretInfo();
        if (caret == nullptr || caret->DVData == nullptr || dataObject == nullptr)
            return;
        TCustomDVFormattedData &target = *caret->DVData;
        const int itemNo = caret->ItemNo;
        const int itemOffs = caret->ItemOffs;
        if (target.IsItemPositionInSelection(itemNo, itemOffs)) {
            // Dropped into itself: only the caret goes there.
            EditAtPosition(target, itemNo, itemOffs).InvalidateDocView();
            return;
        }
        if (!target.CanInsertAt(itemNo, itemOffs))
            return;
        const TDVPasteFormat preferred = data.IsDragging() ? PrepareOwnDrop(*dataObject, move) : TDVPasteFormat::None;
        // A move deleted the dragged selection first; the drop position followed the deletion.
        TCustomDVFormattedData &edited = EditAtPosition(target, caret->ItemNo, caret->ItemOffs);
        if (dynamic_cast<TDVEditDVData *>(&edited) == nullptr) {
            data.Beep();
            return;
        }
        data.ReleaseDropCaret();
        TDVOleDropEffects effect = 0;
        if (DoDrop(*dataObject, move, possibleEffects, pt, keyState, preferred, effect))
            result = effect != 0 ? EffectOfBits(effect) : (move ? Qt::MoveAction : Qt::CopyAction);
    });
    // Released here on the ways that did not reach the insertion.
    if (data.GetDragDropCaretInfo() != nullptr)
        data.ReleaseDropCaret();
    if (FDropRun.RedrawOff) {
        SetUndoGroupMode(false);
        // A drop that changed nothing (its data held nothing to insert) leaves no undo step that undoes nothing.
        EditData().UndoList().DropEmptyGroup();
        EndDropRedraw();
    }
    GetInnermostEditor().EditData().UpdateCaret(false, true, false);
    return result;
}

TDVPasteFormat TCustomDocViewEdit::PrepareOwnDrop(const QMimeData &dataObject, bool move)
{
    TDVEditDVData &data = EditData();
    TDVPasteFormat preferred = PreferredOwnDropFormat(AcceptDragDropFormats, data.GetSelectedImage() != nullptr);
    // The source renders the preferred format now, before a move deletes the selection it comes from.
    auto *source = dynamic_cast<TDVDropSource *>(const_cast<QMimeData *>(&dataObject));
    if (preferred != TDVPasteFormat::None && (source == nullptr || !source->CacheData(PasteFormatMimeType(preferred))))
        preferred = TDVPasteFormat::None;
    if (move) {
        BeginDropGroup();
        DeleteSelection();
        // The source must not delete the moved selection again.
        GetRootEditor().EditData().State &= ~dvstDragSourceDeletes;
    }
    return preferred;
}

void TCustomDocViewEdit::BeginDropGroup()
{
    GetRootEditor().setUpdatesEnabled(false);
    BeginUndoGroup(dvugInsertion);
    SetUndoGroupMode(true);
    FDropRun.RedrawOff = true;
}

void TCustomDocViewEdit::EndDropRedraw()
{
    TCustomDocViewEdit &root = GetRootEditor();
    root.setUpdatesEnabled(true);
    root.RedrawNested(true);
    FDropRun.RedrawOff = false;
}

} // namespace dv
