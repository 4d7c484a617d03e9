#include "richtext/view/table/table_undo_recorder.h"

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_undo_records.h"

namespace dv {

TDVTableRows &TDVTableUndoRecorder::Rows() const
{
    return *static_cast<TDVTableItemInfo *>(FEditData.GetItem(FItemNo))->Rows;
}

void TDVTableUndoRecorder::OpenBracket()
{
    FEditData.RecordModifyBracket(FItemNo, true);
}

void TDVTableUndoRecorder::CloseBracket()
{
    FEditData.RecordModifyBracket(FItemNo, false);
}

void TDVTableUndoRecorder::RecordInsertRows(int row, int count)
{
    if (auto *record = Add<TDVUndoInsertTableRows>(true, true)) {
        record->Row = row;
        record->Count = count;
    }
}

void TDVTableUndoRecorder::RecordInsertCell(int row, int col)
{
    if (auto *record = Add<TDVUndoInsertTableCell>(true, true)) {
        record->Row = row;
        record->Col = col;
    }
}

void TDVTableUndoRecorder::RecordSpreadOverEmptyCells(int row, int col, int colSpan)
{
    if (auto *record = Add<TDVUndoSpreadOverEmptyCells>(true, true)) {
        record->Row = row;
        record->Col = col;
        record->ColSpan = colSpan;
    }
}

void TDVTableUndoRecorder::RecordFreeCells(int row, int col, int rowCount, int colCount)
{
    if (auto *record = Add<TDVUndoFreeEmptyCell>(true, true)) {
        record->Row = row;
        record->Col = col;
        record->RowSpan = rowCount;
        record->ColSpan = colCount;
    }
}

void TDVTableUndoRecorder::RecordInsertEmptySlots(int row, int col, int rowCount, int colCount)
{
    if (auto *record = Add<TDVUndoInsertEmptyCell>(true, true)) {
        record->Row = row;
        record->Col = col;
        record->RowCount = rowCount;
        record->ColCount = colCount;
    }
}

void TDVTableUndoRecorder::RecordSplit(bool vertical, int row, int col, bool scale, int at, int oldBest)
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
}

void TDVTableUndoRecorder::RecordSpan(bool isColSpan, int row, int col, int oldSpan)
{
    if (auto *record = Add<TDVUndoSpan>(true, true)) {
        record->IsColSpan = isColSpan;
        record->Row = row;
        record->Col = col;
        record->OldSpan = oldSpan;
    }
}

void TDVTableUndoRecorder::RecordCellAttributes(int row, int col)
{
    if (auto *record = Add<TDVUndoCellAttributes>(true, true)) {
        record->Row = row;
        record->Col = col;
        record->Saved = std::make_unique<TDVTableCellData>(nullptr);
        record->Saved->AssignAttributes(*Rows().GetCell(row, col), true, 1, 1);
    }
}

TDVUndoInfo *TDVTableUndoRecorder::RecordDeleteRows(int row, int count)
{
    auto *record = Add<TDVUndoDeleteRows>(true, true);
    if (record != nullptr) {
        record->Row = row;
        record->Count = count;
    }
    return record;
}

void TDVTableUndoRecorder::KeepRows(TDVUndoInfo &record, TDVKeptRows rows)
{
    static_cast<TDVUndoDeleteRows &>(record).Rows = std::move(rows);
}

TDVUndoInfo *TDVTableUndoRecorder::RecordDeleteCols(int col, int count)
{
    auto *record = Add<TDVUndoDeleteCols>(true, true);
    if (record != nullptr) {
        record->Col = col;
        record->Count = count;
    }
    return record;
}

void TDVTableUndoRecorder::KeepCols(TDVUndoInfo &record, TDVKeptCells cells)
{
    static_cast<TDVUndoDeleteCols &>(record).Cells = std::move(cells);
}

TDVUndoInfo *TDVTableUndoRecorder::RecordMerge(int row, int col, int oldColSpan, int oldRowSpan, int newColSpan,
                                               int newRowSpan, int oldBestWidth, bool recomputeBestWidth)
{
    auto *record = Add<TDVUndoMerge>(true, true);
    if (record != nullptr) {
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

void TDVTableUndoRecorder::KeepMergeItems(TDVUndoInfo &record, TDVMergeItems items)
{
    static_cast<TDVUndoMerge &>(record).MergedItems = std::move(items);
}

TDVUndoInfo *TDVTableUndoRecorder::RecordClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols)
{
    auto *record = Add<TDVUndoCellsClear>(true, true);
    if (record != nullptr) {
        record->RowList.Assign(rows);
        record->ColList.Assign(cols);
    }
    return record;
}

void TDVTableUndoRecorder::KeepClearedCells(TDVUndoInfo &record, TDVKeptCells cells)
{
    static_cast<TDVUndoCellsClear &>(record).Cells = std::move(cells);
}

int GetTableUndoItemNo(const TDVTableItemInfo &table)
{
    if ((table.State & dvtsInserted) == 0 || (table.State & dvtsInEditor) == 0)
        return -1;
    auto *edit = dynamic_cast<TDVEditDVData *>(table.Rows->MainDVData);
    if (edit == nullptr || edit->GetRecordingList() == nullptr)
        return -1;
    return edit->GetItemNo(&table);
}

TDVTableUndoScope::TDVTableUndoScope(TDVTableItemInfo &table) : FTable(table), FOldRecorder(table.Rows->Recorder)
{
    const int itemNo = GetTableUndoItemNo(table);
    if (itemNo < 0)
        return;
    FRecorder = std::make_unique<TDVTableUndoRecorder>(*static_cast<TDVEditDVData *>(table.Rows->MainDVData), itemNo);
    table.Rows->Recorder = FRecorder.get();
}

TDVTableUndoScope::~TDVTableUndoScope()
{
    FTable.Rows->Recorder = FOldRecorder;
}

} // namespace dv
