/*
 * Changes the cells of the grid in a way that can be undone: when a recorder is attached, the
 * setters tell it about the old state before they write, and a value that stays the same leaves no
 * record in SetSpan and SetCellBest. Clearing goes through two overloads: the outer one asks the
 * recorder for a record, the inner one swaps in fresh cells and collects the old ones, which
 * RestoreClearedCells later puts back in the same order.
 */
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_grid_axis.h"
#include "richtext/view/table/table_rows.h"

namespace dv {

// A null recorder makes the bracket do nothing, so callers can open one unconditionally.
TDVGridBracket::TDVGridBracket(TDVTableGridRecorder *recorder) : FRecorder(recorder)
{
    if (FRecorder != nullptr)
        FRecorder->OpenBracket();
}

TDVGridBracket::~TDVGridBracket()
{
    if (FRecorder != nullptr)
        FRecorder->CloseBracket();
}

void TDVTableRows::SetSpan(int row, int col, bool isColSpan, int value)
{
    TDVTableCellData *cell = GetCell(row, col);
    int32_t &span = isColSpan ? cell->ColSpan : cell->RowSpan;
    if (span == value)
        return;
    // Must come before the write: span refers to the cell's own field, so the old value would be
    // lost.
    if (Recorder != nullptr)
        Recorder->RecordSpan(isColSpan, row, col, span);
    span = value;
}

void TDVTableRows::SetCellBest(const TDVGridAxis &axis, int row, int col, int value)
{
    TDVTableCellData *cell = GetCell(row, col);
    if (cell->*axis.Best == value)
        return;
    if (Recorder != nullptr)
        Recorder->RecordCellAttributes(row, col);
    cell->*axis.Best = value;
}

void TDVTableRows::AssignCellAttributes(int row, int col, const TDVTableCellData &source, int rowCount, int colCount)
{
    if (Recorder != nullptr)
        Recorder->RecordCellAttributes(row, col);
    GetCell(row, col)->AssignAttributes(source, true, rowCount, colCount);
}

// The lists run in parallel: rows[i] and cols[i] name one slot. Without undoCells a cell is
// emptied in place and gets one empty text item.
void TDVTableRows::ClearCells(TDVKeptCells *undoCells, const TDVIntegerList &rows, const TDVIntegerList &cols,
                              TDVUndoInfo *record)
{
    for (int i = 0; i < rows.Count(); ++i) {
        TDVTableRow *row = GetRow(rows[i]);
        TDVTableCellData *cell = row->GetCell(cols[i]);
        if (cell == nullptr)
            continue;
        if (undoCells == nullptr) {
            cell->Clear();
            cell->AddTextItem(QByteArray(), 0, 0);
            continue;
        }
        auto fresh = std::make_unique<TDVTableCellData>(row);
        fresh->AssignAttributes(*cell, true, 1, 1);
        fresh->AssignBox(*cell);
        // The replacement has to cover the same slots, or those under the old cell would lie under
        // none.
        fresh->RowSpan = cell->RowSpan;
        fresh->ColSpan = cell->ColSpan;
        // Handed over before the deselection, which would otherwise close the old cell as the chosen one.
        HandChosenDocument(*cell, *fresh);
        cell->Deselect(nullptr, false);
        cell->State &= ~dvstCompletelySelected;
        cell->MoveToUndo(record);
        undoCells->push_back(row->PutCell(cols[i], std::move(fresh)));
    }
}

void TDVTableRows::ClearCells(const TDVIntegerList &rows, const TDVIntegerList &cols)
{
    // Without a record nobody would take the old cells, so they are cleared in place.
    TDVUndoInfo *record = Recorder != nullptr ? Recorder->RecordClearCells(rows, cols) : nullptr;
    if (record == nullptr) {
        ClearCells(nullptr, rows, cols, nullptr);
        return;
    }
    TDVKeptCells kept;
    ClearCells(&kept, rows, cols, record);
    Recorder->KeepClearedCells(*record, std::move(kept));
}

void TDVTableRows::RestoreClearedCells(TDVKeptCells &cells, const TDVIntegerList &rows, const TDVIntegerList &cols)
{
    size_t next = 0;
    for (int i = 0; i < rows.Count() && next < cells.size(); ++i) {
        TDVTableRow *row = GetRow(rows[i]);
        // Slots that held no cell when cleared kept nothing.
        if (row->GetCell(cols[i]) == nullptr)
            continue;
        // The pointer is taken before the move below empties cells[next].
        TDVTableCellData *cell = cells[next].get();
        // The replacement is freed below: the chosen document goes back to the kept cell first.
        HandChosenDocument(*row->GetCell(cols[i]), *cell);
        row->PutCell(cols[i], std::move(cells[next++]));
        cell->MoveFromUndo();
    }
    cells.clear();
}

} // namespace dv
