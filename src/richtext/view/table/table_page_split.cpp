#include "richtext/view/table/table_page_split.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/format/drawn_lines.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_print_cell.h"
#include "richtext/view/table/table_resolution_scope.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <algorithm>
#include <memory>

namespace dv {

namespace {

// Vertical extents (top, bottom) of printed lines that a page should not cut.
using TDVLineExtents = std::vector<std::pair<int, int>>;

void AddTableLineExtents(const TDVTablePrintInfo &table, int top, TDVLineExtents &extents);

// The extent of a line of document moved down by top; a line holding printed tables adds the lines of their
// cells instead.
void AddLineExtents(const TCustomDVFormattedData &document, const TDVDrawnLine &line, int top, TDVLineExtents &extents)
{
    bool nested = false;
    for (int dNo = line.First; dNo < line.End; ++dNo)
        if (const auto *table = dynamic_cast<const TDVTablePrintInfo *>(&document.DrawItem(dNo))) {
            AddTableLineExtents(*table, top + document.DrawItem(dNo).Top, extents);
            nested = true;
        }
    if (!nested)
        extents.emplace_back(top + line.Top, top + line.Bottom);
}

// The rows of a printed table whose top lies at top, from above the border of their cells (a slice ending
// there prints nothing of the row), and the lines of every cell.
void AddTableLineExtents(const TDVTablePrintInfo &table, int top, TDVLineExtents &extents)
{
    const TDVTableResolutionScope scope(*table.Table, &table.Res);
    const TDVTableItemFormattingInfo &layout = table.PrintFormatting;
    const int border = table.Table->ScaleVert(table.Table->CellBorderWidth);
    for (int r = 0; r < layout.RowStarts.Count(); ++r) {
        extents.emplace_back(top + layout.RowStarts[r] - border, top + layout.RowStarts[r] + layout.RowHeights[r]);
        for (int c = 0; c < table.Table->Rows->GetColCount(); ++c) {
            const TDVTableCellData *cell = table.Table->GetCell(r, c);
            const TCellPtblDVData *copy = cell != nullptr ? table.Table->GetPrintCell(layout, r, c) : nullptr;
            if (copy == nullptr)
                continue;
            const int cellTop =
                top + copy->DY +
                TDVTableItemInfo::VAlignShift(copy->DocumentHeight, copy->RectHeight, cell->GetRealVAlign());
            for (const TDVDrawnLine &line : DrawnLines(*copy))
                AddLineExtents(*copy, line, cellTop, extents);
        }
    }
}

} // namespace

int TDVTablePrintInfo::SliceEnd(const TCustomDVFormattedData &copy, const TDVDrawnLine &line, int start, int limit)
{
    TDVLineExtents extents;
    for (int dNo = line.First; dNo < line.End; ++dNo)
        if (const auto *table = dynamic_cast<const TDVTablePrintInfo *>(&copy.DrawItem(dNo)))
            AddTableLineExtents(*table, copy.DrawItem(dNo).Top, extents);
    // The cut moves up above every line it would cut that begins below start, until it cuts none of them.
    int end = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto &[top, bottom] : extents)
            if (top > start && top < end && end < bottom) {
                end = top;
                moved = true;
            }
    }
    return end;
}

const TDVRowPiece *TDVTablePrintPart::PieceOf(int row) const
{
    for (const TDVRowPiece &piece : Pieces)
        if (piece.Row == row)
            return &piece;
    return nullptr;
}

int TDVTablePrintPart::ShiftAbove(int row, bool inclusive) const
{
    int shift = 0;
    for (const TDVRowPiece &piece : Pieces)
        if (piece.Row < row || (inclusive && piece.Row == row))
            shift += piece.Shift;
    return shift;
}

TDVTablePrintInfo::TDVTablePrintInfo(TDVTableItemInfo *table, const TDVDeviceResolution &res)
    : Table(table), Res(res), RepeatHeading(table->HeadingRowsAreWhole())
{
}

int TDVTablePrintInfo::FirstBodyRow() const
{
    return RepeatHeading ? std::min(Table->HeadingRowCount, PrintFormatting.RowStarts.Count()) : 0;
}

int TDVTablePrintInfo::RowBottom(int r) const
{
    return PrintFormatting.RowStarts[r] + PrintFormatting.RowHeights[r];
}

int TDVTablePrintInfo::RowTopIn(const TDVTablePrintPart &part, int r) const
{
    return PrintFormatting.RowStarts[r] + part.ShiftAbove(r, false);
}

int TDVTablePrintInfo::RowBottomIn(const TDVTablePrintPart &part, int r) const
{
    return RowBottom(r) + part.ShiftAbove(r, true);
}

int TDVTablePrintInfo::PartHeight(const TDVTablePrintPart &part, int lastRow) const
{
    return PartExtra() + RowBottomIn(part, lastRow) - PrintFormatting.RowStarts[part.StartRow];
}

