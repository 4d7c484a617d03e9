#include "richtext/view/table/table_item_info.h"

#include "base/delphi_math.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_layout_cells.h"
#include "richtext/view/table/table_layout_columns.h"
#include "richtext/view/table/table_layout_rows.h"
#include "richtext/view/table/table_page_split.h"
#include "richtext/view/table/table_paper_widths.h"
#include "richtext/view/table/table_print_cell.h"
#include "richtext/view/table/table_resolution_scope.h"

#include <algorithm>

namespace dv {

int TDVTableItemInfo::GetHorzExtra() const
{
    const int colCount = Rows->GetColCount();
    return ScaleHorz((colCount - 1) * CellHSpacing + (BorderWidth + BorderHSpacing) * 2 +
                     colCount * CellBorderWidth * 2);
}

int TDVTableItemInfo::GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *canvas, TCustomDVData *) const
{
    // Measuring reads the scaling through Resolution, which belongs to the measurement only.
    const TDVTableResolutionScope scope(const_cast<TDVTableItemInfo &>(*this), res);
    if (Rows->IsEmpty())
        return ScaleHorz((BorderWidth + BorderHSpacing) * 2);
    const int colCount = Rows->GetColCount();
    const bool ignoreContent = (Options & dvtoIgnoreContentWidth) != 0;
    TDVIntegerList widths;
    int sum = 0;
    for (int c = 0; c < colCount; ++c) {
        int w = ignoreContent ? 0 : Rows->GetColMinWidth(c, res, canvas);
        if (BestWidth == 0)
            w = std::max(w, ScaleHorz(Rows->GetColPixelWidth(c)));
        widths.Add(w);
        sum += w;
    }
    TDVTableColumnWidths columns(*this, widths, false);
    ForEachTableCell(*Rows, [&](TDVTableCellData &cell, int, int col) {
        if (cell.ColSpan <= 1)
            return;
        int w = ignoreContent ? 0 : cell.GetContentMinWidth(res, canvas);
        if (BestWidth == 0)
            w = std::max(w, ScaleHorz(cell.BestWidth));
        columns.SpreadMinWidth(col, cell.ColSpan, w, sum);
    });
    const int result = ScaleHorz(colCount * CellPadding * 2) + GetHorzExtra() + sum;
    return std::max(result, ScaleHorz(BestWidth));
}

int TDVTableItemInfo::GetVertFrame() const
{
    return std::max(BorderWidth + BorderVSpacing, 0);
}

bool TDVTableItemInfo::AllColumnsFixed() const
{
    if (Rows->HasEmptyColumn())
        return false;
    for (int c = 0; c < Rows->GetColCount(); ++c) {
        bool passes = false;
        for (int r = 0; r < Rows->Count(); ++r) {
            int cellRow = 0;
            int cellCol = 0;
            const TDVTableCellData *cell = Rows->GetCoveringCell(r, c, cellRow, cellCol);
            if (cell->BestWidth < 0)
                return false;
            if (cellCol + cell->ColSpan == c + 1 && cell->BestWidth > 0)
                passes = true;
        }
        if (!passes)
            return false;
    }
    return true;
}

namespace {

// The widths of a cell's content (the cell editor's document while the cell is edited).
TDVContentWidths CellContentWidths(TDVTableCellData &cell, const TDVDeviceResolution *res, bv::platform::Canvas *canvas)
{
    auto *content = dynamic_cast<TCustomDVFormattedData *>(cell.GetContentData());
    return MeasureContentWidths(content != nullptr ? *content : cell, res, canvas);
}

} // namespace

int TDVTableItemInfo::GetCellLeastWidth(TDVTableCellData &cell, bool paper, bv::platform::Canvas *canvas)
{
    const int least = cell.GetContentMinWidth(Resolution, canvas);
    return paper ? std::max(least, CellContentWidths(cell, Resolution, canvas).Word) : least;
}

