#pragma once

#include "richtext/view/table/table_item_info.h"

namespace dv::testing {

// Makes slot (row, col) the top-left of a cell spanning rowSpan x colSpan; the other slots it covers are
// emptied (their cells freed), as a merge leaves them.
inline void SpanCell(TDVTableItemInfo &table, int row, int col, int rowSpan, int colSpan)
{
    table.GetCell(row, col)->RowSpan = rowSpan;
    table.GetCell(row, col)->ColSpan = colSpan;
    for (int r = row; r < row + rowSpan; ++r)
        for (int c = col; c < col + colSpan; ++c)
            if (r != row || c != col) {
                table.Rows->GetRow(r)->Delete(c);
                table.Rows->GetRow(r)->InsertEmptySlot(c);
            }
}

} // namespace dv::testing
