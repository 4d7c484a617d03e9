/*
 * Draws the borders of a table and its cells, both on screen and in print. DrawBorder is the entry
 * point: it drops borders outside the clip rectangle, lets OnDrawBorder take over, has
 * DrawHiddenLines dot the invisible sides, then passes the border to DrawFlatBorder or
 * Draw3DBorder according to its style. Those two lay down nested one-pixel lines, or hand over to
 * DrawBorderSides for wide lines when halftone borders are printed. They work on their own copy of
 * the border because they move its edges. The canvas pen and brush are shared by all steps, so
 * each step sets what it needs and puts the pen back to solid.
 */
#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_paint.h"

namespace dv {

using bv::platform::TPenStyle;

namespace {

// The order is relied on: sides two apart are opposite each other, which NeighbourCoversSide uses
// to find the neighbour's facing side.
enum Side { LeftSide, TopSide, RightSide, BottomSide };

bool Shows(const TDVBooleanRect &visible, int side)
{
    switch (side) {
    case LeftSide:
        return visible.Left;
    case TopSide:
        return visible.Top;
    case RightSide:
        return visible.Right;
    default:
        return visible.Bottom;
    }
}

} // namespace

void TDVTablePainter::DrawBorder(const TDVTableBorder &border)
{
    // Comparisons are strict, so a border that only touches the clip edge is still drawn. A border
    // dropped here does not raise OnDrawBorder either.
    if (border.Right < FClip.Left || border.Left > FClip.Right || border.Bottom < FClip.Top ||
        border.Top > FClip.Bottom)
        return;
    TDVTableItemInfo &t = FTable;
    if (t.OnDrawBorder) {
        bool doDefault = true;
        // The handler gets the width before ScaleVert and the colours before conversion for the
        // colour mode. border.Visible is dereferenced here and in the drawing methods, so callers
        // must set it; its default is nullptr.
        t.OnDrawBorder(t, FCanvas, border.Left, border.Top, border.Right, border.Bottom, border.Width,
                       border.LightColor, border.Color, border.BackgroundColor, border.Style, FPrinting,
                       *border.Visible, border.Row, border.Col, doDefault);
        if (!doDefault)
            return;
    }
    DrawHiddenLines(border);
    if (border.Width != 0) {
        // FillCell leaves the brush solid, and the border is painted after the cell's content.
        // With a solid brush the Rectangle call in DrawFlatBorder would cover that content.
        FCanvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
        if (border.Style == dvtbColor)
            DrawFlatBorder(border);
        else
            Draw3DBorder(border);
    }
    FCanvas.Pen().Style = TPenStyle::psSolid;
}

void TDVTablePainter::DrawHiddenLines(const TDVTableBorder &border)
{
    const TPenStyle style = FEditable ? DVTableEditGridLineStyle : DVTableViewGridLineStyle;
    if ((FTable.Options & dvtoHideGridLines) != 0 || FPrinting || style == TPenStyle::psClear)
        return;
    if (border.Width != 0 && border.Visible->IsAllEqualTo(true))
        return;
    FCanvas.Pen().Width = 1;
    FCanvas.Pen().Style = style;
    FCanvas.Pen().Color = DVTableGridLineColor;
    FCanvas.Brush().Color = bv::clNone;
    FCanvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    // With no width there is no border whatever Visible says, so the whole rectangle is dotted and
    // neighbours are not consulted.
    if (border.Width == 0) {
        FCanvas.Rectangle(border.Left, border.Top, border.Right, border.Bottom);
    } else {
        for (int side : {TopSide, BottomSide, LeftSide, RightSide}) {
            // Dots are skipped where a neighbour's solid border shares the line, as they would be
            // drawn over it.
            if (Shows(*border.Visible, side) || NeighbourCoversSide(border, side))
                continue;
            switch (side) {
            case TopSide:
                Line(border.Left, border.Top, border.Right, border.Top);
                break;
            case BottomSide:
                Line(border.Left, border.Bottom, border.Right, border.Bottom);
                break;
            case LeftSide:
                Line(border.Left, border.Top, border.Left, border.Bottom);
                break;
            default:
                Line(border.Right, border.Top, border.Right, border.Bottom);
                break;
            }
        }
    }
    FCanvas.Pen().Style = TPenStyle::psSolid;
}

bool TDVTablePainter::NeighbourCoversSide(const TDVTableBorder &border, int side) const
{
    const TDVTableItemInfo &t = FTable;
    // The table's own border has no neighbour, so its hidden sides are dotted.
    if (border.Row < 0)
        return false;
    const TDVTableCellData *cell = t.GetCell(border.Row, border.Col);
    const bool vertical = side == TopSide || side == BottomSide;
    // The neighbour's slot next to this side; outside the grid the table's own border is the neighbour.
    int row = border.Row;
    int col = border.Col;
    switch (side) {
    case TopSide:
        row -= 1;
        break;
    case BottomSide:
        // Steps past all spanned rows: a cell in row 1 with RowSpan 2 looks at row 3. The column
        // stays the cell's first, so one neighbour decides for the whole side.
        row += cell->RowSpan;
        break;
    case LeftSide:
        col -= 1;
        break;
    default:
        col += cell->ColSpan;
        break;
    }
    if (row < 0 || col < 0 || row >= t.Rows->Count() || col >= t.Rows->GetColCount()) {
        const int spacing = vertical ? t.BorderVSpacing : t.BorderHSpacing;
        // Only negative spacing makes the cell's border overlap the table's. The same side is
        // tested here, since the cell's left border lies on the table's left border.
        return spacing < 0 && t.BorderWidth > 0 && Shows(t.VisibleBorders, side);
    }
    const int spacing = vertical ? t.CellVSpacing : t.CellHSpacing;
    int cellRow = 0;
    int cellCol = 0;
    // The slot may belong to a merged cell, whose visible sides are then the ones that count.
    const TDVTableCellData *neighbour = t.Rows->GetCoveringCell(row, col, cellRow, cellCol);
    // Left (0) gives right (2), and bottom (3) gives (3 + 2) % 4 = 1, top.
    const int opposite = (side + 2) % 4;
    return spacing < 0 && Shows(neighbour->VisibleBorders, opposite);
}

void TDVTablePainter::Draw3DBorder(TDVTableBorder border)
{
    // Right and Bottom become the last pixels drawn. With Left 10, Right 20 and width 2, the top
    // lines cover pixels 10 to 19, then 11 to 18; the + 1 in the calls offsets the excluded end
    // point.
    border.Right -= 1;
    border.Bottom -= 1;
    const int width = FTable.ScaleVert(border.Width);
    // On a background that already has the highlight colour the lit sides would vanish, so the
    // button face colour replaces it. Comparing RGB values also matches a system colour with an
    // equal plain one.
    const bool onHighlight =
        bv::platform::ColorToRGB(border.BackgroundColor) == bv::platform::ColorToRGB(bv::clBtnHighlight);
    const bv::TColor highlight = onHighlight ? bv::clBtnFace : bv::clBtnHighlight;
    bv::TColor topLeft = bv::clBtnShadow;
    bv::TColor bottomRight = bv::clBtnShadow;
    switch (border.Style) {
    case dvtbRaised:
        topLeft = highlight;
        break;
    case dvtbLowered:
        bottomRight = highlight;
        break;
    case dvtbRaisedColor:
        topLeft = border.LightColor;
        bottomRight = border.Color;
        break;
    default:
        topLeft = border.Color;
        bottomRight = border.LightColor;
        break;
    }
    topLeft = ColorForColorMode(topLeft, FColorMode);
    bottomRight = ColorForColorMode(bottomRight, FColorMode);
    if (HalftoneBorders()) {
        DrawBorderSides(border, WidenForPrinter(border, width), topLeft, bottomRight);
        return;
    }
    FCanvas.Pen().Width = 1;
    FCanvas.Pen().Style = TPenStyle::psSolid;
    const TDVBooleanRect &visible = *border.Visible;
    for (int i = 0; i < width; ++i) {
        FCanvas.Pen().Color = topLeft;
        if (visible.Top)
            Line(border.Left + i, border.Top + i, border.Right - i + 1, border.Top + i);
        if (visible.Left)
            Line(border.Left + i, border.Top + i, border.Left + i, border.Bottom - i + 1);
        // Drawn after the top and left lines, so the bottom-right colour wins the pixels shared at
        // the top-right and bottom-left corners.
        FCanvas.Pen().Color = bottomRight;
        if (visible.Bottom)
            Line(border.Left + i, border.Bottom - i, border.Right - i + 1, border.Bottom - i);
        if (visible.Right)
            Line(border.Right - i, border.Top + i, border.Right - i, border.Bottom - i + 1);
    }
}

void TDVTablePainter::DrawFlatBorder(TDVTableBorder border)
{
    if (border.Color == bv::clNone)
        return;
    const bv::TColor color = ColorForColorMode(border.Color, FColorMode);
    FCanvas.Pen().Color = color;
    // Must precede any drawing, because it may also move border.Left and border.Top.
    const int width = WidenForPrinter(border, FTable.ScaleVert(border.Width));
    const TDVBooleanRect &visible = *border.Visible;
    if (visible.IsAllEqualTo(true)) {
        FCanvas.Pen().Width = width;
        // The inside-frame style keeps a wide pen within the rectangle instead of centred on its
        // edge.
        FCanvas.Pen().Style = TPenStyle::psInsideFrame;
        FCanvas.Rectangle(border.Left, border.Top, border.Right, border.Bottom);
        FCanvas.Pen().Width = 1;
        FCanvas.Pen().Style = TPenStyle::psSolid;
        return;
    }
    border.Right -= 1;
    border.Bottom -= 1;
    if (HalftoneBorders()) {
        DrawBorderSides(border, width, color, color);
        return;
    }
    FCanvas.Pen().Width = 1;
    FCanvas.Pen().Style = TPenStyle::psSolid;
    const bool overlapping = (FTable.Options & dvtoOverlappingCorners) != 0;
    for (int i = 0; i < width; ++i) {
        // Overlapping corners: every line runs along the whole outer side; otherwise nested frames.
        const int inset = overlapping ? i : 0;
        // The left line is at Left + i either way; only its length differs. For Top 10, Bottom 19
        // and i = 1 it covers 10 to 19 with overlapping corners, 11 to 18 without.
        const int l = border.Left + (overlapping ? 0 : i);
        const int t = border.Top + (overlapping ? 0 : i);
        const int r = border.Right - (overlapping ? 0 : i);
        const int b = border.Bottom - (overlapping ? 0 : i);
        if (visible.Left)
            Line(l + inset, t, l + inset, b + 1);
        if (visible.Right)
            Line(r - inset, t, r - inset, b + 1);
        if (visible.Top)
            Line(l, t + inset, r + 1, t + inset);
        if (visible.Bottom)
            Line(l, b - inset, r + 1, b - inset);
    }
}

bool TDVTablePainter::HalftoneBorders() const
{
    return FPrinting && (FTable.PrintOptions & dvtoHalftoneBorders) != 0;
}

// Changes the caller's border, so the caller has to draw with the changed rectangle. Right and
// Bottom stay, so on those sides the extra pixel goes inwards. At 600 ppi against a 96 ppi screen,
// width 3 at Left 10 becomes width 4 at Left 9.
int TDVTablePainter::WidenForPrinter(TDVTableBorder &border, int width) const
{
    const TDVDeviceResolution *res = FTable.Resolution;
    if (!FPrinting || res == nullptr || res->DevicePpiY <= res->ScreenPpiY)
        return width;
    // A device finer than the screen gets one pixel more, outwards, so thin borders do not fade.
    --border.Left;
    --border.Top;
    return width + 1;
}

void TDVTablePainter::DrawBorderSides(TDVTableBorder border, int width, bv::TColor topLeft, bv::TColor bottomRight)
{
    FCanvas.Pen().Width = width;
    FCanvas.Pen().Style = TPenStyle::psInsideFrame;
    // A wide line is centred on its path, so the path moves in by half the width to stay inside
    // the rectangle: width 4 with Right 99 runs at 97.
    const int shrink = width / 2;
    border.Left += shrink;
    border.Top += shrink;
    border.Right -= shrink;
    border.Bottom -= shrink;
    const TDVBooleanRect &visible = *border.Visible;
    FCanvas.Pen().Color = topLeft;
    if (visible.Top)
        Line(border.Left, border.Top, border.Right, border.Top);
    if (visible.Left)
        Line(border.Left, border.Top, border.Left, border.Bottom);
    FCanvas.Pen().Color = bottomRight;
    if (visible.Bottom)
        Line(border.Left, border.Bottom, border.Right, border.Bottom);
    if (visible.Right)
        Line(border.Right, border.Top, border.Right, border.Bottom);
    FCanvas.Pen().Width = 1;
    FCanvas.Pen().Style = TPenStyle::psSolid;
}

} // namespace dv
