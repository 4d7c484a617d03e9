#include "richtext/view/table/table_layout_cells.h"
#include "richtext/view/table/table_rows.h"

#include <algorithm>
#include <vector>

namespace dv {

bool TDVTableRow::HasCellEndingIn(int rowIndex, int first, int count) const
{
    if (rowIndex < first)
        return false;
    for (int c = 0; c < Count(); ++c) {
        const TDVTableCellData *cell = GetCell(c);
        if (cell != nullptr && rowIndex + cell->RowSpan - 1 <= first + count - 1)
            return true;
    }
    return false;
}

int TDVTableRows::GetRowMaxBestHeight(int row) const
{
    int result = 0;
    const TDVTableRow &slots = *GetRow(row);
    for (int c = 0; c < slots.Count(); ++c)
        if (const TDVTableCellData *cell = slots.GetCell(c); cell != nullptr && cell->RowSpan == 1)
            result = std::max(result, cell->BestHeight);
    return result;
}

int TDVTableRows::GetRowMaxContentHeight(int row, bool preferBest) const
{
    int result = 0;
    const TDVTableRow &slots = *GetRow(row);
    for (int c = 0; c < slots.Count(); ++c)
        if (const TDVTableCellData *cell = slots.GetCell(c); cell != nullptr && cell->RowSpan == 1)
            result = std::max(result, cell->GetContentHeight(preferBest));
    return result != 0 ? result : 10;
}

int TDVTableRows::GetColMinWidth(int col, const TDVDeviceResolution *res, bv::platform::Canvas *canvas) const
{
    int result = 0;
    for (int r = 0; r < Count(); ++r)
        if (TDVTableCellData *cell = GetRow(r)->GetCell(col); cell != nullptr && cell->ColSpan == 1)
            result = std::max(result, cell->GetContentMinWidth(res, canvas));
    return result;
}

int TDVTableRows::GetColPixelWidth(int col) const
{
    int result = 0;
    for (int r = 0; r < Count(); ++r) {
        const TDVTableCellData *cell = GetRow(r)->GetCell(col);
        if (cell == nullptr || cell->ColSpan != 1)
            continue;
        if (cell->BestWidth < 0)
            return 0;
        result = std::max(result, cell->BestWidth);
    }
    return result;
}

int TDVTableRows::GetColPercentWidth(int col, int tableWidth) const
{
    int result = 0;
    for (int r = 0; r < Count(); ++r)
        if (const TDVTableCellData *cell = GetRow(r)->GetCell(col);
            cell != nullptr && cell->ColSpan == 1 && cell->BestWidth < 0)
            result = std::max(result, tableWidth * -cell->BestWidth / 100);
    return result;
}

bool TDVTableRows::IsPercentColumn(int col) const
{
    for (int r = 0; r < Count(); ++r) {
        if (const TDVTableCellData *own = GetRow(r)->GetCell(col)) {
            if (own->ColSpan == 1 && own->BestWidth < 0)
                return true;
            continue;
        }
        int cellRow = 0;
        int cellCol = 0;
        const TDVTableCellData *covering = GetCoveringCell(r, col, cellRow, cellCol);
        if (covering->BestWidth < 0 && cellCol + covering->ColSpan - 1 == col)
            return true;
    }
    return false;
}

bool TDVTableRows::HasEmptyColumn() const
{
    const int colCount = GetColCount();
    std::vector<bool> holdsCell(static_cast<size_t>(colCount), false);
    ForEachTableCell(*this, [&](const TDVTableCellData &, int, int c) {
        if (c < colCount)
            holdsCell[static_cast<size_t>(c)] = true;
    });
    return std::find(holdsCell.begin(), holdsCell.end(), false) != holdsCell.end();
}

} // namespace dv
