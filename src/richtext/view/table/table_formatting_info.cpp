/*
 * Sets up a table layout's result and empties its lists in two ways; neither way touches the
 * table's size or the list of printable cells.
 */
#include "richtext/view/table/table_formatting_info.h"

#include "richtext/view/format/formatted_data.h"

namespace dv {

TDVTableItemFormattingInfo::TDVTableItemFormattingInfo(bool withPrintCells)
{
    if (withPrintCells)
        PrintCells = std::make_unique<TDVList<TCustomDVFormattedData>>();
}

void TDVTableItemFormattingInfo::Clear()
{
    ColWidths = TDVIntegerList();
    RowHeights = TDVIntegerList();
    ColStarts = TDVIntegerList();
    RowStarts = TDVIntegerList();
}

void TDVTableItemFormattingInfo::ClearKeepCapacity()
{
    ColWidths.Clear();
    RowHeights.Clear();
    ColStarts.Clear();
    RowStarts.Clear();
}

} // namespace dv
