// The in-place cell editor's history in the owning editor's undo and redo lists.
#include "richtext/view/table/table_cell_editor_undo.h"

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

namespace {

// Moves every group of from, in order, to the end of to.
void MoveGroups(TDVUndoList &from, TDVUndoList &to)
{
    while (!from.IsEmpty())
        to.AddGroup(from.DetachItem(0));
}

} // namespace

void TDVUndoCellModify::Perform(TDVUndoEditData &editData)
{
    auto *document = dynamic_cast<TDVEditDVData *>(&editData);
    TCustomDVItemInfo *item =
        document != nullptr && ItemNo >= 0 && ItemNo < document->GetItemCount() ? document->GetItem(ItemNo) : nullptr;
    auto *table = dynamic_cast<TDVTableItemInfo *>(item);
    if (table == nullptr || Nested == nullptr)
        return;
    int row = -1;
    int col = -1;
    if (!table->GetEditedCell(row, col) || row != Row || col != Col)
        table->ActivateCell(Row, Col, true);
    TDVTableInplaceEdit *editor = table->GetInplaceEdit();
    if (editor == nullptr)
        return;
    TDVTableInplaceDVData &data = editor->CellData();
    MoveGroups(*Nested, IsRedo ? data.RedoList() : data.UndoList());
    if (CaretItemNo >= 0 && CaretItemNo < data.GetItemCount())
        data.SetSelectionBounds(CaretItemNo, CaretItemNo, CaretOffs, CaretOffs);
    // The editor's step is taken now, within the owning editor's: a caller of Undo or Redo finds the whole
    // step done when the call returns, also when it had to leave another cell's editor to get here.
    editor->StepHandedHistory(IsRedo);
}

void TDVTableItemInfo::FlushEditorUndo()
{
    if (TDVTableInplaceEdit *editor = GetInplaceEdit())
        MoveEditorUndo(*editor);
}

void TDVTableItemInfo::MoveEditorUndo(TDVTableInplaceEdit &editor)
{
    auto *main = dynamic_cast<TDVEditDVData *>(Rows->MainDVData);
    if (main == nullptr)
        return;
    TDVTableInplaceDVData &data = editor.CellData();
    int caretItemNo = -1;
    int caretOffs = 0;
    data.GetCaretItemPosition(caretItemNo, caretOffs);
    const int itemNo = IsUndoEnabled() ? GetMyItemNo() : -1;
    // While the owner undoes or redoes a step (a record of it closed the editor), the empty group is the one
    // that step records into: it stays.
    const bool stepping = main->UndoList().IsPerforming() || main->RedoList().IsPerforming();
    for (const bool redo : {false, true}) {
        TDVUndoList &own = redo ? data.RedoList() : data.UndoList();
        TDVUndoList &owner = redo ? main->RedoList() : main->UndoList();
        if (own.IsEmpty()) {
            if (!stepping)
                owner.DropEmptyGroup();
            continue;
        }
        const int groupCaretItem = own.Last()->CaretItem;
        const int groupCaretOffset = own.Last()->CaretOffset;
        if (!owner.BeginGroup(dvugItemModification, QString(), groupCaretItem, groupCaretOffset)) {
            own.Clear();
            continue;
        }
        auto record = std::make_unique<TDVUndoCellModify>();
        record->RecordKind = dvukItemProperty;
        record->Row = editor.Row;
        record->Col = editor.Col;
        record->CaretItemNo = caretItemNo;
        record->CaretOffs = caretOffs;
        record->ItemNo = itemNo;
        record->IsRedo = redo;
        record->Nested = std::make_unique<TDVUndoList>(own.OwnerData);
        record->Nested->MaxGroups = own.MaxGroups;
        MoveGroups(own, *record->Nested);
        owner.AddMovedRecord(std::move(record));
        owner.Last()->CaretItem = groupCaretItem;
        owner.Last()->CaretOffset = groupCaretOffset;
        own.OwnerData = owner.OwnerData;
    }
}

} // namespace dv
