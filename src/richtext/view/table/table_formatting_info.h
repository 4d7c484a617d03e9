#pragma once

#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/base/dv_list.h"

#include <cstdint>
#include <memory>

namespace dv {

class TCustomDVFormattedData;

// The result of a table layout: column widths and starts, row heights and starts, the table's size, and
// for printing one printable copy of each cell.
class TDVTableItemFormattingInfo
{
public:
    // withPrintCells: the layout of a printed table, with a list of printable cells.
    explicit TDVTableItemFormattingInfo(bool withPrintCells);

    // Content width of each column (the cell box without the two paddings).
    TDVIntegerList ColWidths;
    // Content height of each row.
    TDVIntegerList RowHeights;
    // Left edge of each column's cell box (padding included, border excluded), relative to the table.
    TDVIntegerList ColStarts;
    // Top edge of each row's cell box, relative to the table.
    TDVIntegerList RowStarts;
    // 0: not laid out; the next layout runs in any case.
    int32_t Width = 0;
    int32_t Height = 0;
    // Printing only: the printable copy of each slot's cell in row-major order, nullptr where a slot is
    // covered; nullptr for the screen layout.
    std::unique_ptr<TDVList<TCustomDVFormattedData>> PrintCells;

    // Empties the four lists and releases their storage.
    void Clear();
    // Empties the four lists, keeping their storage (the start of every layout).
    void ClearKeepCapacity();
};

} // namespace dv