int TDVTablePrintInfo::BottomExtra() const
{
    return PrintFormatting.Height - RowBottom(PrintFormatting.RowStarts.Count() - 1);
}

int TDVTablePrintInfo::PartExtra() const
{
    return PrintFormatting.RowStarts[FirstBodyRow()] + BottomExtra();
}

std::unique_ptr<TDVStoreSubDVData> TDVTablePrintInfo::PartStartPlace(int part) const
{
    const auto &piece = static_cast<const TDVTablePrintPart &>(*PartsList.GetPart(part));
    return std::make_unique<TDVTableStoreSubDVData>(piece.StartRow, 0);
}

std::unique_ptr<TDVStoreSubDVData> TDVTablePrintInfo::PartEndPlace(int part) const
{
    const auto &piece = static_cast<const TDVTablePrintPart &>(*PartsList.GetPart(part));
    return std::make_unique<TDVTableStoreSubDVData>(piece.StartRow + piece.RowCount - 1,
                                                    std::max(Table->Rows->GetColCount() - 1, 0));
}

TDVTablePrintPart &TDVTablePrintInfo::AddPart(int startRow, int rowCount, int height)
{
    auto part = std::make_unique<TDVTablePrintPart>();
    part->StartRow = startRow;
    part->RowCount = rowCount;
    part->Height = height;
    TDVTablePrintPart &added = *part;
    PartsList.Add(std::move(part));
    return added;
}

bool TDVTablePrintInfo::StartParts()
{
    // Paginating again starts the parts afresh.
    PartsList.Clear();
    const int rowCount = PrintFormatting.RowStarts.Count();
    if ((Table->PrintOptions & dvtoRowsSplit) == 0 || rowCount == 0)
        return false;
    if (RepeatHeading && Table->HeadingRowCount >= rowCount)
        return false;
    const int first = FirstBodyRow();
    AddPart(first, rowCount - first, PrintFormatting.Height);
    return true;
}

bool TDVTablePrintInfo::TallerThanAPage(int r) const
{
    return PageHeight > 0 && Table->FirstRowOfSpanGroup(r) == r && Table->LastRowOfSpanGroup(r) == r &&
           PartExtra() + PrintFormatting.RowHeights[r] > PageHeight;
}

bool TDVTablePrintInfo::CanBreakAt(int32_t height)
{
    const int first = FirstBodyRow();
    if (first >= PrintFormatting.RowStarts.Count())
        return false;
    if (RowBottom(Table->LastRowOfSpanGroup(first)) + BottomExtra() < height)
        return true;
    if (!TallerThanAPage(first))
        return false;
    TDVTablePrintPart whole;
    whole.StartRow = first;
    return TakeLines(whole, first, height - PartExtra()).AnyTaken;
}

TDVTablePrintInfo::TDVRowLines TDVTablePrintInfo::TakeLines(const TDVTablePrintPart &part, int row, int most) const
{
    const int colCount = Table->Rows->GetColCount();
    const TDVRowPiece *printed = part.PieceOf(row);
    // A line taller than a whole page is printed in slices.
    const int pageRoom = PageHeight > 0 ? PageHeight - PartExtra() : -1;
    TDVRowLines result;
    result.Cells.resize(static_cast<size_t>(colCount));
    for (int c = 0; c < colCount; ++c) {
        const TCellPtblDVData *copy =
            Table->GetCell(row, c) != nullptr ? Table->GetPrintCell(PrintFormatting, row, c) : nullptr;
        if (copy == nullptr)
            continue;
        TDVCellRest &cell = result.Cells[static_cast<size_t>(c)];
        const TDVCellLines *resume = printed != nullptr ? &printed->CellLines[static_cast<size_t>(c)] : nullptr;
        cell.Lines = DrawnLines(*copy, resume != nullptr ? resume->First : 0);
        cell.End = copy->DrawItemCount();
        if (cell.Lines.empty())
            continue;
        const TDVDrawnLine &first = cell.Lines.front();
        cell.Start = resume != nullptr ? std::max(first.Top, resume->Top) : first.Top;
        while (cell.Taken < cell.Lines.size() && cell.Lines[cell.Taken].Bottom - cell.Start <= most)
            ++cell.Taken;
        if (cell.Taken == 0 && pageRoom > 0 && first.Bottom - first.Top > pageRoom && most > 0)
            cell.SliceEnd = SliceEnd(*copy, first, cell.Start, cell.Start + most);
        result.AnyTaken = result.AnyTaken || cell.Taken > 0 || cell.SliceEnd > cell.Start;
    }
    return result;
}

