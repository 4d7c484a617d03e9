#pragma once

#include "richtext/view/table/table_cell_data.h"

#include <cstdint>

namespace dv {

// One direction of the grid, so that the row and column forms of an operation share one body. Along the
// rows, a line is a row, a cell's extent is its RowSpan and its best size BestHeight; along the columns,
// a line is a column, ColSpan and BestWidth. The cross index runs in the other direction.
struct TDVGridAxis
{
    bool Cols;
    int32_t TDVTableCellData::*Span;
    int32_t TDVTableCellData::*Best;
    // The extent in the other direction.
    int32_t TDVTableCellData::*CrossSpan;

    // Slot (line, cross) as a row and a column.
    int Row(int line, int cross) const { return Cols ? cross : line; }
    int Col(int line, int cross) const { return Cols ? line : cross; }
    // A slot's position along this direction and across it.
    int Line(int row, int col) const { return Cols ? col : row; }
    int Cross(int row, int col) const { return Cols ? row : col; }
};

inline constexpr TDVGridAxis DVRowAxis{false, &TDVTableCellData::RowSpan, &TDVTableCellData::BestHeight,
                                       &TDVTableCellData::ColSpan};
inline constexpr TDVGridAxis DVColAxis{true, &TDVTableCellData::ColSpan, &TDVTableCellData::BestWidth,
                                       &TDVTableCellData::RowSpan};

} // namespace dv
