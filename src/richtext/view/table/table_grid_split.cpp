/*
 * Splits a spanning cell in two at a grid line and takes the split back. One pair of routines
 * serves both directions, with the axis choosing the span, the best size and the slot of the
 * second part.
 */
#include "richtext/view/table/table_grid_axis.h"
#include "richtext/view/table/table_rows.h"

namespace dv {

void TDVTableRows::SplitCell(const TDVGridAxis &axis, int row, int col, bool scale, int at)
{
    TDVTableCellData *cell = GetCell(row, col);
    const int line = axis.Line(row, col);
    const int cross = axis.Cross(row, col);
    const int span = cell->*axis.Span;
    TDVTableRow *newRow = GetRow(axis.Row(at, cross));
    auto created = std::make_unique<TDVTableCellData>(newRow);
    TDVTableCellData &rest = *created;
    rest.AssignAttributes(*cell, true, 1, 1);
    rest.RowSpan = cell->RowSpan;
    rest.ColSpan = cell->ColSpan;
    // The index at must lie strictly between line and line + span, so that both parts keep a span.
    // A cell at 2 spanning 4, split at 5, gives 1 to the rest and keeps 3.
    rest.*axis.Span = line + span - at;
    rest.*axis.Best = rest.*axis.Span * (cell->*axis.Best) / span;
    // Both shares come from the size before the split: 100 over 4 becomes 25 and 75. Without scale
    // the cell keeps 100.
    if (scale)
        cell->*axis.Best = (span - rest.*axis.Span) * (cell->*axis.Best) / span;
    cell->*axis.Span -= rest.*axis.Span;
    newRow->PutCell(axis.Col(at, cross), std::move(created));
}

void TDVTableRows::UnsplitCell(const TDVGridAxis &axis, int row, int col, int oldBest, int at)
{
    TDVTableCellData *cell = GetCell(row, col);
    const int cross = axis.Cross(row, col);
    TDVTableRow *restRow = GetRow(axis.Row(at, cross));
    // The second part is destroyed on return, with whatever it still holds.
    std::unique_ptr<TDVTableCellData> rest = restRow->PutCell(axis.Col(at, cross), nullptr);
    // Adding the parts would not do, as integer division drops remainders: 10 over 3 can split
    // into 6 and 3.
    cell->*axis.Best = oldBest;
    cell->*axis.Span += (*rest).*axis.Span;
}

void TDVTableRows::SplitCellHorz(int row, int col, bool scaleHeight, int atRow)
{
    SplitCell(DVRowAxis, row, col, scaleHeight, atRow);
}

void TDVTableRows::UnsplitCellHorz(int row, int col, int oldBestHeight, int atRow)
{
    UnsplitCell(DVRowAxis, row, col, oldBestHeight, atRow);
}

void TDVTableRows::SplitCellVert(int row, int col, bool scaleWidth, int atCol)
{
    SplitCell(DVColAxis, row, col, scaleWidth, atCol);
}

void TDVTableRows::UnsplitCellVert(int row, int col, int oldBestWidth, int atCol)
{
    UnsplitCell(DVColAxis, row, col, oldBestWidth, atCol);
}

} // namespace dv
