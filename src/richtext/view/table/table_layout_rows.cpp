#include "richtext/view/table/table_layout_rows.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_layout_cells.h"
#include "richtext/view/table/table_print_cell.h"

#include <algorithm>
#include <vector>

namespace dv {

namespace {

// Grows the rows a cell spans (rows first .. last) until they hold need; the taking rows share the shortage
// in proportion to their heights.
void GrowSpannedRows(const TDVTableItemInfo &table, TDVTableItemFormattingInfo &info, int first, int last, int need)
{
    const int gap = table.ScaleVert(table.CellVSpacing + 2 * table.CellPadding + 2 * table.CellBorderWidth);
    int have = table.ScaleVert(-table.CellVSpacing - 2 * table.CellBorderWidth);
    for (int r = first; r <= last; ++r)
        have += info.RowHeights[r] + gap;
    if (have >= need)
        return;
    info.Height += need - have;
    // Rows that end none of their own cells inside the span take the growth when there are such rows.
    std::vector<int> taking;
    for (int r = first; r <= last; ++r)
        if (!table.Rows->GetRow(r)->HasCellEndingIn(r, first, last - first + 1))
            taking.push_back(r);
    if (taking.empty())
        for (int r = first; r <= last; ++r)
            taking.push_back(r);
    // A row of height 0 (possible only at an odd scaling) still takes a share.
    auto weight = [&](int r) { return std::max(info.RowHeights[r], 1); };
    int shortage = need - have;
    int heightSum = 0;
    for (int r : taking)
        heightSum += weight(r);
    for (int r : taking) {
        const int add = bv::MulDiv(weight(r), shortage, heightSum);
        heightSum -= weight(r);
        info.RowHeights.Put(r, info.RowHeights[r] + add);
        shortage -= add;
    }
}

// The printed height of a cell's content: its printable copy's document height, else its screen document's
// scaled; an empty document is one line of its first text item's font with that paragraph's spacing.
int PrintedContentHeight(const TDVTableItemInfo &table, const TDVTableItemFormattingInfo &info,
                         const TDVTableCellData &cell, int row, int col, bv::platform::Canvas *canvas)
{
    const TCellPtblDVData *copy = table.GetPrintCell(info, row, col);
    int height = copy != nullptr ? copy->DocumentHeight : table.ScaleVert(cell.DocumentHeight);
    TDVStyle *style = cell.GetStyle();
    if (height != 0 || canvas == nullptr || style == nullptr || cell.GetItemCount() == 0 ||
        cell.GetItem(0)->StyleNo < 0)
        return height;
    const TCustomDVItemInfo &item = *cell.GetItem(0);
    style->ApplyStyle(*canvas, cell.ResolveItemStyle(item), dvbdUnspecified, false);
    const TCustomDVParaInfo &para = *style->ParaStyles().GetItem(item.ParaNo);
    return canvas->TextHeight(u" ") + table.ScaleVert(para.SpaceBefore + para.SpaceAfter);
}

// The printed height of row r: its largest BestHeight, raised to its cells' printed content unless the
// table prefers BestHeight and the row has one.
int PrintedRowHeight(const TDVTableItemInfo &table, const TDVTableItemFormattingInfo &info, int r,
                     bv::platform::Canvas *canvas)
{
    const bool preferBest = (table.Options & dvtoIgnoreContentHeight) != 0;
    int h = table.ScaleVert(table.Rows->GetRowMaxBestHeight(r));
    if (h != 0 && preferBest)
        return h;
    const TDVTableRow &slots = *table.Rows->GetRow(r);
    for (int c = 0; c < slots.Count(); ++c) {
        const TDVTableCellData *cell = slots.GetCell(c);
        if (cell == nullptr || cell->RowSpan != 1 || (preferBest && cell->BestHeight != 0))
            continue;
        h = std::max(h, PrintedContentHeight(table, info, *cell, r, c, canvas));
    }
    return h != 0 ? h : 10;
}

// The height a row-spanning cell needs in a printed layout, padding included.
int PrintedSpanNeed(const TDVTableItemInfo &table, const TDVTableItemFormattingInfo &info, const TDVTableCellData &cell,
                    int row, int col)
{
    int need = table.ScaleVert(cell.BestHeight);
    const bool bestOnly = (table.Options & dvtoIgnoreContentHeight) != 0 && cell.BestHeight != 0;
    if (const TCellPtblDVData *copy = table.GetPrintCell(info, row, col); copy != nullptr && !bestOnly)
        need = std::max(need, copy->DocumentHeight);
    return need + table.ScaleVert(2 * table.CellPadding);
}

} // namespace

void LayOutTableRowHeights(const TDVTableItemInfo &table, TDVTableItemFormattingInfo &info,
                           bv::platform::Canvas *canvas)
{
    const TDVTableRows &rows = *table.Rows;
    const int rowCount = rows.Count();
    const bool preferBest = (table.Options & dvtoIgnoreContentHeight) != 0;
    const bool printing = info.PrintCells != nullptr;
    info.RowHeights.Clear();
    info.Height = table.ScaleVert((table.CellPadding * rowCount + table.GetVertFrame()) * 2 +
                                  table.CellVSpacing * (rowCount - 1) + rowCount * table.CellBorderWidth * 2);
    for (int r = 0; r < rowCount; ++r) {
        const int h = printing ? PrintedRowHeight(table, info, r, canvas)
                               : table.ScaleVert(rows.GetRowMaxContentHeight(r, preferBest));
        info.RowHeights.Add(h);
        info.Height += h;
    }
    ForEachTableCell(rows, [&](const TDVTableCellData &cell, int row, int col) {
        if (cell.RowSpan <= 1)
            return;
        const int need = printing ? PrintedSpanNeed(table, info, cell, row, col)
                                  : table.ScaleVert(cell.GetContentHeight(preferBest) + 2 * table.CellPadding);
        GrowSpannedRows(table, info, row, std::min(row + cell.RowSpan, rowCount) - 1, need);
    });
}

void TDVTableItemInfo::PlaceRows(TDVTableItemFormattingInfo &info)
{
    const int rowCount = info.RowHeights.Count();
    const int gaps = ScaleVert(rowCount * ((CellPadding + CellBorderWidth) * 2 + CellVSpacing));
    int gapsLeft = gaps;
    int y = ScaleVert(GetVertFrame() + CellBorderWidth);
    info.RowStarts.Clear();
    for (int r = 0; r < rowCount; ++r) {
        info.RowStarts.Add(y);
        const TDVTableRow &row = *Rows->GetRow(r);
        for (int c = 0; c < row.Count(); ++c) {
            TDVTableCellData *cell = row.GetCell(c);
            if (cell == nullptr)
                continue;
            int height = ScaleVert(2 * CellPadding) + bv::MulDiv(gaps, cell->RowSpan - 1, rowCount);
            for (int spanned = r; spanned < std::min(r + cell->RowSpan, rowCount); ++spanned)
                height += info.RowHeights[spanned];
            if (info.PrintCells != nullptr) {
                // Printing: the copy's box is the cell box less the padding; the screen layout stays.
                if (TCellPtblDVData *copy = GetPrintCell(info, r, c)) {
                    copy->DY = y + ScaleVert(CellPadding);
                    copy->RectHeight = height - ScaleVert(2 * CellPadding);
                }
                continue;
            }
            cell->Top = y;
            cell->Height = height;
        }
        const int step = gapsLeft / (rowCount - r);
        gapsLeft -= step;
        y += info.RowHeights[r] + step;
    }
}

int TDVTableItemInfo::GetRowTop(int row) const
{
    return row < FormattingInfo.RowStarts.Count() ? FormattingInfo.RowStarts[row] : FormattingInfo.Height;
}

} // namespace dv
