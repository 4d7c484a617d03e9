/*
 * Merges a rectangle of table cells into its top-left cell and reverses that. MergeCells clips the
 * rectangle, checks that it may be merged and records the old state before DoMerge changes the
 * grid. DoMerge moves the content of the other cells into the corner and, when there is an undo
 * record, returns the emptied cells in row order with their item counts. UndoMerge walks that list
 * backwards, so it relies on the order and the counts.
 */
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/nested_table_binding.h"
#include "richtext/view/table/table_rows.h"

#include <algorithm>

namespace dv {

namespace {

// More than one item, or one item that is not an empty text item.
bool HasContent(const TCustomDVData &cell)
{
    // A cell without items answers false here, so item 0 exists below.
    if (cell.GetItemCount() != 1)
        return cell.GetItemCount() > 1;
    return cell.GetItem(0)->StyleNo < 0 || !cell.GetItemTextRaw(0).isEmpty();
}

} // namespace

bool TDVTableRows::ClipMergeRange(int topRow, int leftCol, int &rowCount, int &colCount) const
{
    // A corner outside the grid (reachable from stored spans) never indexes a missing row.
    if (topRow < 0 || leftCol < 0 || topRow >= Count() || leftCol >= GetRow(topRow)->Count())
        throw EDocViewError("Parameters for cell merging are not correct");
    // On a grid of 5 rows, a request for 4 rows from row 3 becomes 2.
    rowCount = std::min(rowCount, Count() - topRow);
    colCount = std::min(colCount, GetRow(topRow)->Count() - leftCol);
    if (rowCount <= 1 && colCount <= 1)
        return false;
    // A range of 0 by 3 gets here and throws, while 1 by 1 or 0 by 0 has already been answered as
    // nothing to merge.
    if (rowCount < 1 || colCount < 1)
        throw EDocViewError("Parameters for cell merging are not correct");
    return true;
}

bool TDVTableRows::HasColWithoutCells(int topRow, int leftCol, int rowCount, int colCount) const
{
    // The first column is left out because the merged cell itself stays in it.
    for (int c = leftCol + 1; c < leftCol + colCount; ++c) {
        bool hasCell = false;
        // Rows of the rectangle do not count, as the merge empties their slots in this column; a
        // cell above or below must keep the column alive.
        for (int r = 0; r < Count() && !hasCell; ++r)
            hasCell = (r < topRow || r >= topRow + rowCount) && GetCell(r, c) != nullptr;
        if (!hasCell)
            return true;
    }
    return false;
}

bool TDVTableRows::HasRowWithoutCells(int topRow, int leftCol, int rowCount, int colCount) const
{
    for (int r = topRow + 1; r < topRow + rowCount; ++r) {
        const TDVTableRow *row = GetRow(r);
        bool hasCell = false;
        // The same test turned by 90 degrees: a cell to the left or right of the rectangle must
        // remain in the row.
        for (int c = 0; c < row->Count() && !hasCell; ++c)
            hasCell = (c < leftCol || c >= leftCol + colCount) && row->GetCell(c) != nullptr;
        if (!hasCell)
            return true;
    }
    return false;
}

bool TDVTableRows::CanMergeCells(int topRow, int leftCol, int rowCount, int colCount, bool allowEmptyLines) const
{
    int cornerRow = 0;
    int cornerCol = 0;
    const TDVTableCellData *corner = GetCoveringCell(topRow, leftCol, cornerRow, cornerCol);
    bool hasOther = false;
    for (int r = topRow; r < topRow + rowCount; ++r)
        for (int c = leftCol; c < leftCol + colCount; ++c) {
            int cellRow = 0;
            int cellCol = 0;
            const TDVTableCellData *cell = GetCoveringCell(r, c, cellRow, cellCol);
            // A cell reaching over an edge of the rectangle cannot be merged whole. This also
            // refuses a rectangle whose top-left slot is covered by a cell that starts outside it.
            if (cellRow < topRow || cellCol < leftCol || cellRow + cell->RowSpan > topRow + rowCount ||
                cellCol + cell->ColSpan > leftCol + colCount)
                return false;
            hasOther = hasOther || cell != corner;
        }
    // When rows or columns may end up without cells, it is enough that a second cell exists to
    // merge with.
    if (allowEmptyLines)
        return hasOther;
    return !(colCount > 1 && HasColWithoutCells(topRow, leftCol, rowCount, colCount)) &&
           !(rowCount > 1 && HasRowWithoutCells(topRow, leftCol, rowCount, colCount));
}

void TDVTableRows::MergeCells(int topRow, int leftCol, bool recomputeBestWidth, bool allowEmptyLines, int rowCount,
                              int colCount)
{
    if (!ClipMergeRange(topRow, leftCol, rowCount, colCount))
        return;
    const TDVTableCellData *corner = GetCell(topRow, leftCol);
    // A null corner is a slot covered by another cell. That case, and a corner that already spans
    // the range, end quietly without the beep.
    if (corner == nullptr || (corner->RowSpan >= rowCount && corner->ColSpan >= colCount))
        return;
    if (!CanMergeCells(topRow, leftCol, rowCount, colCount, allowEmptyLines)) {
        if (MainDVData != nullptr)
            MainDVData->Beep();
        return;
    }
    // Recorded before DoMerge, which overwrites the corner's spans and BestWidth passed here.
    TDVUndoInfo *record = Recorder != nullptr
                              ? Recorder->RecordMerge(topRow, leftCol, corner->ColSpan, corner->RowSpan, colCount,
                                                      rowCount, corner->BestWidth, recomputeBestWidth)
                              : nullptr;
    TDVMergeItems items = DoMerge(topRow, leftCol, rowCount, colCount, recomputeBestWidth, record);
    if (record != nullptr)
        Recorder->KeepMergeItems(*record, std::move(items));
}

TDVMergeItems TDVTableRows::DoMerge(int row, int col, int rowCount, int colCount, bool recomputeBestWidth,
                                    TDVUndoInfo *record)
{
    TDVTableCellData *corner = GetCell(row, col);
    // Must come before the loop, since the width is summed over cells that the loop takes out of
    // the grid.
    if (recomputeBestWidth)
        corner->BestWidth = GetRangeBestWidth(row, col, rowCount, colCount);
    TDVMergeItems kept;
    for (int r = row; r < row + rowCount; ++r)
        for (int c = col; c < col + colCount; ++c) {
            TDVTableCellData *cell = GetCell(r, c);
            if (cell == nullptr || cell == corner)
                continue;
            int itemCount = 0;
            if (HasContent(*cell)) {
                // Read before the move, which leaves the cell without items; UndoMerge needs the
                // number to give them back.
                itemCount = cell->GetItemCount();
                corner->MoveItemsFrom(cell);
            }
            if (record != nullptr) {
                cell->MoveToUndo(record);
                cell->State &= ~dvstCompletelySelected;
            }
            // Without a record the cell is destroyed at the end of this pass, so its items must
            // have moved by now.
            std::unique_ptr<TDVTableCellData> taken = GetRow(r)->PutCell(c, nullptr);
            if (record != nullptr)
                kept.push_back({r, c, itemCount, std::move(taken)});
        }
    BindTablesToDocument(*corner);
    corner->RowSpan = rowCount;
    corner->ColSpan = colCount;
    return kept;
}

void TDVTableRows::UndoMerge(int row, int col, int oldBestWidth, TDVMergeItems &items, int oldRowSpan, int oldColSpan)
{
    TDVTableCellData *corner = GetCell(row, col);
    corner->BestWidth = oldBestWidth;
    // Items are handed back from the tail. With 6 items, of which two cells gave 3 and then 1, the
    // last cell takes 1 from index 5 and the other 3 from index 2.
    int end = corner->GetItemCount();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        // The plain pointer is taken first because the move into the grid leaves it->Cell null.
        TDVTableCellData *cell = it->Cell.get();
        TDVTableRow *cells = GetRow(it->Row);
        cells->PutCell(it->Col, std::move(it->Cell));
        cell->MoveFromUndo();
        if (it->ItemCount > 0) {
            // A cell with content gave all its items, so it holds none now.
            end -= it->ItemCount;
            corner->MoveItemsTo(end, it->ItemCount, *cell);
            BindTablesToDocument(*cell);
        }
    }
    corner->RowSpan = oldRowSpan;
    corner->ColSpan = oldColSpan;
    items.clear();
}

} // namespace dv
