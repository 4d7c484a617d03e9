#include "richtext/view/table/table_page_split.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/format/drawn_lines.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_print_cell.h"
#include "richtext/view/table/table_store_sub_data.h"

#include <algorithm>
#include <memory>

namespace dv {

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

int TDVTablePrintInfo::RowBottomIn(const TDVTablePrintPart &part, int r) const
{
    const int shift = part.Divided ? part.DividedHeight - PrintFormatting.RowHeights[part.StartRow] : 0;
    return RowBottom(r) + shift;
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

bool TDVTablePrintInfo::CanBreakAt(int32_t height)
{
    const int first = FirstBodyRow();
    if (first >= PrintFormatting.RowStarts.Count())
        return false;
    return RowBottom(Table->LastRowOfSpanGroup(first)) + BottomExtra() < height;
}

bool TDVTablePrintInfo::DivideFirstRow(TDVTablePrintPart &last, int room)
{
    const int row = last.StartRow;
    const int colCount = Table->Rows->GetColCount();
    const int most = room - PartExtra();
    // Per column: the lines still to print, and how many of them this page takes.
    std::vector<std::vector<TDVDrawnLine>> lines(static_cast<size_t>(colCount));
    std::vector<size_t> taken(static_cast<size_t>(colCount), 0);
    std::vector<int> ends(static_cast<size_t>(colCount), 0);
    bool anyTaken = false;
    for (int c = 0; c < colCount; ++c) {
        const TCellPtblDVData *copy =
            Table->GetCell(row, c) != nullptr ? Table->GetPrintCell(PrintFormatting, row, c) : nullptr;
        if (copy == nullptr)
            continue;
        const int from = last.Divided ? last.CellLines[static_cast<size_t>(c)].First : 0;
        auto &cellLines = lines[static_cast<size_t>(c)];
        cellLines = DrawnLines(*copy, from);
        ends[static_cast<size_t>(c)] = copy->DrawItemCount();
        size_t &count = taken[static_cast<size_t>(c)];
        while (count < cellLines.size() && cellLines[count].Bottom - cellLines.front().Top <= most)
            ++count;
        anyTaken = anyTaken || count > 0;
    }
    // A page too low for any line still takes the first line of every cell, so that printing goes on.
    if (!anyTaken)
        for (int c = 0; c < colCount; ++c)
            taken[static_cast<size_t>(c)] = std::min<size_t>(lines[static_cast<size_t>(c)].size(), 1);

    auto height = [&](int c, size_t from, size_t to) {
        const auto &cellLines = lines[static_cast<size_t>(c)];
        return to > from ? cellLines[to - 1].Bottom - cellLines[from].Top : 0;
    };
    // A cell whose lines are all printed shows none: its lines begin past its last draw item.
    auto linesOf = [&](int c, size_t from, size_t to) {
        const auto &cellLines = lines[static_cast<size_t>(c)];
        if (to <= from) {
            const int end = cellLines.empty() ? ends[static_cast<size_t>(c)] : cellLines.back().End;
            return TDVCellLines{end, end, 0};
        }
        return TDVCellLines{cellLines[from].First, cellLines[to - 1].End, cellLines[from].Top};
    };
    TDVTablePrintPart piece;
    piece.Divided = true;
    piece.CellLines.resize(static_cast<size_t>(colCount));
    TDVTablePrintPart rest = piece;
    bool restHasLines = false;
    for (int c = 0; c < colCount; ++c) {
        const size_t count = taken[static_cast<size_t>(c)];
        const size_t all = lines[static_cast<size_t>(c)].size();
        piece.CellLines[static_cast<size_t>(c)] = linesOf(c, 0, count);
        piece.DividedHeight = std::max(piece.DividedHeight, height(c, 0, count));
        rest.CellLines[static_cast<size_t>(c)] = linesOf(c, count, all);
        rest.DividedHeight = std::max(rest.DividedHeight, height(c, count, all));
        restHasLines = restHasLines || count < all;
    }
    // A row made tall by its set height, whose lines all fit, is printed whole.
    if (!restHasLines)
        return false;
    const int rowCount = last.RowCount;
    last.Divided = true;
    last.DividedHeight = piece.DividedHeight;
    last.CellLines = std::move(piece.CellLines);
    last.RowCount = 1;
    last.Height = PartHeight(last, row);
    TDVTablePrintPart &next = AddPart(row, rowCount, 0);
    next.Divided = true;
    next.DividedHeight = rest.DividedHeight;
    next.CellLines = std::move(rest.CellLines);
    next.Height = PartHeight(next, row + rowCount - 1);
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
        if (DivideFirstRow(last, height))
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