std::vector<TDVColumnNeeds> TDVTableItemInfo::MeasurePrintedColumns(bv::platform::Canvas *canvas)
{
    const int colCount = Rows->GetColCount();
    std::vector<TDVColumnNeeds> needs(static_cast<size_t>(colCount));
    if ((Options & dvtoIgnoreContentWidth) != 0)
        return needs;
    for (int c = 0; c < colCount; ++c)
        needs[static_cast<size_t>(c)].Least = Rows->GetColMinWidth(c, Resolution, canvas);
    // The layout's least width of a text is a few pixels, whatever its words: on paper, which does not scroll,
    // a column that can hold its words whole gets room for them.
    ForEachTableCell(*Rows, [&](TDVTableCellData &cell, int, int col) {
        if (cell.ColSpan != 1 || col >= colCount)
            return;
        const TDVContentWidths widths = CellContentWidths(cell, Resolution, canvas);
        TDVColumnNeeds &column = needs[static_cast<size_t>(col)];
        column.Least = std::max(column.Least, widths.Word);
        column.Natural = std::max(column.Natural, widths.Natural);
    });
    return needs;
}

void TDVTableItemInfo::FitPrintedColumnsToLine(TDVTableItemFormattingInfo &info,
                                               const std::vector<TDVColumnNeeds> &needs, int availableWidth)
{
    const int colCount = Rows->GetColCount();
    const int frame = GetHorzExtra() + ScaleHorz(colCount * CellPadding * 2);
    ShrinkColumnsToLine(info.ColWidths, needs, availableWidth - frame);
    int sum = 0;
    for (int c = 0; c < colCount; ++c)
        sum += info.ColWidths[c];
    info.Width = frame + sum;
}

void TDVTableItemInfo::UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t layoutFlag1,
                                  uint8_t layoutFlag2, int &descent, int &shift, const TDVDeviceResolution *,
                                  TCustomDVData *, bv::platform::Canvas *canvas, bool printer)
{
    descent = 0;
    shift = 0;
    if (auto *print = dynamic_cast<TDVTablePrintInfo *>(&drawItem)) {
        // The printed layout lives in the draw item, in the printer's pixels.
        const TDVTableResolutionScope scope(*this, &print->Res);
        UpdateLayout(availableWidth, print->PrintFormatting, canvas, false, false);
        print->Width = print->PrintFormatting.Width;
        print->Height = print->PrintFormatting.Height;
        return;
    }
    // A printed copy of the document shares this item: formatting it for a printer must leave the screen
    // layout and the cells' screen formatting as they are.
    if (printer)
        return;
    // Laid out by its document, not by the open cell editor's own fitting (a host's layout after a table call,
    // a full layout): the line's minimal width the editor last measured may be out of date.
    if ((State & dvtsResizingEditor) == 0 && GetInplaceEdit() != nullptr)
        EditLineMinWidth = UnknownLineMinWidth;
    if ((State & dvtsSizeChanged) != 0) {
        State &= static_cast<uint16_t>(~dvtsSizeChanged);
        FormattingInfo.Width = 0;
    }
    UpdateLayout(availableWidth, FormattingInfo, canvas, layoutFlag1 != 0, layoutFlag2 != 0);
}

