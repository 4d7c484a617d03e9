#include "richtext/view/rtfimport/rtf_table_finish.h"

#include "base/delphi_math.h"
#include "richtext/view/rtfimport/rtf_table_cells.h"
#include "richtext/view/table/table_cell_data.h"

#include <algorithm>

namespace dv {

namespace {

// A length in pixels from a sum of lengths in twips over count; lengths of a hostile file that come out
// negative count as none.
int32_t AveragePixels(int64_t total, int32_t count, double x)
{
    return std::max(0, bv::Round(x * static_cast<double>(total) / count));
}

// A border width in pixels from the average of the widths in twips; a border wider than 4 twips keeps at
// least one pixel.
int32_t AverageBorderWidth(int64_t total, int32_t count, double x)
{
    const int32_t width = AveragePixels(total, count, x);
    return width == 0 && bv::Round(static_cast<double>(total) / count) > 4 ? 1 : width;
}

// A table whose rows give no border of their own but whose cells have wider lines on its outer edge than
// inside (a frame drawn with cell borders) gets that frame as its own border; otherwise averaging every
// side into one cell border width would draw the frame as thin as the grid inside.
void FrameTableByItsCells(TTableInfo &info, double x)
{
    const TDVCellEdgeBorders &edges = info.CellEdges;
    const int64_t outerTotal = edges.Outer.Total + edges.LastRowBottoms.Total;
    const int32_t outerCount = edges.Outer.Count + edges.LastRowBottoms.Count;
    const int64_t innerTotal = info.CellBorderTotal - outerTotal;
    const int32_t innerCount = info.CellBorderCount - outerCount;
    if (info.TableBorderCount > 0 || info.HasOwnKeywords || outerCount == 0 || innerCount <= 0)
        return;
    const int32_t outerWidth = AverageBorderWidth(outerTotal, outerCount, x);
    const int32_t innerWidth = AverageBorderWidth(innerTotal, innerCount, x);
    if (outerWidth <= innerWidth)
        return;
    TDVTableItemInfo &table = *info.Table;
    table.BorderWidth = outerWidth;
    table.VisibleBorders = edges.Sides;
    if (edges.Color != bv::clNone) {
        table.BorderColor = edges.Color;
        table.BorderLightColor = edges.Color;
    }
    info.CellBorderTotal = innerTotal;
    info.CellBorderCount = innerCount;
}

void FinishCells(const TTableInfo &info, const TDVImportedCellStyles &styles, int32_t padding)
{
    const TDVTableRows &rows = *info.Table->Rows;
    for (int row = 0; row < rows.Count(); ++row)
        for (int col = 0; col < rows.GetRow(row)->Count(); ++col) {
            TDVTableCellData *cell = rows.GetCell(row, col);
            if (cell == nullptr)
                continue;
            // Widths taken from RTF include the padding on both sides; the library's own keep theirs.
            if (!info.HasOwnKeywords && 2 * int64_t{padding} < cell->BestWidth)
                cell->BestWidth -= 2 * padding;
            if (cell->GetItemCount() == 0)
                SetEmptyCellContent(*cell, styles);
        }
}

void FinishSpacing(const TTableInfo &info, double x)
{
    TDVTableItemInfo &table = *info.Table;
    const int rowCount = table.Rows->Count();
    if (info.HasVSpacing) {
        if (rowCount >= 2)
            table.CellVSpacing = AveragePixels(info.InnerVSpacing, rowCount - 1, x);
        table.BorderVSpacing = bv::Round(x * static_cast<double>(info.FirstTopSpacing + info.LastBottomSpacing));
    } else {
        table.CellVSpacing = -1;
        table.BorderVSpacing = -1;
    }
    if (info.HasHSpacing && rowCount > 0)
        table.CellHSpacing = AveragePixels(info.HSpacing, rowCount, x);
    else
        table.CellHSpacing = -1;
    table.BorderHSpacing = table.CellHSpacing;
}

void FinishWidth(const TTableInfo &info, bool widthFromBounds, double x)
{
    TDVTableItemInfo &table = *info.Table;
    const int32_t width = info.TableWidth;
    if (info.HasOwnKeywords) {
        table.BestWidth = width;
    } else if (width > 0) {
        // The table's width includes its border.
        const double border =
            info.TableBorderCount == 0 ? 0.0 : static_cast<double>(info.TableBorderTotal) / info.TableBorderCount;
        table.BestWidth = bv::Round(x * (width - border));
    } else if (width < 0) {
        table.BestWidth = width / 50;
    } else if (widthFromBounds && info.Bounds.Count() > 0) {
        const TDVIntegerList &bounds = info.Bounds;
        table.BestWidth = bv::Round(x * (static_cast<double>(bounds[bounds.Count() - 1]) - bounds[0]));
    }
}

} // namespace

void FinishImportedTable(TTableInfo &info, const TDVImportedCellStyles &styles, bool autoHideGridLines,
                         bool widthFromBounds, double x)
{
    TDVTableItemInfo &table = *info.Table;
    FrameTableByItsCells(info, x);
    if (info.UniformCellBorderColors)
        table.CellBorderStyle = dvtbColor;
    if (table.BorderColor == table.BorderLightColor)
        table.BorderStyle = dvtbColor;
    table.CellPadding = info.PaddingCount == 0 ? 0 : AveragePixels(info.PaddingTotal, info.PaddingCount, x);
    FinishCells(info, styles, table.CellPadding);
    FinishSpacing(info, x);
    FinishWidth(info, widthFromBounds, x);
    if (info.CellBorderCount > 0)
        table.CellBorderWidth = AverageBorderWidth(info.CellBorderTotal, info.CellBorderCount, x);
    if (info.TableBorderCount > 0)
        table.BorderWidth = AverageBorderWidth(info.TableBorderTotal, info.TableBorderCount, x);
    // Without spacing, cells whose borders are as wide as the table's stand for the table's border.
    if (!info.HasVSpacing && !info.HasHSpacing && table.BorderWidth == table.CellBorderWidth) {
        table.BorderWidth = 0;
        table.BorderHSpacing = 0;
        table.BorderVSpacing = 0;
    }
    if (autoHideGridLines)
        table.Options |= dvtoHideGridLines;
}

} // namespace dv
