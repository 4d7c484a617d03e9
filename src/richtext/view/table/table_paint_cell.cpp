#include "platform/canvas.h"
#include "platform/canvas_hatch.h"
#include "richtext/model/draw/background.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_page_split.h"
#include "richtext/view/table/table_paint.h"
#include "richtext/view/table/table_print_cell.h"

#include <algorithm>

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

// Tells the table which cell it prints, and where, for one cell; forgets it on every exit.
class PrintingCellScope
{
public:
    PrintingCellScope(TDVTableItemInfo &table, TDVTableCellData &cell, const TRect &rect) : FTable(table)
    {
        table.PrintingCell = &cell;
        table.PrintingCellRect = rect;
    }
    ~PrintingCellScope() { FTable.PrintingCell = nullptr; }
    PrintingCellScope(const PrintingCellScope &) = delete;
    PrintingCellScope &operator=(const PrintingCellScope &) = delete;

private:
    TDVTableItemInfo &FTable;
};

} // namespace

void TDVTablePainter::PaintCell(TDVTableCellData &cell, int row, int col)
{
    const TDVTableItemInfo &t = FTable;
    const int x = FInfo.ColStarts[col] + FLeft;
    const int y = RowTop(row);
    const auto [width, height] = CellBoxSize(cell, row, col);
    TRect box{x, y, x + width, y + height};
    const int padding = FInfo.PrintCells != nullptr ? t.ScaleVert(t.CellPadding) : 0;
    TRect content{box.Left, box.Top + padding, box.Right, box.Bottom - padding};
    // A band of rows shows the part of the cell inside it, closed by the cell's border.
    if (const TDVRowPiece *piece = PieceOf(row); piece != nullptr && piece->IsBand()) {
        const auto [top, bottom] = BandPlace(*piece);
        box = {box.Left, std::max(box.Top, top), box.Right, std::min(box.Bottom, bottom)};
        if (box.Bottom <= box.Top)
            return;
        content = {content.Left, std::max(content.Top, top), content.Right, std::min(content.Bottom, bottom)};
    }
    const bool wholeTable = (FState & dvtdsSelected) != 0;
    const SelectedScope selected(cell, wholeTable);
    FillCell(cell, box, wholeTable || (!FPrinting && t.IsCellSelected(row, col)));
    PaintCellContent(cell, row, col, box, content);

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

bool TDVTablePainter::IsUnderOverflowingEditor(const TDVTableCellData &cell) const
{
    const TDVTableInplaceEdit *editor = FTable.GetInplaceEdit();
    return !FPrinting && editor != nullptr && editor->Cell == &cell && editor->Overflow;
}

void TDVTablePainter::FillCell(TDVTableCellData &cell, const TRect &box, bool selected)
{
    const TDVTableItemInfo &t = FTable;
    const bool selectionFill = selected && FSelColor != bv::clNone;
    bv::TColor fill = selectionFill ? FSelColor : cell.Color;
    // Where the editor of a cell taller than it ends, the rest of the cell is hatched, on the window colour
    // when the cell has none.
    const bool hatched = IsUnderOverflowingEditor(cell);
    if (hatched && fill == bv::clNone)
        fill = bv::clWindow;
    // The picture shows only while the cell is not drawn in the selection colour, nor hatched.
    const TDVBackground *background = selectionFill || hatched ? nullptr : cell.Background();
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
    if (background != nullptr && PrintsScaled()) {
        DrawPrintedBackground(*background, area, {0, 0, area.Width(), area.Height()}, fill);
    } else if (background != nullptr) {
        background->Draw(FCanvas, area, 0, 0, area.Left, area.Top, area.Width(), area.Height(), fill, true);
    } else if (hatched) {
        FCanvas.Pen().Color = fill;
        bv::platform::FillFDiagonalHatch(FCanvas, area, t.CellBorderColor, fill, {box.Left, box.Top});
    } else {
        FCanvas.Brush().Color = fill;
        FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        FCanvas.Pen().Color = fill;
        FCanvas.FillRect(area);
    }
    FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
}

std::pair<int, int> TDVTablePainter::CellBoxSize(const TDVTableCellData &cell, int row, int col) const
{
    const TDVTableItemInfo &t = FTable;
    if (FInfo.PrintCells == nullptr)
        return {cell.Width, cell.Height};
    std::pair<int, int> size;
    if (const TCellPtblDVData *copy = t.GetPrintCell(FInfo, row, col)) {
        size = {copy->RectWidth + t.ScaleHorz(2 * t.CellPadding), copy->RectHeight + t.ScaleVert(2 * t.CellPadding)};
    } else {
        // A cell that prints nothing: its columns and rows joined by the steps between cells.
        const int stepX = t.ScaleHorz(t.CellHSpacing + 2 * t.CellPadding + 2 * t.CellBorderWidth);
        const int stepY = t.ScaleVert(t.CellVSpacing + 2 * t.CellPadding + 2 * t.CellBorderWidth);
        size = {t.ScaleHorz(2 * t.CellPadding) - stepX, t.ScaleVert(2 * t.CellPadding) - stepY};
        for (int c = col; c < std::min(col + cell.ColSpan, FInfo.ColWidths.Count()); ++c)
            size.first += FInfo.ColWidths[c] + stepX;
        for (int r = row; r < std::min(row + cell.RowSpan, FInfo.RowHeights.Count()); ++r)
            size.second += FInfo.RowHeights[r] + stepY;
    }
    // The cells of a row printed in pieces are as high as the piece.
    if (const TDVRowPiece *piece = PieceOf(row); piece != nullptr && !piece->IsBand())
        size.second = piece->Height + t.ScaleVert(2 * t.CellPadding);
    return size;
}

void TDVTablePainter::PaintCellContent(TDVTableCellData &cell, int row, int col, const TRect &box, const TRect &content)
{
    const bool clipped = (FTable.Options & (dvtoIgnoreContentWidth | dvtoIgnoreContentHeight)) != 0;
    std::optional<ClipScope> clip;
    if (clipped)
        clip.emplace(FCanvas, box);
    if (FInfo.PrintCells != nullptr) {
        PrintCellContent(cell, row, col, box, content);
        return;
    }
    // The cell document places its items through its own offsets, which follow the table's origin.
    cell.PaintDocument(FCanvas, {0, 0, FClip.Right, FClip.Bottom});
}

void TDVTablePainter::PrintCellContent(TDVTableCellData &cell, int row, int col, const TRect &box, const TRect &content)
{
    TDVTableItemInfo &t = FTable;
    TCellPtblDVData *copy = t.GetPrintCell(FInfo, row, col);
    if (copy == nullptr)
        return;
    copy->X = FLeft;
    // Rows printed in pieces show the piece's lines of each cell: a row's from the top of the piece, a band's
    // where the rows' layout puts them.
    const TDVRowPiece *piece = PieceOf(row);
    const TDVCellLines *lines = piece != nullptr ? &piece->LinesOf(row, col) : nullptr;
    if (lines != nullptr && lines->End <= lines->First)
        return;
    copy->Y = RowTop(row) - FInfo.RowStarts[row] +
              (lines != nullptr && !piece->IsBand()
                   ? -lines->Top
                   : TDVTableItemInfo::VAlignShift(copy->DocumentHeight, copy->RectHeight, cell.GetRealVAlign()));
    // The cell's own background printing reads which cell is printed, and where, in screen pixels.
    TRect rect{box.Left - FTableRect.Left, box.Top - FTableRect.Top, box.Right - FTableRect.Left,
               box.Bottom - FTableRect.Top};
    if (t.Resolution != nullptr)
        ScaleRectToScreen(rect, *t.Resolution);
    const PrintingCellScope printing(t, cell, rect);
    if (lines == nullptr) {
        copy->DrawPage(1, FCanvas, FPrintRows.Preview, FPrintRows.Correction);
        return;
    }
    // A piece shows nothing of the lines before or after its own, nor of a line printed in slices past its slice.
    const int origin = copy->Y + copy->DY;
    const TRect shown{content.Left, std::max(content.Top, origin + lines->Top), content.Right,
                      std::min(content.Bottom, origin + lines->Bottom)};
    if (shown.IsEmpty())
        return;
    const ClipScope clip(FCanvas, shown);
    copy->DrawLines(lines->First, lines->End - 1, FCanvas, FPrintRows.Preview, FPrintRows.Correction);
}

} // namespace dv
