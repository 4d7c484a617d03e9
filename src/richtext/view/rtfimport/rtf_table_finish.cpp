#include "richtext/view/rtfimport/rtf_table_finish.h"

#include "base/delphi_math.h"
#include "richtext/view/rtfimport/rtf_table_cells.h"
#include "richtext/view/table/table_cell_data.h"

namespace dv {

namespace {

// A border width in pixels from the average of the widths in twips; a border wider than 4 twips keeps at
// least one pixel.
int32_t AverageBorderWidth(int64_t total, int32_t count, double x)
{
    const double average = static_cast<double>(total) / count;
    const int32_t width = bv::Round(x * average);
    return width == 0 && bv::Round(average) > 4 ? 1 : width;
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
            if (!info.HasOwnKeywords && 2 * padding < cell->BestWidth)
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
            table.CellVSpacing = bv::Round(x * static_cast<double>(info.InnerVSpacing) / (rowCount - 1));
        table.BorderVSpacing = bv::Round(x * static_cast<double>(info.FirstTopSpacing + info.LastBottomSpacing));
    } else {
        table.CellVSpacing = -1;
        table.BorderVSpacing = -1;
    }
    if (info.HasHSpacing && rowCount > 0)
        table.CellHSpacing = bv::Round(x * static_cast<double>(info.HSpacing) / rowCount);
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
    if (info.UniformCellBorderColors)
        table.CellBorderStyle = dvtbColor;
    if (table.BorderColor == table.BorderLightColor)
        table.BorderStyle = dvtbColor;
    table.CellPadding =
        info.PaddingCount == 0 ? 0 : bv::Round(static_cast<double>(info.PaddingTotal) * x / info.PaddingCount);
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
