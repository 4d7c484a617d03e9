/*
 * Reads a grid in which a spanning cell sits in its top-left slot and the other slots it covers
 * are null, finding the cell that covers a slot and the width a rectangle prefers.
 */
#include "richtext/view/table/table_rows.h"

#include <algorithm>

namespace dv {

TDVTableCellData *TDVTableRows::GetCoveringCell(int row, int col, int &cellRow, int &cellCol) const
{
    cellRow = row;
    cellCol = col;
    if (TDVTableCellData *own = GetCell(row, col))
        return own;
    // The nearest cell to the left is the one candidate in a row, as cells do not overlap. For
    // slot (2, 3), a cell at (1, 1) spanning 2 rows and 3 columns passes with 3 > 2 and 2 > 1.
    while (cellRow >= 0) {
        while (GetCell(cellRow, cellCol) == nullptr && cellCol > 0)
            --cellCol;
        TDVTableCellData *cell = GetCell(cellRow, cellCol);
        if (cell != nullptr && cell->ColSpan > col - cellCol && cell->RowSpan > row - cellRow)
            return cell;
        cellCol = col;
        --cellRow;
    }
    // Only a grid whose invariants are broken leaves a slot uncovered.
    throw EDocViewError("Invalid table grid");
}

TDVHTMLLength TDVTableRows::GetRangeBestWidth(int row, int col, int rowCount, int colCount) const
{
    TDVHTMLLength result = 0;
    for (int r = row; r < row + rowCount; ++r) {
        TDVHTMLLength sum = 0;
        for (int c = col; c < col + colCount; ++c) {
            const TDVTableCellData *cell = GetCell(r, c);
            if (cell == nullptr)
                continue;
            // Once a percentage (negative) is met, pixels stop counting: 100, -20, 50, -30 runs
            // through 100, -20, -20, -50.
            if (cell->BestWidth > 0 && sum >= 0)
                sum += cell->BestWidth;
            else if (cell->BestWidth < 0)
                sum = std::min(sum, 0) + cell->BestWidth;
        }
        // A percentage wins over pixels; the larger of two of a kind wins.
        if ((sum < 0) != (result < 0))
            result = std::min(result, sum);
        else
            result = sum < 0 ? std::min(result, sum) : std::max(result, sum);
    }
    return result;
}

} // namespace dv
