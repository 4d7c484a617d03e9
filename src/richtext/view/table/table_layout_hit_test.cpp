#include "richtext/model/draw/device_resolution.h"
#include "richtext/view/table/table_item_info.h"

namespace dv {

namespace {

// Inside the cell's box without its 1-pixel edge.
bool IsInsideCellBox(const TDVTableCellData &cell, int x, int y)
{
    return IsPointInBox(x, y, cell.Left + 1, cell.Top + 1, cell.Width - 2, cell.Height - 2);
}

// The index of the band holding pos: the last start at or before it (the first band when it lies before
// them all).
int BandAt(const TDVIntegerList &starts, int pos)
{
    int index = 1;
    while (index < starts.Count() && pos >= starts[index])
        ++index;
    return index - 1;
}

} // namespace

bool TDVTableItemInfo::FindCellAt(int x, int y, int &row, int &col) const
{
    const TDVTableItemFormattingInfo &info = FormattingInfo;
    // No answer before the layout matches the grid.
    if (Rows->IsEmpty() || info.RowStarts.Count() != Rows->Count() || info.ColStarts.Count() != Rows->GetColCount())
        return false;
    const TDVTableCellData *corner = GetCell(0, 0);
    if (corner == nullptr)
        return false;
    const int left = corner->Left;
    const int top = corner->Top;
    if (!IsPointInBox(x, y, left + 1, top + 1, info.Width - 2 * left - 2, info.Height - 2 * top - 2))
        return false;
    const TDVTableCellData *cell =
        Rows->GetCoveringCell(BandAt(info.RowStarts, y), BandAt(info.ColStarts, x), row, col);
    return IsInsideCellBox(*cell, x, y);
}

bool TDVTableItemInfo::GetCellAt(int x, int y, int &row, int &col)
{
    if (HitRow >= 0 && HitCol >= 0 && HitRow < Rows->Count() && HitCol < Rows->GetColCount()) {
        const TDVTableCellData *cached = GetCell(HitRow, HitCol);
        if (cached != nullptr && IsInsideCellBox(*cached, x, y)) {
            row = HitRow;
            col = HitCol;
            return true;
        }
    }
    if (!FindCellAt(x, y, row, col))
        return false;
    HitRow = row;
    HitCol = col;
    return true;
}

} // namespace dv