void TDVTableItemInfo::UpdateLayout(int availableWidth, TDVTableItemFormattingInfo &info, bv::platform::Canvas *canvas,
                                    bool force, bool reformatEditor)
{
    if (Rows->IsEmpty()) {
        info.Width = ScaleHorz((BorderWidth + BorderHSpacing) * 2);
        info.Height = ScaleVert(GetVertFrame() * 2);
        return;
    }
    // A printed table is laid out as on the screen, then narrowed to the line when it is wider (below).
    const bool paper = info.PrintCells != nullptr;
    bool fixedMode = false;
    int target = 0;
    if (BestWidth > 0) {
        target = ScaleHorz(BestWidth);
    } else if (BestWidth < 0) {
        target = availableWidth * -BestWidth / 100;
    } else {
        // A table of pixel-wide columns is as wide as they are; any other automatic table fills the line.
        fixedMode = AllColumnsFixed();
        if (!fixedMode)
            target = paper ? availableWidth : std::max(GetMinWidth(Resolution, canvas, nullptr), availableWidth);
    }
    if (target != 0 && target == info.Width && !force)
        return;
    info.Width = target;
    const int colCount = Rows->GetColCount();
    const int space = fixedMode ? 0 : target - GetHorzExtra();
    const int content = fixedMode ? 0 : space - ScaleHorz(colCount * CellPadding * 2);

    info.ClearKeepCapacity();
    const bool ignoreContent = (Options & dvtoIgnoreContentWidth) != 0;
    const std::vector<TDVColumnNeeds> needs = paper ? MeasurePrintedColumns(canvas) : std::vector<TDVColumnNeeds>();
    int minSum = 0;
    for (int c = 0; c < colCount; ++c) {
        const int w = ignoreContent ? 0
                      : paper       ? needs[static_cast<size_t>(c)].Least
                                    : Rows->GetColMinWidth(c, Resolution, canvas);
        info.ColWidths.Add(w);
        minSum += w;
    }
    TDVTableColumnWidths columns(*this, info.ColWidths, fixedMode);
    if (!ignoreContent)
        ForEachTableCell(*Rows, [&](TDVTableCellData &cell, int, int col) {
            if (cell.ColSpan > 1)
                columns.SpreadMinWidth(col, cell.ColSpan, GetCellLeastWidth(cell, paper, canvas), minSum);
        });
    if (fixedMode || minSum < content) {
        columns.Distribute(space, content, minSum);
        if (fixedMode)
            info.Width = GetHorzExtra() + ScaleHorz(colCount * CellPadding * 2) + columns.Sum();
    } else {
        // The content does not fit: the columns keep their minimal widths and the table grows past its target.
        info.Width += minSum - content;
    }
    if (paper && info.Width > availableWidth)
        FitPrintedColumnsToLine(info, needs, availableWidth);
    PlaceColumns(info, force, reformatEditor);
    LayOutTableRowHeights(*this, info, canvas);
    PlaceRows(info);
}

void TDVTableItemInfo::PlaceColumns(TDVTableItemFormattingInfo &info, bool force, bool reformatEditor)
{
    const int colCount = info.ColWidths.Count();
    const int gaps = ScaleHorz(colCount * ((CellPadding + CellBorderWidth) * 2 + CellHSpacing));
    int gapsLeft = gaps;
    int x = ScaleHorz(BorderWidth + BorderHSpacing + CellBorderWidth);
    info.ColStarts.Clear();
    for (int c = 0; c < colCount; ++c) {
        info.ColStarts.Add(x);
        const int step = gapsLeft / (colCount - c);
        gapsLeft -= step;
        x += step + info.ColWidths[c];
    }
    ForEachTableCell(*Rows, [&](TDVTableCellData &cell, int row, int col) {
        if (col >= colCount)
            return;
        int width = ScaleHorz(2 * CellPadding) + bv::MulDiv(gaps, cell.ColSpan - 1, colCount);
        for (int c = col; c < std::min(col + cell.ColSpan, colCount); ++c)
            width += info.ColWidths[c];
        if (info.PrintCells != nullptr) {
            // Printing: the copy's box is the cell box less the padding; the screen layout stays.
            if (TCellPtblDVData *copy = GetPrintCell(info, row, col)) {
                copy->DX = info.ColStarts[col] + ScaleHorz(CellPadding);
                copy->RectWidth = width - ScaleHorz(2 * CellPadding);
                copy->FormatForced(force);
            }
            return;
        }
        cell.Left = info.ColStarts[col];
        cell.Width = width;
        cell.FormatForced(force);
    });
    if (info.PrintCells == nullptr)
        LayOutEditorDocument(force, reformatEditor);
}

} // namespace dv
