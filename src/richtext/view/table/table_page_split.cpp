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

// Where the content of a cell's printable copy begins in its table's printed layout.
int PrintedContentTop(const TCellPtblDVData &copy, const TDVTableCellData &cell)
{
    return copy.DY + TDVTableItemInfo::VAlignShift(copy.DocumentHeight, copy.RectHeight, cell.GetRealVAlign());
}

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
            const int cellTop = top + PrintedContentTop(*copy, *cell);
            for (const TDVDrawnLine &line : DrawnLines(*copy))
                AddLineExtents(*copy, line, cellTop, extents);
        }
    }
}

// Where a cut at limit ends up: it moves up above every extent it would cut that begins below start, until it
// cuts none of them.
int CutAbove(const TDVLineExtents &extents, int start, int limit)
{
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

} // namespace

int TDVTablePrintInfo::SliceEnd(const TCustomDVFormattedData &copy, const TDVDrawnLine &line, int start, int limit)
{
    TDVLineExtents extents;
    for (int dNo = line.First; dNo < line.End; ++dNo)
        if (const auto *table = dynamic_cast<const TDVTablePrintInfo *>(&copy.DrawItem(dNo)))
            AddTableLineExtents(*table, copy.DrawItem(dNo).Top, extents);
    return CutAbove(extents, start, limit);
}

const TDVCellLines &TDVRowPiece::LinesOf(int row, int col) const
{
    const size_t colCount = CellLines.size() / static_cast<size_t>(LastRow - Row + 1);
    return CellLines.at(static_cast<size_t>(row - Row) * colCount + static_cast<size_t>(col));
}

const TDVRowPiece *TDVTablePrintPart::PieceOf(int row) const
{
    for (const TDVRowPiece &piece : Pieces)
        if (piece.Row <= row && row <= piece.LastRow)
            return &piece;
    return nullptr;
}

