/*
 * Finds the blocks of rows that row-spanning cells tie together, which pagination uses to keep its
 * cuts off such cells. Both searches look up the cell covering each column of a row and widen the
 * range until no cell crosses its edge, one going down and the other up.
 */
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <algorithm>

namespace dv {

bool TDVTableItemInfo::HeadingRowsAreWhole() const
{
    const int heading = std::min(HeadingRowCount, Rows->Count());
    if (heading <= 0)
        return false;
    // A block ending lower means that a cell reaches from the heading into the body.
    return LastRowOfSpanGroup(heading - 1) == heading - 1;
}

int TDVTableItemInfo::LastRowOfSpanGroup(int row) const
{
    int last = row;
    // The bound grows while looping: cells joining rows 0-1 and 1-2 make row 0 end at 2.
    for (int r = row; r <= last; ++r)
        for (int c = 0; c < Rows->GetRow(r)->Count(); ++c) {
            int cellRow = 0;
            int cellCol = 0;
            const TDVTableCellData *cell = Rows->GetCoveringCell(r, c, cellRow, cellCol);
            last = std::max(last, cellRow + cell->RowSpan - 1);
        }
    return last;
}

int TDVTableItemInfo::FirstRowOfSpanGroup(int row) const
{
    int first = row;
    // A cell reaching above the current row moves the cut up; the rows it moves past may hold such
    // cells again.
    for (bool moved = true; moved && first < Rows->Count();) {
        moved = false;
        for (int c = 0; c < Rows->GetRow(first)->Count(); ++c) {
            int cellRow = 0;
            int cellCol = 0;
            Rows->GetCoveringCell(first, c, cellRow, cellCol);
            if (cellRow < first) {
                first = cellRow;
                moved = true;
            }
        }
    }
    return first;
}

} // namespace dv
