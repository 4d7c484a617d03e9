/*
 * Replays undo records of table grid changes and records what reverses each replay. Perform finds
 * the table and passes its grid, with a recorder for the same document and item, to the record's
 * PerformOn. Records with two directions choose by Flag: without it they undo the change and add a
 * twin with Flag set, and with it they make the change again and record it as a new one. Span and
 * attribute records ignore Flag, because they exchange the stored value for the current one.
 */
#include "richtext/view/table/table_undo_records.h"

#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_undo_recorder.h"

namespace dv {

void TDVUndoTableGridChange::Perform(TDVUndoEditData &editData)
{
    TDVEditDVData &edit = EditDataOf(editData);
    TDVTableItemInfo &table = TableAtItem(edit, ItemNo);
    TDVTableUndoRecorder recorder(edit, ItemNo);
    PerformOn(*table.Rows, recorder);
    // Set whether or not anything was recorded, since the grid has changed either way; the table's
    // other state bits stay as they are.
    table.State |= dvtsSizeChanged;
}

void TDVUndoInsertTableRows::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        recorder.RecordInsertRows(Row, Count);
        rows.InsertRowsRaw(Row, Count);
        return;
    }
    // Null when nothing records; the rows are deleted all the same, only without a redo. With Row
    // 2 and Count 3 the new record holds the same 2 and 3, and its Flag makes it insert them
    // again.
    if (auto *inverse = recorder.NewInsertRows(Row, Count))
        inverse->Flag = true;
    rows.DeleteRowsRaw(Row, Count);
}

void TDVUndoInsertTableCell::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        recorder.RecordInsertCell(Row, Col);
        rows.InsertCellRaw(Row, Col);
        return;
    }
    if (auto *inverse = recorder.NewInsertCell(Row, Col))
        inverse->Flag = true;
    rows.DeleteSlotRaw(Row, Col);
}

void TDVUndoSpreadOverEmptyCells::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        recorder.RecordSpreadOverEmptyCells(Row, Col, ColSpan);
        rows.SpreadOverEmptyCells(Row, Col, ColSpan);
        return;
    }
    if (auto *inverse = recorder.NewSpreadOverEmptyCells(Row, Col, ColSpan))
        inverse->Flag = true;
    rows.UnspreadOverEmptyCells(Row, Col, ColSpan);
}

void TDVUndoSpan::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    TDVTableCellData *cell = rows.GetCell(Row, Col);
    int32_t &span = IsColSpan ? cell->ColSpan : cell->RowSpan;
    // Has to come before the assignment, since span refers to the cell's own field. With a ColSpan
    // of 3 and an OldSpan of 1, the new record gets 3 and the cell 1; performing that record puts
    // the 3 back.
    recorder.RecordSpan(IsColSpan, Row, Col, span);
    span = OldSpan;
}

void TDVUndoFreeEmptyCell::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        recorder.RecordFreeCells(Row, Col, RowSpan, ColSpan);
        rows.FreeCells(Row, Col, RowSpan, ColSpan);
        return;
    }
    if (auto *inverse = recorder.NewFreeCells(Row, Col, RowSpan, ColSpan))
        inverse->Flag = true;
    // The record holds only the rectangle, so undoing makes new cells and brings back no content.
    rows.CreateCells(Row, Col, RowSpan, ColSpan);
}

void TDVUndoInsertEmptyCell::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        recorder.RecordInsertEmptySlots(Row, Col, RowCount, ColCount);
        rows.InsertEmptySlots(Row, Col, RowCount, ColCount);
        return;
    }
    if (auto *inverse = recorder.NewInsertEmptySlots(Row, Col, RowCount, ColCount))
        inverse->Flag = true;
    rows.DeleteSlots(Row, Col, RowCount, ColCount);
}

