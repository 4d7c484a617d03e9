/*
 * Draws a laid-out table on a canvas, either from the first visible row down or as the run of rows
 * one printed part holds. Paint and PaintPrinted set the origin, the frame and the range of rows,
 * then share PaintTable, which draws the background, the rules, the border and last the cells.
 * Vertical positions of rows come from RowTop, which corrects the layout for rows left out after a
 * repeated heading and for rows printed in pieces. The cells are painted only while the layout has
 * as many rows and columns as the grid.
 */
#include "richtext/view/table/table_paint.h"

#include "platform/canvas.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_page_split.h"

#include <algorithm>
#include <climits>

namespace dv {

using bv::platform::TRect;

namespace {

// The formatted document that holds the table; nullptr when it is not a formatted one.
TCustomDVFormattedData *FormattedOwner(const TDVTableItemInfo &table)
{
    return dynamic_cast<TCustomDVFormattedData *>(table.Rows->MainDVData);
}

} // namespace

// Half the int range stands for "no limit", so that the offsets and one-pixel margins later added
// to or taken from the clip do not overflow.
TRect TablePaintClip(const bv::platform::Canvas &canvas)
{
    // Without a clip rectangle the canvas's own bounds limit the painting.
    return canvas.ClipRect().value_or(TRect{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2});
}

void TDVTableItemInfo::PaintFullWidth(int left, int, int top, bv::platform::Canvas &canvas, int state, const TDVStyle *,
                                      TCustomDVData *)
{
    PaintTo(left, top, canvas, state, TablePaintClip(canvas), dvcmColor);
}

void TDVTableItemInfo::PaintTo(int left, int top, bv::platform::Canvas &canvas, int state, const TRect &clip,
                               TDVColorMode colorMode)
{
    TDVTablePainter(*this, FormattingInfo, canvas, state, clip, colorMode).Paint(left, top);
}

// Content 40 high in a cell 100 high moves down by 30 for the middle and by 60 for the bottom.
// Page splitting takes the same shift to find where the lines of a printed cell lie.
int TDVTableItemInfo::VAlignShift(int contentHeight, int cellHeight, TDVCellVAlign align)
{
    switch (align) {
    case dvcMiddle:
        return (cellHeight - contentHeight) / 2;
    case dvcBottom:
        return cellHeight - contentHeight;
    default:
        return 0;
    }
}

void TDVTableItemInfo::PaintEditorBackground(bv::platform::Canvas &canvas, const TDVTableCellData &cell,
                                             const TRect &rect)
{
    const bv::TColor color = Color != bv::clNone ? Color : ParagraphColor();
    if (Background != nullptr) {
        // Here the canvas begins at the corner of the cell's editor, so the table's origin lies at
        // the negative of the cell's place, alignment shift included. The background is laid out
        // over the whole table's size and so lines up with the part around the editor.
        Background->Draw(canvas, rect, 0, 0, -cell.Left, -(cell.Top + cell.GetVAlignShift()), FormattingInfo.Width,
                         FormattingInfo.Height, color, false);
    } else if (color != bv::clNone) {
        canvas.Brush().Color = color;
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.FillRect({0, 0, rect.Width(), rect.Height()});
    }
}

TDVTablePainter::TDVTablePainter(TDVTableItemInfo &table, const TDVTableItemFormattingInfo &info,
                                 bv::platform::Canvas &canvas, int state, const TRect &clip, TDVColorMode colorMode)
    : FTable(table), FInfo(info), FCanvas(canvas), FState(state), FClip(clip), FColorMode(colorMode),
      FPrinting((state & dvtdsPrinting) != 0)
{
    // A table outside a formatted document leaves here with the selection colour, the editable
    // flag and the palette at their initial values.
    TCustomDVFormattedData *owner = FormattedOwner(table);
    if (owner == nullptr)
        return;
    // The root control, or a cell editor open inside it, holding the focus gives the active colour.
    auto *root = dynamic_cast<TCustomDVFormattedData *>(owner->GetAbsoluteRootData());
    const TDVStyle *style = owner->GetStyle();
    if (style != nullptr)
        FSelColor = root != nullptr && root->IsControlFocused() ? style->SelColor : style->InactiveSelColor;
    // Dotted lines stand for invisible borders only where they can be edited: not in a read-only editor.
    const auto *rootEditor = dynamic_cast<const TCustomDocViewEdit *>(root != nullptr ? root->GetParentControl()
                                                                                      : owner->GetParentControl());
    FEditable = (table.State & dvtsInEditor) != 0 && (owner->GetDocumentFlags() & dvflEditor) != 0 &&
                (rootEditor == nullptr || !rootEditor->GetReadOnly());
    FLogPalette = owner->GetLogPalette();
}

// Needs ascending starts. The search gives the first start at or after pos, and the entry before
// it may still reach across pos, so the result steps back by one: starts 0, 20, 50 with pos 30
// find index 2 and return 1. A pos above every start gives 0.
int TDVTablePainter::FirstVisible(const TDVIntegerList &starts, int pos)
{
    if (starts.Count() < 2)
        return 0;
    const auto &values = starts.Values();
    const auto after = std::lower_bound(values.begin(), values.end(), pos);
    return std::max(static_cast<int>(after - values.begin()) - 1, 0);
}

// The painter indexes the layout's starts by grid row and column, so equal counts are the
// precondition for painting any cell.
bool TDVTablePainter::LayoutMatchesGrid() const
{
    return !FTable.Rows->IsEmpty() && FInfo.RowStarts.Count() == FTable.Rows->Count() &&
           FInfo.ColStarts.Count() == FTable.Rows->GetColCount();
}

const TDVRowPiece *TDVTablePainter::PieceOf(int r) const
{
    return FPrintRows.Part != nullptr ? FPrintRows.Part->PieceOf(r) : nullptr;
}

// Body rows move up by FShift to close the gap after the repeated heading: with starts 0, 20, 40,
// 60, one heading row and row 3 first, FShift is 40 and row 3 lands at 20. Pieces above the row
// then move it by their shifts. Every row of a band also moves up by the band's Top, so the joined
// rows keep their layout among themselves and begin above what the band shows.
int TDVTablePainter::RowTop(int r) const
{
    if (FPrintRows.Part == nullptr)
        return FInfo.RowStarts[r] + FTop - (r >= FHeadingRows ? FShift : 0);
    const TDVRowPiece *piece = PieceOf(r);
    return FInfo.RowStarts[r] + FTop - (r >= FHeadingRows ? FShift : 0) + FPrintRows.Part->ShiftAbove(r, false) -
           (piece != nullptr && piece->IsBand() ? piece->Top : 0);
}

// Adding Top back undoes the move RowTop made for the band, which gives the place on the page
// where the visible stretch begins.
std::pair<int, int> TDVTablePainter::BandPlace(const TDVRowPiece &band) const
{
    const int top = RowTop(band.Row) + band.Top;
    return {top, top + band.Height};
}

void TDVTablePainter::Paint(int left, int top)
{
    FLeft = left;
    FTop = top;
    FTableRect = {left, top, left + FInfo.Width, top + FInfo.Height};
    // The clip's top is turned into a layout position before the search. Taking off the border
    // width as well makes the search begin slightly higher.
    if (LayoutMatchesGrid())
        FFirstRow = FirstVisible(FInfo.RowStarts, FClip.Top - top - FTable.ScaleVert(FTable.BorderWidth));
    FLastRow = FInfo.RowStarts.Count() - 1;
    PaintTable();
}

void TDVTablePainter::PaintPrinted(int left, int top, const TDVTablePrintRows &rows)
{
    FLeft = left;
    FTop = top;
    FPrintRows = rows;
    FTableRect = {left, top, left + FInfo.Width, top + FInfo.Height};
    const int rowCount = FInfo.RowStarts.Count();
    if (LayoutMatchesGrid() && rows.First >= 0 && rows.First < rowCount && rows.Count > 0) {
        FFirstRow = rows.First;
        FLastRow = std::min(rows.First + rows.Count, rowCount) - 1;
        // The heading never overlaps the run: a part that starts at row 0 gets no separate heading
        // rows, because the run prints them itself.
        FHeadingRows = rows.Heading ? std::min(FTable.HeadingRowCount, FFirstRow) : 0;
        FShift = FInfo.RowStarts[FFirstRow] - FInfo.RowStarts[FHeadingRows];
        // Counts the piece ending at the last row too, since its height also changes the frame. A
        // row 100 high printed as a piece 60 high has a shift of -40, which makes the frame 40
        // shorter. For whole rows 20 high, four in all, a heading and row 2 alone drop 20 above
        // and 20 below the run.
        const int pieces = rows.Part != nullptr ? rows.Part->ShiftAbove(FLastRow, true) : 0;
        auto bottom = [this](int r) { return FInfo.RowStarts[r] + FInfo.RowHeights[r]; };
        // The frame keeps its top and bottom; the rows not printed are left out between them.
        FTableRect.Bottom -= FShift + bottom(rowCount - 1) - bottom(FLastRow) - pieces;
    }
    PaintTable();
}

void TDVTablePainter::PaintTable()
{
    TDVTableItemInfo &t = FTable;
    t.OriginX = FLeft;
    t.OriginY = FTop;
    PaintBackground();
    FCanvas.Pen().Width = 1;
    FCanvas.Pen().Style = bv::platform::TPenStyle::psSolid;
    PaintVerticalRules();
    PaintHorizontalRules();

    TDVTableBorder border;
    border.Left = FTableRect.Left;
    border.Top = FTableRect.Top;
    border.Right = FTableRect.Right;
    border.Bottom = FTableRect.Bottom;
    border.Visible = &t.VisibleBorders;
    border.Style = t.BorderStyle;
    TCustomDVFormattedData *owner = FormattedOwner(t);
    border.BackgroundColor = owner != nullptr ? owner->GetColor() : bv::clNone;
    border.Color = t.BorderColor;
    border.LightColor = t.BorderLightColor;
    border.Width = t.BorderWidth;
    DrawBorder(border);

    if (!LayoutMatchesGrid())
        return;
    // Cells reaching into the first painted row from rows above it.
    const TDVTableRow &firstRow = *t.Rows->GetRow(FFirstRow);
    // An empty slot belongs to a cell that begins further left or higher up. Jumping to that
    // cell's first column paints it once, however many columns it covers: one over columns 2 to 4
    // is found at 4, and the loop goes on at 1. Cells beginning in this row are left to PaintRow.
    for (int c = firstRow.Count() - 1; c >= 0; --c) {
        if (firstRow.GetCell(c) != nullptr)
            continue;
        int cellRow = 0;
        int cellCol = 0;
        TDVTableCellData *cell = t.Rows->GetCoveringCell(FFirstRow, c, cellRow, cellCol);
        if (cellRow < FFirstRow)
            PaintCell(*cell, cellRow, cellCol);
        c = cellCol;
    }
    // Rows are painted downwards, so the first one starting below the clip ends both loops.
    bool more = true;
    for (int r = 0; more && r < FHeadingRows; ++r)
        more = PaintRow(r);
    for (int r = FFirstRow; more && r <= FLastRow; ++r)
        more = PaintRow(r);
    FCanvas.Pen().Width = 1;
}

// Returns false when the row, with the border above its cells, begins at or below the clip's
// bottom, which tells PaintTable to stop.
bool TDVTablePainter::PaintRow(int r)
{
    const int cellBorder = FTable.ScaleVert(FTable.CellBorderWidth);
    if (RowTop(r) - cellBorder >= FClip.Bottom)
        return false;
    const TDVTableRow &row = *FTable.Rows->GetRow(r);
    for (int c = 0; c < row.Count(); ++c) {
        if (FInfo.ColStarts[c] + FLeft - cellBorder >= FClip.Right)
            break;
        TDVTableCellData *cell = row.GetCell(c);
        // On paper a cell whose content lies above the clip rectangle draws nothing: a table printed in slices
        // puts no text beyond its slice.
        if (cell != nullptr && FPrinting &&
            RowTop(r) + CellBoxSize(*cell, r, c).second - FTable.ScaleVert(FTable.CellPadding) <= FClip.Top)
            continue;
        if (cell != nullptr)
            PaintCell(*cell, r, c);
    }
    return true;
}

void TDVTablePainter::PaintBackground()
{
    const TDVTableItemInfo &t = FTable;
    bv::TColor color = bv::clNone;
    // The white background option replaces a colour the table has; a table without one stays
    // unfilled on paper too.
    if (t.Color != bv::clNone)
        color = FPrinting && (t.PrintOptions & dvtoWhiteBackground) != 0 ? bv::clWhite
                                                                         : BackColorForColorMode(t.Color, FColorMode);
    const TRect area{std::max(FTableRect.Left, FClip.Left), std::max(FTableRect.Top, FClip.Top),
                     std::min(FTableRect.Right, FClip.Right), std::min(FTableRect.Bottom, FClip.Bottom)};
    if (area.IsEmpty())
        return;
    if (t.Background != nullptr) {
        if (PrintsScaled()) {
            // The table's rectangle is given relative to the painted area's corner: a table at 40
            // whose area begins at 100 has its top at -60. The background is thus placed by the
            // whole table, not by the part inside the clip.
            const TRect table{FTableRect.Left - area.Left, FTableRect.Top - area.Top, FTableRect.Right - area.Left,
                              FTableRect.Bottom - area.Top};
            DrawPrintedBackground(*t.Background, area, table, color);
        } else {
            t.Background->Draw(FCanvas, area, 0, 0, FTableRect.Left, FTableRect.Top, FInfo.Width, FInfo.Height, color,
                               true);
        }
    } else if (color != bv::clNone) {
        FCanvas.Brush().Color = color;
        FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        FCanvas.FillRect(area);
    }
}

bool TDVTablePainter::PrintsScaled() const
{
    return FPrinting && FTable.Resolution != nullptr;
}

// Call only when PrintsScaled holds, because the table's Resolution is dereferenced here.
void TDVTablePainter::DrawPrintedBackground(const TDVBackground &background, const TRect &area, const TRect &whole,
                                            bv::TColor color)
{
    background.DrawScaled(FCanvas, area, whole, *FTable.Resolution, color, (FState & dvtdsStretchDraw) != 0,
                          FLogPalette, nullptr, false);
}

void TDVTablePainter::Line(int x1, int y1, int x2, int y2)
{
    // Only vertical lines are cut to the clip, with one pixel to spare at each end, and they must
    // run downwards: with a clip from 0 to 100, a line from -5000 to 9000 is drawn from -1 to 101.
    // One wholly outside ends up with y1 >= y2 and is dropped.
    if (x1 == x2) {
        y1 = std::max(y1, FClip.Top - 1);
        y2 = std::min(y2, FClip.Bottom + 1);
        if (y1 >= y2)
            return;
    }
    FCanvas.MoveTo(x1, y1);
    FCanvas.LineTo(x2, y2);
}

} // namespace dv
