// The in-place cell editor's history in the owning editor's undo and redo lists.
#include "richtext/view/table/table_cell_editor_undo.h"

#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_cell_editor_data.h"
#include "richtext/view/table/table_item_info.h"

#include <utility>

namespace dv {

namespace {

// Moves every group of from, in order, to the end of to.
void MoveGroups(TDVUndoList &from, TDVUndoList &to)
{
    while (!from.IsEmpty())
        to.AddGroup(from.DetachItem(0));
}

// The editor's undo (redo) list moved whole into a new record for the owning editor's undo (redo) list, with the
// edited cell and the editor's caret; the editor's list is left empty.
std::unique_ptr<TDVUndoCellModify> TakeEditorHistory(TDVTableItemInfo &table, TDVTableInplaceEdit &editor, bool redo)
{
    TDVTableInplaceDVData &data = editor.CellData();
    auto record = std::make_unique<TDVUndoCellModify>();
    record->RecordKind = dvukItemProperty;
    record->Row = editor.Row;
    record->Col = editor.Col;
    data.GetCaretItemPosition(record->CaretItemNo, record->CaretOffs);
    record->ItemNo = table.IsUndoEnabled() ? table.GetMyItemNo() : -1;
    record->IsRedo = redo;
    TDVUndoList &own = redo ? data.RedoList() : data.UndoList();
    record->Nested = std::make_unique<TDVUndoList>(own.OwnerData);
    record->Nested->MaxGroups = own.MaxGroups;
    MoveGroups(own, *record->Nested);
    return record;
}

// After the editor undid (redone: redid) a step handed to it as part of a group of the owning editor: the editor's
// history in the other direction, that step's way back included, joins the group the owning editor is recording,
// as one record.
void HandBackEditorStep(TDVTableItemInfo &table, TDVTableInplaceEdit &editor, bool redone)
{
    auto *main = dynamic_cast<TDVEditDVData *>(table.Rows->MainDVData);
    if (main == nullptr)
        return;
    TDVTableInplaceDVData &data = editor.CellData();
    // The step may have gone on into a cell editor of a table inside the cell: its history comes out first.
    data.FlushCellEditorUndo();
    // An undo recorded the way back into the editor's redo list, a redo into its undo list.
    TDVUndoList &own = redone ? data.UndoList() : data.RedoList();
    if (own.IsEmpty())
        return;
    TDVUndoList *recording = main->GetRecordingList();
    if (recording == nullptr || recording->IsEmpty()) {
        own.Clear();
        return;
    }
    // The whole list goes, so that what the editor had to redo (undo) before this step still comes after it.
    std::unique_ptr<TDVUndoCellModify> record = TakeEditorHistory(table, editor, !redone);
    record->HandedBackBy = &table;
    recording->AddMovedRecord(std::move(record));
    own.OwnerData = recording->OwnerData;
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
    const bool sharesGroup = OwnerList != nullptr && OwnerList->IsPerforming() && OwnerList->Last()->Count() > 1;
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
    // A group that changed the cell and the owning document (a drop that moved text into the cell) is redone
    // (undone) as one group again: what the editor just recorded joins the group the owning document records.
    if (sharesGroup)
        HandBackEditorStep(*table, *editor, IsRedo);
}

void SettleHandedBackHistory(TDVUndoList &recorded)
{
    if (recorded.IsEmpty())
        return;
    TDVUndoInfos &group = *recorded.Last();
    for (int i = 0; i < group.Count(); ++i) {
        auto *record = dynamic_cast<TDVUndoCellModify *>(group[i]);
        if (record == nullptr || record->HandedBackBy == nullptr)
            continue;
        TDVTableItemInfo &table = *std::exchange(record->HandedBackBy, nullptr);
        record->ItemNo = table.IsUndoEnabled() ? table.GetMyItemNo() : -1;
        group.Add(group.DetachItem(i));
        return;
    }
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
        owner.AddMovedRecord(TakeEditorHistory(*this, editor, redo));
        owner.Last()->CaretItem = groupCaretItem;
        owner.Last()->CaretOffset = groupCaretOffset;
        own.OwnerData = owner.OwnerData;
    }
}

} // namespace dv
