#pragma once

#include "richtext/view/table/table_rows.h"

namespace dv {

// Calls visit(cell, row, col) for every cell of the grid in reading order: rows from the top, in each row
// the slots holding a cell of their own from the left.
template <typename Visit> void ForEachTableCell(const TDVTableRows &rows, Visit &&visit)
{
    for (int r = 0; r < rows.Count(); ++r) {
        const TDVTableRow &row = *rows.GetRow(r);
        for (int c = 0; c < row.Count(); ++c)
            if (TDVTableCellData *cell = row.GetCell(c))
                visit(*cell, r, c);
    }
}

} // namespace dv