bool TDVTablePrintInfo::DivideRow(TDVTablePrintPart &last, int row, int height)
{
    const int colCount = Table->Rows->GetColCount();
    const int most = height - PartExtra() - (RowTopIn(last, row) - PrintFormatting.RowStarts[last.StartRow]);
    TDVRowLines taken = TakeLines(last, row, most);
    if (!taken.AnyTaken) {
        // A row after others waits for the next page; a page too low for any line of the row it begins with
        // still takes the first line of every cell, so that printing goes on.
        if (row != last.StartRow)
            return false;
        for (TDVCellRest &cell : taken.Cells)
            cell.Taken = std::min<size_t>(cell.Lines.size(), 1);
    }
    TDVRowPiece piece;
    piece.Row = row;
    piece.CellLines.resize(static_cast<size_t>(colCount));
    TDVRowPiece rest = piece;
    bool restHasLines = false;
    for (int c = 0; c < colCount; ++c) {
        const TDVCellRest &cell = taken.Cells[static_cast<size_t>(c)];
        const size_t all = cell.Lines.size();
        TDVCellLines &printedNow = piece.CellLines[static_cast<size_t>(c)];
        TDVCellLines &printedLater = rest.CellLines[static_cast<size_t>(c)];
        // A cell whose lines are all printed shows none: its lines begin past its last draw item.
        const int end = all == 0 ? cell.End : cell.Lines.back().End;
        printedNow = {end, end, 0};
        printedLater = {end, end, 0};
        if (all == 0)
            continue;
        // The slice of a tall first line, or the lines that fit; the rest resumes where they end.
        const int nowBottom = cell.SliceEnd > cell.Start ? cell.SliceEnd
                              : cell.Taken > 0           ? cell.Lines[cell.Taken - 1].Bottom
                                                         : cell.Start;
        if (nowBottom > cell.Start) {
            const size_t nowLast = cell.SliceEnd > cell.Start ? 0 : cell.Taken - 1;
            printedNow = {cell.Lines.front().First, cell.Lines[nowLast].End, cell.Start};
            piece.Height = std::max(piece.Height, nowBottom - cell.Start);
        }
        const size_t later = cell.SliceEnd > cell.Start ? 0 : cell.Taken;
        if (later < all) {
            const int resume = later == 0 ? nowBottom : cell.Lines[later].Top;
            printedLater = {cell.Lines[later].First, end, resume};
            rest.Height = std::max(rest.Height, cell.Lines.back().Bottom - resume);
            restHasLines = true;
        }
    }
    // A row made tall by its set height, whose lines all fit, is printed whole.
    if (!restHasLines)
        return false;
    const int rowHeight = PrintFormatting.RowHeights[row];
    piece.Shift = piece.Height - rowHeight;
    rest.Shift = rest.Height - rowHeight;
    const int end = last.StartRow + last.RowCount;
    std::erase_if(last.Pieces, [row](const TDVRowPiece &p) { return p.Row >= row; });
    last.Pieces.push_back(std::move(piece));
    last.RowCount = row - last.StartRow + 1;
    last.Height = PartHeight(last, row);
    TDVTablePrintPart &next = AddPart(row, end - row, 0);
    next.Pieces.push_back(std::move(rest));
    next.Height = PartHeight(next, end - 1);
    return true;
}

bool TDVTablePrintInfo::BreakLastPartAt(int32_t height)
{
    if (PartsList.IsEmpty())
        throw EDocViewError("Internal printing error");
    auto &last = static_cast<TDVTablePrintPart &>(*PartsList.Last());
    if (height >= last.Height)
        return false;
    const int rowCount = PrintFormatting.RowStarts.Count();
    if (FirstBodyRow() >= rowCount)
        return false;
    const int extra = PartExtra();
    // A row of its own taller than the page is printed in pieces between the lines of its cells.
    if (Table->LastRowOfSpanGroup(last.StartRow) == last.StartRow && PartHeight(last, last.StartRow) > height) {
        if (DivideRow(last, last.StartRow, height))
            return true;
    }
    if (last.RowCount == 1)
        return false;
    const int limit = height + PrintFormatting.RowStarts[last.StartRow] - extra;
    // A row fits while its bottom lies strictly above the limit; the part's first row always goes in.
    int firstOut = last.StartRow + 1;
    while (firstOut < rowCount && RowBottomIn(last, firstOut) < limit)
        ++firstOut;
    if (firstOut - last.StartRow >= last.RowCount)
        throw EDocViewError("Internal printing error");
    // A row no page can hold begins in the room the rows before it leave.
    if (TallerThanAPage(firstOut) && DivideRow(last, firstOut, height))
        return true;
    int cut = Table->FirstRowOfSpanGroup(firstOut);
    if (cut <= last.StartRow + 1)
        cut = Table->LastRowOfSpanGroup(last.StartRow) + 1;
    const int kept = cut - last.StartRow;
    if (kept > last.RowCount)
        throw EDocViewError("Internal printing error");
    if (kept == last.RowCount)
        return false;
    last.RowCount = kept;
    last.Height = PartHeight(last, cut - 1);
    AddPart(cut, rowCount - cut, extra + RowBottom(rowCount - 1) - PrintFormatting.RowStarts[cut]);
    return true;
}

} // namespace dv
