/*
 * Creates the undo records for changes to one table's grid and lends a recorder to the table's
 * rows for the length of a scope. TDVTableUndoScope asks GetTableUndoItemNo whether the change is
 * to be recorded and, if so, points Rows->Recorder at its own recorder until the scope ends. The
 * New methods add a record, fill in place and sizes and return it, or null when Add gives none.
 * For deletions, merges and clearing, a Record method returns that record as a plain TDVUndoInfo,
 * and the matching Keep method later moves the removed content into it.
 */
#include "richtext/view/table/table_undo_recorder.h"

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_records.h"

namespace dv {

TDVTableRows &TDVTableUndoRecorder::Rows() const
{
    // The table is looked up by its item number on each call. The cast is unchecked, so FItemNo
    // must still be the number of a table.
    return *static_cast<TDVTableItemInfo *>(FEditData.GetItem(FItemNo))->Rows;
}

void TDVTableUndoRecorder::OpenBracket()
{
    // True opens the bracket and false closes it, so each OpenBracket needs its CloseBracket
    // around the same change.
    FEditData.RecordModifyBracket(FItemNo, true);
}

void TDVTableUndoRecorder::CloseBracket()
{
    FEditData.RecordModifyBracket(FItemNo, false);
}

TDVUndoInsertTableRows *TDVTableUndoRecorder::NewInsertRows(int row, int count)
{
    auto *record = Add<TDVUndoInsertTableRows>(true, true);
    // Add can give null, and the null is passed on, so callers must test the result before using
    // it.
    if (record != nullptr) {
        record->Row = row;
        record->Count = count;
    }
    return record;
}

TDVUndoInsertTableCell *TDVTableUndoRecorder::NewInsertCell(int row, int col)
{
    auto *record = Add<TDVUndoInsertTableCell>(true, true);
    if (record != nullptr) {
        record->Row = row;
        record->Col = col;
    }
    return record;
}

TDVUndoSpreadOverEmptyCells *TDVTableUndoRecorder::NewSpreadOverEmptyCells(int row, int col, int colSpan)
{
    auto *record = Add<TDVUndoSpreadOverEmptyCells>(true, true);
    if (record != nullptr) {
        record->Row = row;
        record->Col = col;
        record->ColSpan = colSpan;
    }
    return record;
}

TDVUndoFreeEmptyCell *TDVTableUndoRecorder::NewFreeCells(int row, int col, int rowCount, int colCount)
{
    auto *record = Add<TDVUndoFreeEmptyCell>(true, true);
    if (record != nullptr) {
        record->Row = row;
        // The block's size in slots is stored as spans: 2 rows by 3 columns gives RowSpan 2 and
        // ColSpan 3.
        record->Col = col;
        record->RowSpan = rowCount;
        record->ColSpan = colCount;
    }
    return record;
}

TDVUndoInsertEmptyCell *TDVTableUndoRecorder::NewInsertEmptySlots(int row, int col, int rowCount, int colCount)
{
    auto *record = Add<TDVUndoInsertEmptyCell>(true, true);
    if (record != nullptr) {
        record->Row = row;
        record->Col = col;
        record->RowCount = rowCount;
        record->ColCount = colCount;
    }
    return record;
}

// Both kinds of cut share the fields of TDVUndoCellSplit. The vertical record is cast to that base
// so that the two branches of the choice have one type.
TDVUndoCellSplit *TDVTableUndoRecorder::NewSplit(bool vertical, int row, int col, bool scale, int at, int oldBest)
{
    // A horizontal cut changes heights only.
    TDVUndoCellSplit *record = vertical ? static_cast<TDVUndoCellSplit *>(Add<TDVUndoCellSpitVert>(true, true))
                                        : Add<TDVUndoCellSpitHorz>(true, false);
    if (record != nullptr) {
        record->Scale = scale;
        record->Row = row;
        record->Col = col;
        record->At = at;
        record->OldBest = oldBest;
    }
    return record;
}

void TDVTableUndoRecorder::RecordSpan(bool isColSpan, int row, int col, int oldSpan)
{
    // oldSpan is the span before the change, and IsColSpan tells whether it counts columns or
    // rows.
    if (auto *record = Add<TDVUndoSpan>(true, true)) {
        record->IsColSpan = isColSpan;
        record->Row = row;
        record->Col = col;
        record->OldSpan = oldSpan;
    }
}

// Call this before the cell changes, because the attributes are copied from the cell as it is now.
// The slot must hold a cell of its own, since GetCell's result is used without a null test.
void TDVTableUndoRecorder::RecordCellAttributes(int row, int col)
{
    if (auto *record = Add<TDVUndoCellAttributes>(true, true)) {
        record->Row = row;
        record->Col = col;
        // The copy lives in a cell made without an owner, and the record alone holds it.
        record->Saved = std::make_unique<TDVTableCellData>(nullptr);
        record->Saved->AssignAttributes(*Rows().GetCell(row, col), true, 1, 1);
    }
}

TDVUndoDeleteRows *TDVTableUndoRecorder::NewDeleteRows(int row, int count)
{
    auto *record = Add<TDVUndoDeleteRows>(true, true);
    if (record != nullptr) {
        record->Row = row;
        record->Count = count;
    }
    return record;
}

TDVUndoInfo *TDVTableUndoRecorder::RecordDeleteRows(int row, int count)
{
    // The result may be null, so KeepRows can be called only after a test.
    return NewDeleteRows(row, count);
}

void TDVTableUndoRecorder::KeepRows(TDVUndoInfo &record, TDVKeptRows rows)
{
    // The cast is unchecked: the record must be one from NewDeleteRows or RecordDeleteRows. The
    // rows are moved in, so the record owns them from here on.
    static_cast<TDVUndoDeleteRows &>(record).Rows = std::move(rows);
}

TDVUndoDeleteCols *TDVTableUndoRecorder::NewDeleteCols(int col, int count)
{
    auto *record = Add<TDVUndoDeleteCols>(true, true);
    if (record != nullptr) {
        record->Col = col;
        record->Count = count;
    }
    return record;
}

TDVUndoInfo *TDVTableUndoRecorder::RecordDeleteCols(int col, int count)
{
    return NewDeleteCols(col, count);
}

void TDVTableUndoRecorder::KeepCols(TDVUndoInfo &record, TDVKeptCells cells)
{
    // Takes the removed cells over in the same way; the record must come from NewDeleteCols or
    // RecordDeleteCols.
    static_cast<TDVUndoDeleteCols &>(record).Cells = std::move(cells);
}

TDVUndoMerge *TDVTableUndoRecorder::NewMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan,
                                             int newRowSpan, int oldBestWidth, bool recomputeBestWidth)
{
    auto *record = Add<TDVUndoMerge>(true, true);
    if (record != nullptr) {
        // Row and Col name the cell that grows, with its spans before and after. Merging a single
        // cell into 2 columns by 3 rows stores old spans 1 and 1, new spans 2 and 3.
        record->Row = row;
        record->Col = col;
        record->OldColSpan = oldColSpan;
        record->OldRowSpan = oldRowSpan;
        record->NewColSpan = newColSpan;
        record->NewRowSpan = newRowSpan;
        record->OldBestWidth = oldBestWidth;
        record->RecomputeBestWidth = recomputeBestWidth;
    }
    return record;
}

