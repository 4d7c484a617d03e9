#include "richtext/view/rtfimport/rtf_table_import.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/rtf/rtf_row_props.h"
#include "richtext/view/rtfimport/rtf_line_paragraph.h"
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
    // An empty cell gets its empty paragraph. The reader drops the paragraph between a nested table and the
    // cell's end, the end mark every nested table needs; when that paragraph is drawn as a line, the line is
    // the cell's last item and is kept.
    const TCustomDVData &cell = *FHost.CurrentDocument();
    const int count = cell.GetItemCount();
    if (count == 0 || (cell.GetItem(count - 1)->StyleNo == dvsTable && IsLineParagraph(FReader)))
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
    const TDVRTFRowProperties *row = FReader.GroupState().RowProps();
    if (row != nullptr && !row->Cells.IsEmpty()) {
        CommitTableRow(info, *row, FRowIndex, CellStyles(), FX);
        ++FRowIndex;
    } else {
        // A row without cell definitions has no place in the grid: its text follows the table.
        DetachBufferItems(info, info.Orphans);
    }
    info.RowBufferClean = true;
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
    TCustomDVData *parent = info->Parent;
    FinishImportedTable(*info, CellStyles(), FOptions.AutoHideTableGridLines, FOptions.TableWidthFromBounds, FX);
    const bool breakInTable = IsBufferCell(*info, FHost.PageBreakDocument());
    FHost.SetCurrentDocument(parent);
    FRowIndex = info->SavedRowIndex;
    FCellIndex = info->SavedCellIndex;
    PlaceTable(*info, parent);
    // A page break read inside the table comes after it.
    if (breakInTable)
        FHost.SetPageBreakDocument(parent);
    PlaceDetached(info->Orphans);
    if (!info->RowBufferClean) {
        std::vector<TDVDetachedItem> unfinished;
        DetachBufferItems(*info, unfinished);
        PlaceDetached(unfinished);
    }
    // After the outermost table the text goes on in the document of the text being read.
    if (FStack.IsEmpty())
        FHost.SetCurrentDocument(FHost.DestinationDocument());
}

void TDVRTFTableImporter::PlaceTable(TTableInfo &info, TCustomDVData *parent)
{
    TDVTableItemInfo &table = *info.Table;
    // One column per pair of neighbouring boundaries; the spare columns go.
    const int firstExtra = std::max(info.Bounds.Count() - 1, 0);
    if (firstExtra < table.Rows->GetColCount())
        table.DeleteCols(firstExtra, table.Rows->GetColCount() - firstExtra, false);
    // A left-aligned table of the main text starts at its left boundary (\trleft, a table inside a list item):
    // a negative one only moves the cell borders out into the margin so that the text lines up, and a nested
    // table sits in its cell.
    const TDVAlignment alignment = TableAlignment(FReader);
    const int32_t left = info.Bounds.Count() > 0 ? info.Bounds[0] : 0;
    const int32_t indent =
        alignment == dvaLeft && parent == FHost.DestinationDocument() && left > 0 ? TwipsToPixels(left, FX) : 0;
    table.ParaNo = FMatcher.GetTableParaStyle(alignment, indent);
    if (table.Rows->Count() == 0 || table.Rows->GetColCount() == 0)
        return;
    table.DeleteEmptyRows();
    // The grid grew row by row and each row had the spare columns: neither keeps room for entries now gone.
    table.Rows->ShrinkToFit();
    for (int row = 0; row < table.Rows->Count(); ++row)
        table.Rows->GetRow(row)->ShrinkToFit();
    table.Rows->MainDVData = parent;
    FHost.PlaceItem(QByteArray(), std::move(info.Table), rtf_ts_NewPara, false);
}

void TDVRTFTableImporter::DetachBufferItems(TTableInfo &info, std::vector<TDVDetachedItem> &items)
{
    const TDVTableRows &buffer = *info.RowBuffer->Rows;
    for (int col = 0; col < buffer.GetColCount(); ++col) {
        TCustomDVData &cell = *buffer.GetCell(0, col);
        while (cell.GetItemCount() > 0) {
            QByteArray text = cell.GetItemTextRaw(0);
            std::unique_ptr<TCustomDVItemInfo> item = cell.DetachItem(0);
            // Until it is placed, a table among them belongs to no document: the buffer cell goes away.
            if (auto *table = dynamic_cast<TDVTableItemInfo *>(item.get()))
                table->Rows->MainDVData = nullptr;
            items.push_back(TDVDetachedItem{std::move(text), std::move(item)});
        }
    }
}

void TDVRTFTableImporter::PlaceDetached(std::vector<TDVDetachedItem> &items)
{
    for (TDVDetachedItem &detached : items) {
        if (auto *table = dynamic_cast<TDVTableItemInfo *>(detached.Item.get()))
            table->Rows->MainDVData = FHost.CurrentDocument();
        const TDVRTFPosition position = PositionOf(*detached.Item);
        FHost.PlaceItem(detached.Text, std::move(detached.Item), position, true);
    }
    items.clear();
}

} // namespace dv