void TDVUndoCellSplit::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        const TDVTableCellData *cell = rows.GetCell(Row, Col);
        // The best size is read from the cell before the split can change it; a redo does not use
        // this record's own OldBest.
        recorder.RecordSplit(FVertical, Row, Col, Scale, At, FVertical ? cell->BestWidth : cell->BestHeight);
        if (FVertical)
            rows.SplitCellVert(Row, Col, Scale, At);
        else
            rows.SplitCellHorz(Row, Col, Scale, At);
        return;
    }
    if (auto *inverse = recorder.NewSplit(FVertical, Row, Col, Scale, At, OldBest))
        inverse->Flag = true;
    if (FVertical)
        rows.UnsplitCellVert(Row, Col, OldBest, At);
    else
        rows.UnsplitCellHorz(Row, Col, OldBest, At);
}

void TDVUndoDeleteRows::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        TDVUndoInfo *record = recorder.RecordDeleteRows(Row, Count);
        // The rows exist as a separate value only after the removal, so the record is added first
        // and filled afterwards. When nothing records, they are dropped with kept.
        TDVKeptRows kept = rows.RemoveRows(Row, Count, record);
        if (record != nullptr)
            recorder.KeepRows(*record, std::move(kept));
        return;
    }
    if (auto *inverse = recorder.NewDeleteRows(Row, Count))
        inverse->Flag = true;
    rows.RestoreRows(Row, Rows);
}

void TDVUndoDeleteCols::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        TDVUndoInfo *record = recorder.RecordDeleteCols(Col, Count);
        TDVKeptCells kept = rows.RemoveCols(Col, Count, record);
        if (record != nullptr)
            recorder.KeepCols(*record, std::move(kept));
        return;
    }
    // The inverse is given no cells: its redo removes the columns again and collects them then.
    if (auto *inverse = recorder.NewDeleteCols(Col, Count))
        inverse->Flag = true;
    rows.RestoreCols(Col, Cells);
}

void TDVUndoCellsClear::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        TDVTableGridRecorder *saved = rows.Recorder;
        // ClearCells takes no recorder argument, so this one is installed on the grid for the call
        // and the previous one put back after it.
        rows.Recorder = &recorder;
        rows.ClearCells(RowList, ColList);
        rows.Recorder = saved;
        return;
    }
    if (auto *inverse = recorder.NewClearCells(RowList, ColList))
        inverse->Flag = true;
    rows.RestoreClearedCells(Cells, RowList, ColList);
}

void TDVUndoMerge::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    if (Flag) {
        TDVUndoInfo *record = recorder.RecordMerge(Row, Col, OldColSpan, OldRowSpan, NewColSpan, NewRowSpan,
                                                   OldBestWidth, RecomputeBestWidth);
        // The row span comes before the column span here and in UndoMerge, but after it in
        // RecordMerge.
        TDVMergeItems items = rows.DoMerge(Row, Col, NewRowSpan, NewColSpan, RecomputeBestWidth, record);
        if (record != nullptr)
            recorder.KeepMergeItems(*record, std::move(items));
        return;
    }
    if (auto *inverse = recorder.NewMerge(Row, Col, OldColSpan, OldRowSpan, NewColSpan, NewRowSpan, OldBestWidth,
                                          RecomputeBestWidth))
        inverse->Flag = true;
    rows.UndoMerge(Row, Col, OldBestWidth, MergedItems, OldRowSpan, OldColSpan);
}

// Defined here because the header only forward-declares TDVTableCellData, and unique_ptr needs the
// complete type to delete it.
TDVUndoCellAttributes::TDVUndoCellAttributes() = default;
TDVUndoCellAttributes::~TDVUndoCellAttributes() = default;

void TDVUndoCellAttributes::PerformOn(TDVTableRows &rows, TDVTableUndoRecorder &recorder)
{
    recorder.RecordCellAttributes(Row, Col);
    rows.GetCell(Row, Col)->AssignAttributes(*Saved, true, 1, 1);
}

} // namespace dv