TDVUndoInfo *TDVTableUndoRecorder::RecordMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan,
                                               int newRowSpan, int oldBestWidth, bool recomputeBestWidth)
{
    return NewMerge(row, col, oldColSpan, oldRowSpan, newColSpan, newRowSpan, oldBestWidth, recomputeBestWidth);
}

void TDVTableUndoRecorder::KeepMergeItems(TDVUndoInfo &record, TDVMergeItems items)
{
    // Valid just for a record from NewMerge or RecordMerge; the items move into it.
    static_cast<TDVUndoMerge &>(record).MergedItems = std::move(items);
}

TDVUndoCellsClear *TDVTableUndoRecorder::NewClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols)
{
    auto *record = Add<TDVUndoCellsClear>(true, true);
    if (record != nullptr) {
        // The record fills lists of its own, so the caller's lists need not outlive the call.
        record->RowList.Assign(rows);
        record->ColList.Assign(cols);
    }
    return record;
}

TDVUndoInfo *TDVTableUndoRecorder::RecordClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols)
{
    return NewClearCells(rows, cols);
}

void TDVTableUndoRecorder::KeepClearedCells(TDVUndoInfo &record, TDVKeptCells cells)
{
    // Needs a record from NewClearCells or RecordClearCells, which then holds the cleared cells.
    static_cast<TDVUndoCellsClear &>(record).Cells = std::move(cells);
}

int GetTableUndoItemNo(const TDVTableItemInfo &table)
{
    // Both flags are needed: the table must be in a document, and that document's root must be an
    // editor's.
    if ((table.State & dvtsInserted) == 0 || (table.State & dvtsInEditor) == 0)
        return -1;
    auto *edit = dynamic_cast<TDVEditDVData *>(table.Rows->MainDVData);
    // The direct document must be an editor's too and must be recording at this moment; otherwise
    // -1 tells the scope to install nothing.
    if (edit == nullptr || edit->GetRecordingList() == nullptr)
        return -1;
    return edit->GetItemNo(&table);
}

// The recorder found in place is remembered, so scopes can be nested and each one puts back what
// it met.
TDVTableUndoScope::TDVTableUndoScope(TDVTableItemInfo &table) : FTable(table), FOldRecorder(table.Rows->Recorder)
{
    const int itemNo = GetTableUndoItemNo(table);
    // With nothing to record, the recorder already in place stays in use.
    if (itemNo < 0)
        return;
    // The static cast holds because a number of 0 or more is returned only after the dynamic cast
    // of the same document succeeded.
    FRecorder = std::make_unique<TDVTableUndoRecorder>(*static_cast<TDVEditDVData *>(table.Rows->MainDVData), itemNo);
    table.Rows->Recorder = FRecorder.get();
}

TDVTableUndoScope::~TDVTableUndoScope()
{
    // Runs before the member FRecorder is destroyed, so Rows is not left pointing at a deleted
    // recorder.
    FTable.Rows->Recorder = FOldRecorder;
}

} // namespace dv
