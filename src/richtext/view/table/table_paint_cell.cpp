#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_paint.h"

#include <optional>

namespace dv {

using bv::platform::TRect;

namespace {

// Narrows the canvas's clip rectangle to a box and restores the previous clip on every exit.
class ClipScope
{
public:
    ClipScope(bv::platform::Canvas &canvas, const TRect &box) : FCanvas(canvas), FSaved(canvas.ClipRect())
    {
        canvas.IntersectClipRect(box);
    }
    ~ClipScope() { FCanvas.SelectClipRect(FSaved); }
    ClipScope(const ClipScope &) = delete;
    ClipScope &operator=(const ClipScope &) = delete;

private:
    bv::platform::Canvas &FCanvas;
    std::optional<TRect> FSaved;
};

// Sets the cell's "selected as a whole" state for one paint when it was clear, and clears it again.
class SelectedScope
{
public:
    SelectedScope(TDVTableCellData &cell, bool select)
        : FCell(cell), FSet(select && (cell.State & dvstCompletelySelected) == 0)
    {
        if (FSet)
            cell.State |= dvstCompletelySelected;
    }
    ~SelectedScope()
    {
        if (FSet)
            FCell.State &= ~dvstCompletelySelected;
    }
    SelectedScope(const SelectedScope &) = delete;
    SelectedScope &operator=(const SelectedScope &) = delete;

private:
    TDVTableCellData &FCell;
    bool FSet;
};

} // namespace

void TDVTablePainter::PaintCell(TDVTableCellData &cell, int row, int col)
{
    const TDVTableItemInfo &t = FTable;
    const int x = FInfo.ColStarts[col] + FLeft;
    const int y = FInfo.RowStarts[row] + FTop;
    const TRect box{x, y, x + cell.Width, y + cell.Height};
    const bool wholeTable = (FState & dvtdsSelected) != 0;
    const SelectedScope selected(cell, wholeTable);
    FillCell(cell, box, wholeTable || (!FPrinting && t.IsCellSelected(row, col)));
    PaintCellContent(cell, box);

    const int cellBorder = t.ScaleVert(t.CellBorderWidth);
    TDVTableBorder border;
    border.Left = box.Left - cellBorder;
    border.Top = box.Top - cellBorder;
    border.Right = box.Right + cellBorder;
    border.Bottom = box.Bottom + cellBorder;
    border.Row = row;
    border.Col = col;
    border.Visible = &cell.VisibleBorders;
    border.Style = t.CellBorderStyle;
    border.BackgroundColor = t.Color;
    border.Color = cell.BorderColor != bv::clNone ? cell.BorderColor : t.CellBorderColor;
    border.LightColor = cell.BorderLightColor != bv::clNone ? cell.BorderLightColor : t.CellBorderLightColor;
    border.Width = t.CellBorderWidth;
    DrawBorder(border);
}

void TDVTablePainter::FillCell(TDVTableCellData &cell, const TRect &box, bool selected)
{
    const TDVTableItemInfo &t = FTable;
    const bool selectionFill = selected && FSelColor != bv::clNone;
    bv::TColor fill = selectionFill ? FSelColor : cell.Color;
    // The picture shows only while the cell is not drawn in the selection colour.
    const TDVBackground *background = selectionFill ? nullptr : cell.Background.get();
    if (fill == bv::clNone && background == nullptr)
        return;
    if (FPrinting && (t.PrintOptions & dvtoWhiteBackground) != 0)
        fill = bv::clWhite;
    else if (fill != bv::clNone)
        fill = BackColorForColorMode(fill, FColorMode);
    TRect area = box;
    if ((t.Options & dvtoCellBelowBorders) != 0) {
        const int dx = t.ScaleHorz(t.CellBorderWidth);
        const int dy = t.ScaleVert(t.CellBorderWidth);
        area = {area.Left - dx, area.Top - dy, area.Right + dx, area.Bottom + dy};
    }
    if (background != nullptr) {
        background->Draw(FCanvas, area, 0, 0, area.Left, area.Top, area.Width(), area.Height(), fill, true);
    } else {
        FCanvas.Brush().Color = fill;
        FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        FCanvas.Pen().Color = fill;
        FCanvas.FillRect(area);
    }
    FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
}

void TDVTablePainter::PaintCellContent(TDVTableCellData &cell, const TRect &box)
{
    const bool clipped = (FTable.Options & (dvtoIgnoreContentWidth | dvtoIgnoreContentHeight)) != 0;
    std::optional<ClipScope> clip;
    if (clipped)
        clip.emplace(FCanvas, box);
    // The cell document places its items through its own offsets, which follow the table's origin.
    cell.PaintDocument(FCanvas, {0, 0, FClip.Right, FClip.Bottom});
}

} // namespace dv