int TDVTablePrintPart::ShiftAbove(int row, bool inclusive) const
{
    int shift = 0;
    for (const TDVRowPiece &piece : Pieces)
        if (piece.LastRow < row || (inclusive && piece.LastRow == row))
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

int TDVTablePrintInfo::PageRoom() const
{
    return PageHeight > 0 ? PageHeight - PartExtra() : -1;
}

bool TDVTablePrintInfo::BlockTallerThanAPage(int first) const
{
    return PageHeight > 0 && Table->FirstRowOfSpanGroup(first) == first &&
           PartExtra() + RowBottom(Table->LastRowOfSpanGroup(first)) - PrintFormatting.RowStarts[first] > PageHeight;
}

bool TDVTablePrintInfo::CanBreakAt(int32_t height)
{
    const int first = FirstBodyRow();
    if (first >= PrintFormatting.RowStarts.Count())
        return false;
    const int lastRow = Table->LastRowOfSpanGroup(first);
    if (RowBottom(lastRow) + BottomExtra() < height)
        return true;
    return BlockTallerThanAPage(first) && TakeLines(nullptr, first, lastRow, height - PartExtra()).AnyTaken;
}

TDVTablePrintInfo::TDVRowLines TDVTablePrintInfo::TakeLines(const TDVRowPiece *printed, int first, int lastRow,
                                                            int most) const
{
    const int colCount = Table->Rows->GetColCount();
    const bool band = lastRow > first;
    const int origin = PrintFormatting.RowStarts[first];
    // Joined rows keep their layout: their lines fit while they end above the band's end.
    const int bandEnd = (printed != nullptr ? printed->Top : 0) + most;
    // A line taller than a whole page is printed in slices.
    const int pageRoom = PageRoom();
    TDVRowLines result;
    result.Cells.resize(static_cast<size_t>((lastRow - first + 1) * colCount));
    for (int r = first; r <= lastRow; ++r)
        for (int c = 0; c < colCount; ++c) {
            const TDVTableCellData *source = Table->GetCell(r, c);
            const TCellPtblDVData *copy = source != nullptr ? Table->GetPrintCell(PrintFormatting, r, c) : nullptr;
            if (copy == nullptr)
                continue;
            const size_t slot = static_cast<size_t>((r - first) * colCount + c);
            TDVCellRest &cell = result.Cells[slot];
            const TDVCellLines *resume = printed != nullptr ? &printed->CellLines[slot] : nullptr;
            cell.Lines = DrawnLines(*copy, resume != nullptr ? resume->First : 0);
            cell.End = copy->DrawItemCount();
            cell.Offset = PrintedContentTop(*copy, *source) - origin;
            if (cell.Lines.empty())
                continue;
            const TDVDrawnLine &line = cell.Lines.front();
            cell.Start = resume != nullptr ? std::max(line.Top, resume->Top) : line.Top;
            const int limit = band ? bandEnd - cell.Offset : cell.Start + most;
            while (cell.Taken < cell.Lines.size() && cell.Lines[cell.Taken].Bottom <= limit)
                ++cell.Taken;
            if (cell.Taken == 0 && pageRoom > 0 && line.Bottom - line.Top > pageRoom && limit > cell.Start)
                cell.SliceEnd = SliceEnd(*copy, line, cell.Start, limit);
            result.AnyTaken = result.AnyTaken || cell.Taken > 0 || cell.SliceEnd > cell.Start;
        }
    return result;
}

TDVTablePrintInfo::TDVCellSplit TDVTablePrintInfo::SplitCell(const TDVCellRest &cell)
{
    TDVCellSplit split;
    const size_t all = cell.Lines.size();
    // A cell whose lines are all printed shows none: its lines begin past its last draw item.
    const int end = all == 0 ? cell.End : cell.Lines.back().End;
    split.Now = {end, end, 0, 0};
    split.Later = {end, end, 0, 0};
    if (all == 0)
        return split;
    // The slice of a tall first line, or the lines that fit; the rest resumes where they end.
    const bool sliced = cell.SliceEnd > cell.Start;
    const int nowBottom = sliced ? cell.SliceEnd : cell.Taken > 0 ? cell.Lines[cell.Taken - 1].Bottom : cell.Start;
    if (nowBottom > cell.Start) {
        split.Now = {cell.Lines.front().First, cell.Lines[sliced ? 0 : cell.Taken - 1].End, cell.Start, nowBottom};
        split.HasNow = true;
    }
    const size_t later = sliced ? 0 : cell.Taken;
    if (later < all) {
        split.Later = {cell.Lines[later].First, end, later == 0 ? nowBottom : cell.Lines[later].Top,
                       cell.Lines.back().Bottom};
        split.HasLater = true;
    }
    return split;
}

bool TDVTablePrintInfo::DivideBlock(TDVTablePrintPart &last, int first, int height)
{
    const int lastRow = Table->LastRowOfSpanGroup(first);
    const bool band = lastRow > first;
    const TDVRowPiece *printed = last.PieceOf(first);
    const int start = band && printed != nullptr ? printed->Top : 0;
    const int most = height - PartExtra() - (RowTopIn(last, first) - PrintFormatting.RowStarts[last.StartRow]);
    TDVRowLines taken = TakeLines(printed, first, lastRow, most);
    if (!taken.AnyTaken) {
        // Rows after others wait for the next page. A page too low for any line of the row it begins with still
        // takes the first line of every cell, so that printing goes on; joined rows begin the page with no line
        // only where their lines begin lower, and show the room above them.
        if (first != last.StartRow)
            return false;
        if (!band)
            for (TDVCellRest &cell : taken.Cells)
                cell.Taken = std::min<size_t>(cell.Lines.size(), 1);
    }
    TDVRowPiece piece;
    piece.Row = first;
    piece.LastRow = lastRow;
    piece.CellLines.resize(taken.Cells.size());
    TDVRowPiece rest = piece;
    bool restHasLines = false;
    // Joined rows: how far the band shows lines, and where the next one begins (the first line left of a cell).
    int shown = start;
    int next = start + most;
    for (size_t slot = 0; slot < taken.Cells.size(); ++slot) {
        const TDVCellRest &cell = taken.Cells[slot];
        const TDVCellSplit split = SplitCell(cell);
        piece.CellLines[slot] = split.Now;
        rest.CellLines[slot] = split.Later;
        restHasLines = restHasLines || split.HasLater;
        if (split.HasNow)
            piece.Height = std::max(piece.Height, split.Now.Bottom - split.Now.Top);
        if (split.HasLater)
            rest.Height = std::max(rest.Height, split.Later.Bottom - split.Later.Top);
        if (band && split.HasNow)
            shown = std::max(shown, cell.Offset + split.Now.Bottom);
        if (band && split.HasLater)
            next = std::min(next, cell.Offset + split.Later.Top);
    }
    // Rows made tall by their set height, whose lines all fit, are printed whole.
    if (!restHasLines)
        return false;
    if (band) {
        // The band shows the rows down to its last line, or to where the next band begins when that is lower: a
        // line of one cell may reach past the first line another cell leaves for the next band, which shows
        // that cell from there on, and that line's cell from below it.
        if (next <= start)
            return false;
        piece.Top = start;
        piece.Height = std::max(shown, next) - start;
        rest.Top = next;
        rest.Height = RowBottom(lastRow) - PrintFormatting.RowStarts[first] - next;
    }
    SplitPart(last, std::move(piece), std::move(rest));
    return true;
}

void TDVTablePrintInfo::SplitPart(TDVTablePrintPart &last, TDVRowPiece piece, TDVRowPiece rest)
{
    const int row = piece.Row;
    const int lastRow = piece.LastRow;
    const int rowsHeight = RowBottom(lastRow) - PrintFormatting.RowStarts[row];
    piece.Shift = piece.Height - rowsHeight;
    rest.Shift = rest.Height - rowsHeight;
    const int end = last.StartRow + last.RowCount;
    std::erase_if(last.Pieces, [row](const TDVRowPiece &p) { return p.Row >= row; });
    last.Pieces.push_back(std::move(piece));
    last.RowCount = lastRow - last.StartRow + 1;
    last.Height = PartHeight(last, lastRow);
    TDVTablePrintPart &next = AddPart(row, end - row, 0);
    next.Pieces.push_back(std::move(rest));
    next.Height = PartHeight(next, end - 1);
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
    const int end = last.StartRow + last.RowCount;
    const int firstEnd = Table->LastRowOfSpanGroup(last.StartRow);
    // The rows the part begins with, taller than the room, are printed in pieces between the lines of their
    // cells: a row of its own always, rows joined by row-spanning cells when no page holds them.
    if (PartHeight(last, firstEnd) > height && (firstEnd == last.StartRow || BlockTallerThanAPage(last.StartRow)) &&
        DivideBlock(last, last.StartRow, height))
        return true;
    if (firstEnd + 1 >= end)
        return false;
    const int limit = height + PrintFormatting.RowStarts[last.StartRow] - extra;
    // A block of rows fits while its bottom lies strictly above the limit; the part's first block always goes in.
    int firstOut = firstEnd + 1;
    while (firstOut < end && RowBottomIn(last, Table->LastRowOfSpanGroup(firstOut)) < limit)
        firstOut = Table->LastRowOfSpanGroup(firstOut) + 1;
    if (firstOut >= end)
        throw EDocViewError("Internal printing error");
    // Rows no page can hold begin in the room the rows before them leave.
    if (BlockTallerThanAPage(firstOut) && DivideBlock(last, firstOut, height))
        return true;
    last.RowCount = firstOut - last.StartRow;
    last.Height = PartHeight(last, firstOut - 1);
    AddPart(firstOut, rowCount - firstOut, extra + RowBottom(rowCount - 1) - PrintFormatting.RowStarts[firstOut]);
    return true;
}

} // namespace dv
