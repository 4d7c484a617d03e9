#include "richtext/view/rtfimport/rtf_table_import.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"
#include "richtext/view/rtfimport/rtf_table_finish.h"
#include "richtext/view/rtfimport/rtf_table_row_commit.h"
#include "richtext/view/table/table_cell_data.h"

#include <algorithm>

namespace dv {

namespace {

// The reader's row alignment (\trql 0, \trqr 1, \trqc 2) as a paragraph alignment.
TDVAlignment TableAlignment(const TDVRTFReader &reader)
{
    if (!reader.RowAlignmentGiven)
        return dvaLeft;
    switch (reader.RowAlignment) {
    case 1:
        return dvaRight;
    case 2:
        return dvaCenter;
    default:
        return dvaLeft;
    }
}

// How an item moved out of a row buffer joins the items before it.
TDVRTFPosition PositionOf(const TCustomDVItemInfo &item)
{
    if (item.GetContinuesPara())
        return rtf_ts_ContinuePara;
    return item.GetLineBreakBefore() ? rtf_ts_NewLine : rtf_ts_NewPara;
}

} // namespace

TDVRTFTableImporter::TDVRTFTableImporter(const TDVRTFReaderProperties &options, TDVRTFReader &reader,
                                         TDVRTFStyleMatcher &matcher, TDVRTFTableHost &host, double x)
    : FOptions(options), FReader(reader), FMatcher(matcher), FHost(host), FX(x)
{
}

TDVRTFTableImporter::~TDVRTFTableImporter()
{
    while (!FStack.IsEmpty())
        FStack.Delete(FStack.Count() - 1);
}

void TDVRTFTableImporter::ImportTableEvent(TDVRTFTableEventKind kind)
{
    switch (kind) {
    case rtf_te_Start:
        StartTable();
        break;
    case rtf_te_End:
        EndTable();
        break;
    case rtf_te_EndRow:
        EndRow();
        break;
    case rtf_te_EndCell:
        EndCell();
        break;
    }
}

void TDVRTFTableImporter::ContentAdded()
{
    if (!FStack.IsEmpty())
        FStack.Last()->RowBufferClean = false;
}

TDVImportedCellStyles TDVRTFTableImporter::CellStyles() const
{
    return TDVImportedCellStyles{FMatcher.GetEmptyItemTextStyle(), FMatcher.GetTableParaStyle(dvaLeft)};
}

void TDVRTFTableImporter::UseBufferCell(int index)
{
    TCustomDVData *cell = FStack.Last()->RowBuffer->GetCell(0, index);
    cell->Clear();
    FHost.SetCurrentDocument(cell);
}

bool TDVRTFTableImporter::IsBufferCell(const TTableInfo &info, const TCustomDVData *document) const
{
    const TDVTableRows &buffer = *info.RowBuffer->Rows;
    for (int col = 0; col < buffer.GetColCount(); ++col)
        if (buffer.GetCell(0, col) == document)
            return true;
    return false;
}

void TDVRTFTableImporter::StartTable()
{
    TCustomDVData *document = FHost.CurrentDocument();
    auto info = std::make_unique<TTableInfo>(document);
    if (FHost.PageBreakDocument() == document) {
        info->Table->SetPageBreakBefore(true);
        FHost.SetPageBreakDocument(nullptr);
    }
    info->SavedRowIndex = FRowIndex;
    info->SavedCellIndex = FCellIndex;
    FRowIndex = 0;
    FCellIndex = 0;
    FStack.Add(std::move(info));
    UseBufferCell(0);
}

void TDVRTFTableImporter::EndCell()
{
    if (FStack.IsEmpty())
        return;
    if (FHost.CurrentDocument()->GetItemCount() == 0)
        FHost.AddEmptyText();
    FHost.CompleteListMarker();
    if (FCellIndex + 1 >= MaxBufferCells)
        return;
    ++FCellIndex;
    TDVTableItemInfo &buffer = *FStack.Last()->RowBuffer;
    if (FCellIndex >= buffer.Rows->GetColCount())
        buffer.InsertCols(buffer.Rows->GetColCount(), 1, -1);
    UseBufferCell(FCellIndex);
}

void TDVRTFTableImporter::EndRow()
{
    if (FStack.IsEmpty())
        return;
    TTableInfo &info = *FStack.Last();
    static const TDVRTFRowProperties NoRowProperties;
    const TDVRTFRowProperties *row = FReader.GroupState().RowProps();
    TDVRTFRowCommit(info, row != nullptr ? *row : NoRowProperties, FRowIndex, CellStyles(), FX).Run();
    info.RowBufferClean = true;
    ++FRowIndex;
    FCellIndex = 0;
    // A page break pending in the row's cells stays with the row buffer.
    const bool breakInRow = IsBufferCell(info, FHost.PageBreakDocument());
    info.RowBuffer->Rows->Reset(1, 1);
    UseBufferCell(0);
    if (breakInRow)
        FHost.SetPageBreakDocument(FHost.CurrentDocument());
}

void TDVRTFTableImporter::EndTable()
{
    if (FStack.IsEmpty())
        return;
    // Taken off the stack first: what goes into the enclosing document now counts for the enclosing table.
    std::unique_ptr<TTableInfo> info = FStack.DetachItem(FStack.Count() - 1);
    TCustomDVData *parent =
        FStack.IsEmpty() ? FHost.DestinationDocument() : FStack.Last()->RowBuffer->GetCell(0, info->SavedCellIndex);
    FinishImportedTable(*info, CellStyles(), FOptions.AutoHideTableGridLines, FOptions.TableWidthFromBounds, FX);
    const bool breakInTable = IsBufferCell(*info, FHost.PageBreakDocument());
    FHost.SetCurrentDocument(parent);
    FRowIndex = info->SavedRowIndex;
    FCellIndex = info->SavedCellIndex;
    PlaceTable(*info, parent);
    // A page break read inside the table comes after it.
    if (breakInTable)
        FHost.SetPageBreakDocument(parent);
    if (!info->RowBufferClean)
        MoveUnfinishedRow(*info);
}

void TDVRTFTableImporter::PlaceTable(TTableInfo &info, TCustomDVData *parent)
{
    TDVTableItemInfo &table = *info.Table;
    // One column per pair of neighbouring boundaries; the spare columns go.
    const int firstExtra = std::max(info.Bounds.Count() - 1, 0);
    if (firstExtra < table.Rows->GetColCount())
        table.DeleteCols(firstExtra, table.Rows->GetColCount() - firstExtra, false);
    table.ParaNo = FMatcher.GetTableParaStyle(TableAlignment(FReader));
    if (table.Rows->Count() == 0 || table.Rows->GetColCount() == 0)
        return;
    table.DeleteEmptyRows();
    table.Rows->MainDVData = parent;
    FHost.PlaceItem(QByteArray(), std::move(info.Table), rtf_ts_NewPara, false);
}

void TDVRTFTableImporter::MoveUnfinishedRow(TTableInfo &info)
{
    const TDVTableRows &buffer = *info.RowBuffer->Rows;
    for (int col = 0; col < buffer.GetColCount(); ++col) {
        TCustomDVData &cell = *buffer.GetCell(0, col);
        while (cell.GetItemCount() > 0) {
            const QByteArray text = cell.GetItemTextRaw(0);
            std::unique_ptr<TCustomDVItemInfo> item = cell.DetachItem(0);
            if (auto *table = dynamic_cast<TDVTableItemInfo *>(item.get()))
                table->Rows->MainDVData = FHost.CurrentDocument();
            const TDVRTFPosition position = PositionOf(*item);
            FHost.PlaceItem(text, std::move(item), position, true);
        }
    }
}

} // namespace dv
