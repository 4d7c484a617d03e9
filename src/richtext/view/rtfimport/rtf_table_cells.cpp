#include "richtext/view/rtfimport/rtf_table_cells.h"

#include "base/delphi_math.h"
#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_import_border.h"
#include "richtext/view/table/nested_table_binding.h"
#include "richtext/view/table/table_cell_data.h"

#include <algorithm>

namespace dv {

namespace {

// The colour of the first of two sides that has a line; clNone when neither has.
bv::TColor FirstVisibleColor(const TDVRTFParaBorder &border, int side, int otherSide)
{
    for (int s : {side, otherSide})
        if (IsRTFBorderSideVisible(border, s))
            return border.FindSide(s)->Color;
    return bv::clNone;
}

TDVCellVAlign ImportedVAlign(uint8_t rtfAlign)
{
    switch (rtfAlign) {
    case 1:
        return dvcBottom;
    case 2:
        return dvcMiddle;
    default:
        return dvcTop;
    }
}

// The width of a cell that gives no width of its own: the distance of its boundaries.
TDVHTMLLength BoundsWidth(const TDVIntegerList &bounds, int firstBound, int lastBound, double x)
{
    if (firstBound < 0 || lastBound >= bounds.Count())
        return 0;
    return bv::Round((static_cast<double>(bounds[lastBound]) - bounds[firstBound]) * x);
}

} // namespace

bool IsRTFBorderSideVisible(const TDVRTFParaBorder &border, int side)
{
    const TDVRTFBorderSide *s = border.FindSide(side);
    return s != nullptr && s->BorderType != 0;
}

void GetRTFBorderColors(const TDVRTFParaBorder &border, bv::TColor &lightColor, bv::TColor &darkColor)
{
    lightColor = FirstVisibleColor(border, rtf_side_Left, rtf_side_Top);
    darkColor = FirstVisibleColor(border, rtf_side_Right, rtf_side_Bottom);
}

void ApplyRTFCellProperties(TTableInfo &info, TDVTableCellData &cell, const TDVRTFCellProperties &definition,
                            const TDVRTFRowProperties &row, int firstBound, int lastBound, double x)
{
    ++info.CellCount;
    // The reader's "automatic" colour is no background.
    cell.Color = definition.Color == bv::clWindowText ? bv::clNone : definition.Color;

    if (row.OwnKeywords)
        cell.BestHeight = definition.BestHeight;
    else if (row.Height > 0)
        // A negative \trrh is an exact height, which a cell cannot keep: it is ignored.
        cell.BestHeight = bv::Round(row.Height * x);

    const TDVRTFParaBorder &border = definition.Border;
    for (int side = rtf_side_Left; side <= rtf_side_Bottom; ++side)
        if (IsRTFBorderSideVisible(border, side)) {
            info.CellBorderTotal += border.FindSide(side)->DrawnWidth();
            ++info.CellBorderCount;
        }
    cell.VisibleBorders.Left = IsRTFBorderSideVisible(border, rtf_side_Left);
    cell.VisibleBorders.Top = IsRTFBorderSideVisible(border, rtf_side_Top);
    cell.VisibleBorders.Right = IsRTFBorderSideVisible(border, rtf_side_Right);
    cell.VisibleBorders.Bottom = IsRTFBorderSideVisible(border, rtf_side_Bottom);

    // The cell border is drawn lowered: the left and top sides in BorderColor.
    bv::TColor light = bv::clNone;
    bv::TColor dark = bv::clNone;
    GetRTFBorderColors(border, light, dark);
    cell.BorderColor = light;
    cell.BorderLightColor = dark;
    if (light != dark && light != bv::clNone && dark != bv::clNone)
        info.UniformCellBorderColors = false;

    if (row.OwnKeywords) {
        cell.BestWidth = definition.BestWidth;
    } else {
        info.HasCellWidths = info.HasCellWidths || definition.BestWidth != 0;
        if (!info.HasCellWidths)
            cell.BestWidth = BoundsWidth(info.Bounds, firstBound, lastBound, x);
        else if (definition.BestWidth <= 0)
            // Fiftieths of a percent (stored negative) become a negative percentage; 0 stays automatic.
            cell.BestWidth = definition.BestWidth / 50;
        else
            cell.BestWidth = bv::Round(definition.BestWidth * x);
    }
    cell.VAlign = ImportedVAlign(definition.VAlign);
}

void AddCellEdgeBorders(TTableInfo &info, const TDVRTFParaBorder &border, int row, int firstBound, int lastBound)
{
    TDVCellEdgeBorders &edges = info.CellEdges;
    if (row != edges.LastRow) {
        // The bottoms of the row before lie inside the table after all.
        edges.LastRow = row;
        edges.LastRowBottoms = TDVBorderSum();
        edges.Sides.Bottom = false;
    }
    const bool onEdge[] = {firstBound == 0, row == 0, lastBound == info.Bounds.Count() - 1, true};
    bool *const sideSeen[] = {&edges.Sides.Left, &edges.Sides.Top, &edges.Sides.Right, &edges.Sides.Bottom};
    for (int side = rtf_side_Left; side <= rtf_side_Bottom; ++side) {
        if (!onEdge[side] || !IsRTFBorderSideVisible(border, side))
            continue;
        const TDVRTFBorderSide &line = *border.FindSide(side);
        (side == rtf_side_Bottom ? edges.LastRowBottoms : edges.Outer).Add(line.DrawnWidth());
        *sideSeen[side] = true;
        if (edges.Color == bv::clNone)
            edges.Color = line.Color;
    }
}

void SetEmptyCellContent(TDVTableCellData &cell, const TDVImportedCellStyles &styles)
{
    cell.Clear();
    cell.AddTextItem(QByteArray(), styles.TextStyle, styles.ParaStyle);
}

void MergeImportedCells(TDVTableRows &rows, int row, int col, int rowCount, int colCount, bool recomputeBestWidth)
{
    rowCount = std::min(rowCount, rows.Count() - row);
    colCount = std::min(colCount, rows.GetColCount() - col);
    if (rowCount < 1 || colCount < 1 || (rowCount == 1 && colCount == 1))
        return;
    if (!rows.CanMergeCells(row, col, rowCount, colCount, true))
        return;
    rows.MergeCells(row, col, recomputeBestWidth, true, rowCount, colCount);
}

void MoveImportedContent(TDVTableCellData &cell, TCustomDVData &source)
{
    cell.MoveItemsFrom(&source);
    BindTablesToDocument(cell);
}

void ResetImportedCell(TDVTableItemInfo &table, int row, int col, const TDVImportedCellStyles &styles)
{
    TDVTableCellData *cell = table.GetCell(row, col);
    if (cell == nullptr)
        return;
    cell->VisibleBorders.SetAll(false);
    SetEmptyCellContent(*cell, styles);
}

} // namespace dv
