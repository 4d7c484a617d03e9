// The undo record of an operation over many cells: each cell's history runs again in a scratch editor.
#include "richtext/model/base/dv_error.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_props_records.h"

namespace dv {

// The caller gets a plain pointer to fill in, while the recording list owns the record. Perform
// relies on the nullptr answer to skip keeping an inverse.
TDVUndoMultiCellsModify *RecordMultiCellsModify(TDVEditDVData &editor, int itemNo, TCustomDVData *nestedOwner)
{
    TDVUndoList *list = editor.GetRecordingList();
    if (list == nullptr)
        return nullptr;
    auto record = std::make_unique<TDVUndoMultiCellsModify>();
    record->ItemNo = itemNo;
    record->Nested = std::make_unique<TDVUndoList>(nestedOwner);
    TDVUndoMultiCellsModify *raw = record.get();
    list->AddRecord(std::move(record));
    return raw;
}

void TDVUndoMultiCellsModify::KeepCellGroups(int row, int col, TDVUndoList &groups)
{
    RowList.Add(row);
    ColList.Add(col);
    // Counted before the loop below empties groups. Detaching from the front keeps the groups in
    // their order.
    CountList.Add(groups.Count());
    while (!groups.IsEmpty())
        Nested->AddGroup(groups.DetachItem(0));
}

bool TDVUndoMultiCellsModify::NeedsFullFormatBefore(TDVUndoEditData &data)
{
    // Kept for NeedsFullFormatAfter, so this method has to run first. With a document width of
    // 500, an old width of 520 answers true here; 400 growing to 520 answers true only afterwards.
    OldWidth = data.GetLineMinWidthOnCanvas(ItemNo);
    return OldWidth >= data.FormattedData().DocumentWidth;
}

bool TDVUndoMultiCellsModify::NeedsFullFormatAfter(TDVUndoEditData &data)
{
    const int width = data.GetLineMinWidthOnCanvas(ItemNo);
    return width != OldWidth && width > data.FormattedData().DocumentWidth;
}

void TDVUndoMultiCellsModify::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &editor = EditDataOf(editData);
    TDVTableItemInfo &table = TableAtItem(editor, ItemNo);
    TCustomDocViewEdit *root = RootEditorOf(table);
    // Checked before anything is recorded or detached, so a failure here leaves the record whole.
    if (root == nullptr || Nested == nullptr)
        throw EDocViewError("Undo error");
    TDVUndoMultiCellsModify *inverse = RecordMultiCellsModify(editor, ItemNo, Nested->OwnerData);
    if (inverse != nullptr)
        inverse->IsRedo = !IsRedo;
    std::unique_ptr<TCustomDocViewEdit> scratch = CreateScratchEditor(*root);
    TDVEditDVData &data = scratch->EditData();
    // The front entry is always the current cell. With counts 2 and 1 over three nested groups,
    // the first pass detaches two groups and the second pass one; the record is used up by then.
    while (!Nested->IsEmpty() && RowList.Count() > 0) {
        TDVTableCellData &cell = ExistingCell(table, RowList[0], ColList[0]);
        LoadScratchEditor(*scratch, cell);
        for (int i = 0; i < CountList[0] && !Nested->IsEmpty(); ++i)
            data.UndoList().AddGroup(Nested->DetachItem(0));
        // The cell is laid out with the table; the scratch document is not formatted after each record.
        ++data.UndoList().PerformLock;
        data.UndoList().Undo(data);
        --data.UndoList().PerformLock;
        // What the scratch undo put into its redo list becomes this cell's share of the inverse
        // record.
        if (inverse != nullptr)
            inverse->KeepCellGroups(RowList[0], ColList[0], data.RedoList());
        UnloadScratchEditor(*scratch, cell);
        RowList.Delete(0);
        ColList.Delete(0);
        CountList.Delete(0);
    }
    table.SetSizeChanged();
}

} // namespace dv
