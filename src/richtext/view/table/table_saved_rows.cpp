#include "richtext/model/items/store_sub_dv_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <algorithm>

namespace dv {

namespace {

// The row of a cell place of a table; fallback for no place or a place of another kind.
int RowOf(const TDVStoreSubDVData *place, int fallback)
{
    const auto *cell = dynamic_cast<const TDVTableStoreSubDVData *>(place);
    return cell != nullptr ? cell->Row : fallback;
}

} // namespace

std::vector<int> TDVTableItemInfo::SavedRows(const TDVNestedRange &part) const
{
    const int rowCount = Rows->Count();
    const int first = std::clamp(RowOf(part.Start, 0), 0, rowCount);
    const int last = std::clamp(RowOf(part.End, rowCount - 1), first - 1, rowCount - 1);
    std::vector<int> rows;
    if (first > 0 && HeadingRowsAreWhole())
        for (int r = 0; r < std::min(HeadingRowCount, first); ++r)
            rows.push_back(r);
    for (int r = first; r <= last; ++r)
        rows.push_back(r);
    return rows;
}

} // namespace dv
