#include "richtext/view/table/table_page_split.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/table/table_item_info.h"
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

void TDVTablePrintInfo::AddPart(int startRow, int rowCount, int height)
{
    auto part = std::make_unique<TDVTablePrintPart>();
    part->StartRow = startRow;
    part->RowCount = rowCount;
    part->Height = height;
    PartsList.Add(std::move(part));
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

bool TDVTablePrintInfo::BreakLastPartAt(int32_t height)
{
    if (PartsList.IsEmpty())
        throw EDocViewError("Internal printing error");
    auto &last = static_cast<TDVTablePrintPart &>(*PartsList.Last());
    if (last.RowCount == 1 || height >= last.Height)
        return false;
    const int rowCount = PrintFormatting.RowStarts.Count();
    if (FirstBodyRow() >= rowCount)
        return false;
    const int extra = PartExtra();
    const int limit = height + PrintFormatting.RowStarts[last.StartRow] - extra;
    // A row fits while its bottom lies strictly above the limit; the part's first row always goes in.
    int firstOut = last.StartRow + 1;
    while (firstOut < rowCount && RowBottom(firstOut) < limit)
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
    last.Height = extra + RowBottom(cut - 1) - PrintFormatting.RowStarts[last.StartRow];
    AddPart(cut, rowCount - cut, extra + RowBottom(rowCount - 1) - PrintFormatting.RowStarts[cut]);
    return true;
}

} // namespace dv
