#pragma once

#include "base/color.h"
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/view/table/table_item_info.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace dv {

// An item taken out of a row buffer with its text, to be placed after the table.
struct TDVDetachedItem
{
    QByteArray Text;
    std::unique_ptr<TCustomDVItemInfo> Item;
};

// The widths (twips) of a number of visible border sides.
struct TDVBorderSum
{
    int64_t Total = 0;
    int32_t Count = 0;

    void Add(int32_t width)
    {
        Total += width;
        ++Count;
    }
};

// The cell border sides on the outer edge of a table being built: the first row's tops, the lefts of cells
// that start at the first boundary, the rights of cells that end at the last one, and the bottoms of the row
// read last. A table whose rows give no border of their own is framed by these sides.
struct TDVCellEdgeBorders
{
    TDVBorderSum Outer; // left, top and right edges
    TDVBorderSum LastRowBottoms;
    int LastRow = -1;
    // The edges some cell has a line on; Bottom for the row read last.
    TDVBooleanRect Sides{false};
    // The colour of the first outer side with a line.
    bv::TColor Color = bv::clNone;
};

// A table being built by the RTF import: its grid so far, the row buffer that collects the content of the
// row being read, and what the rows read so far add up to (lengths in twips unless said; the sums are 64-bit
// because every row of an untrusted file may give any 32-bit length).
struct TTableInfo
{
    // The table for document and a 1 x 1 row buffer for the same document.
    explicit TTableInfo(TCustomDVData *document);

    // The document the table started in, which receives it: the target, a header or footer document, or a
    // cell of the row buffer of the table around it.
    TCustomDVData *Parent;

    // Column boundaries, ascending: the first row's \trleft and its \cellx, then new ones of later rows.
    TDVIntegerList Bounds;
    std::unique_ptr<TDVTableItemInfo> Table;
    // Row 0 holds the content of the row being read, one cell per RTF cell.
    std::unique_ptr<TDVTableItemInfo> RowBuffer;
    // The enclosing table's row and cell index, restored when this table ends.
    int SavedRowIndex = -1;
    int SavedCellIndex = -1;

    int64_t InnerVSpacing = 0;
    int64_t FirstTopSpacing = 0;
    int64_t LastBottomSpacing = 0;
    int64_t HSpacing = 0;
    int64_t PaddingTotal = 0;
    int32_t PaddingCount = 0;
    // Twips; below 0 fiftieths of a percent (negative); pixels when the library's own keywords were read.
    int32_t TableWidth = 0;
    int64_t TableBorderTotal = 0;
    int32_t TableBorderCount = 0;
    int64_t CellBorderTotal = 0;
    int32_t CellBorderCount = 0;
    TDVCellEdgeBorders CellEdges;
    int32_t CellCount = 0;

    // Spacing above 0 given in twips was seen.
    bool HasHSpacing = false;
    bool HasVSpacing = false;
    // A cell with an explicit width was seen.
    bool HasCellWidths = false;
    // No cell had two different real border colours.
    bool UniformCellBorderColors = true;
    // The library's own width and height keywords were read.
    bool HasOwnKeywords = false;
    // Nothing was added to the row buffer since the last row end.
    bool RowBufferClean = true;
    // The text of rows without cell definitions, which the grid cannot hold; it follows the table.
    std::vector<TDVDetachedItem> Orphans;
};

// The styles of the empty text items the import puts into empty or reset cells.
struct TDVImportedCellStyles
{
    int TextStyle = 0;
    int ParaStyle = 0;
};

} // namespace dv
