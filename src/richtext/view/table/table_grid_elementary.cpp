/*
 * Carries out the basic steps on slots, cells, rows and columns without telling the recorder,
 * which is left to the callers. Inserting and deleting here does not adjust the spans of
 * neighbouring cells. Removal with an undo record first moves the cells to undo and then hands
 * them out as kept objects; the matching restore relies on their order, puts them back and only
 * then moves them from undo. Without a record the lines are simply deleted.
 */
#include "richtext/view/table/table_rows.h"

namespace dv {

// Gives the slot's former cell to the caller, who destroys it by ignoring the result. The downcast
// requires that a row holds no items but TDVTableCellData.
std::unique_ptr<TDVTableCellData> TDVTableRow::PutCell(int index, std::unique_ptr<TDVTableCellData> cell)
{
    if (cell != nullptr)
        cell->ListOwner = this;
    std::unique_ptr<TDVItemFormattedData> old = Replace(index, std::move(cell));
    return std::unique_ptr<TDVTableCellData>(static_cast<TDVTableCellData *>(old.release()));
}

void TDVTableRows::InsertRowsRaw(int row, int count)
{
    const int colCount = GetColCount();
    for (int i = 0; i < count; ++i)
        InsertRow(row, colCount);
}

void TDVTableRows::DeleteRowsRaw(int row, int count)
{
    // The index stays the same because the following rows move up after each deletion.
    for (int i = 0; i < count; ++i)
        Delete(row);
}

void TDVTableRows::InsertCellRaw(int row, int col)
{
    GetRow(row)->InsertCell(col);
}

void TDVTableRows::DeleteSlotRaw(int row, int col)
{
    GetRow(row)->Delete(col);
}

// With col 2 and colSpan 3 the cell gets ColSpan 3 and slots 3 and 4 are emptied. The row span is
// not considered, so this suits cells of a single row.
void TDVTableRows::SpreadOverEmptyCells(int row, int col, int colSpan)
{
    GetCell(row, col)->ColSpan = colSpan;
    FreeCells(row, col + 1, 1, colSpan - 1);
}

void TDVTableRows::UnspreadOverEmptyCells(int row, int col, int colSpan)
{
    GetCell(row, col)->ColSpan = 1;
    CreateCells(row, col + 1, 1, colSpan - 1);
}

void TDVTableRows::FreeCells(int row, int col, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r)
        for (int c = col; c < col + colCount; ++c)
            GetRow(r)->PutCell(c, nullptr);
}

void TDVTableRows::CreateCells(int row, int col, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r) {
        TDVTableRow *cells = GetRow(r);
        for (int c = col; c < col + colCount; ++c)
            cells->PutCell(c, std::make_unique<TDVTableCellData>(cells));
    }
}

void TDVTableRows::InsertEmptySlots(int row, int col, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r)
        for (int c = 0; c < colCount; ++c)
            GetRow(r)->InsertEmptySlot(col);
}

void TDVTableRows::DeleteSlots(int row, int col, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r)
        for (int c = 0; c < colCount; ++c)
            GetRow(r)->Delete(col);
}

void TDVTableRows::MoveCellsToUndo(int row, int col, TDVUndoInfo *record, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r)
        for (int c = col; c < col + colCount; ++c)
            if (TDVTableCellData *cell = GetCell(r, c))
                cell->MoveToUndo(record);
}

void TDVTableRows::RestoreCellsFromUndo(int row, int col, int rowCount, int colCount)
{
    for (int r = row; r < row + rowCount; ++r)
        for (int c = col; c < col + colCount; ++c)
            if (TDVTableCellData *cell = GetCell(r, c)) {
                // The cell is linked to its present row before it returns from undo.
                cell->ListOwner = GetRow(r);
                cell->MoveFromUndo();
            }
}

TDVKeptRows TDVTableRows::RemoveRows(int row, int count, TDVUndoInfo *record)
{
    TDVKeptRows kept;
    if (record == nullptr) {
        DeleteRowsRaw(row, count);
        return kept;
    }
    // Done while the rows are still in the grid, since the cells are looked up by their position
    // there.
    MoveCellsToUndo(row, 0, record, count, GetColCount());
    for (int i = 0; i < count; ++i) {
        kept.push_back(DetachItem(row));
        // A kept row must not point to a grid it no longer belongs to.
        kept.back()->Rows = nullptr;
    }
    return kept;
}

void TDVTableRows::RestoreRows(int row, TDVKeptRows &rows)
{
    const int count = static_cast<int>(rows.size());
    // Backwards, because each row pushes down those inserted before it: kept rows 4, 5, 6 go in at
    // index 4 as 6, 5, 4.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        InsertRowObject(row, std::move(*it));
    rows.clear();
    RestoreCellsFromUndo(row, 0, count, GetColCount());
}

TDVKeptCells TDVTableRows::RemoveCols(int col, int count, TDVUndoInfo *record)
{
    TDVKeptCells kept;
    if (record == nullptr) {
        DeleteSlots(0, col, Count(), count);
        return kept;
    }
    MoveCellsToUndo(0, col, record, Count(), count);
    for (int r = 0; r < Count(); ++r)
        for (int c = col + count - 1; c >= col; --c) {
            // The cell is taken out before its slot is deleted, so that it survives. Covered slots
            // add a null entry, which gives each row exactly count entries.
            kept.push_back(GetRow(r)->PutCell(c, nullptr));
            GetRow(r)->Delete(c);
        }
    return kept;
}

void TDVTableRows::RestoreCols(int col, TDVKeptCells &cells)
{
    // Relies on the equal share per row: 6 kept entries in a grid of 3 rows make 2 columns.
    const int perRow = Count() > 0 ? static_cast<int>(cells.size()) / Count() : 0;
    size_t next = 0;
    for (int r = 0; r < Count(); ++r)
        // Each row's cells are listed from the last column to the first.
        for (int i = 0; i < perRow; ++i)
            GetRow(r)->InsertCellObject(col, std::move(cells[next++]));
    cells.clear();
    RestoreCellsFromUndo(0, col, Count(), perRow);
}

} // namespace dv
