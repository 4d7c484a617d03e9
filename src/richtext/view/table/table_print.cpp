#include "richtext/view/table/table_item_info.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/print/printable_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_page_split.h"
#include "richtext/view/table/table_paint.h"
#include "richtext/view/table/table_print_cell.h"
#include "richtext/view/table/table_resolution_scope.h"

namespace dv {

namespace {

// A single cell holding one empty text item of text style 0 and paragraph style 0 prints nothing of its own.
bool PrintsNothing(const TDVTableCellData &cell)
{
    if (cell.ColSpan != 1 || cell.RowSpan != 1 || cell.GetItemCount() != 1)
        return false;
    const TCustomDVItemInfo *item = cell.GetItem(0);
    return item->StyleNo == 0 && item->ParaNo == 0 && cell.GetItemTextRaw(0).isEmpty();
}

} // namespace

std::unique_ptr<TDVDrawLineInfo> TDVTableItemInfo::CreatePrintingDrawItem(TCustomDVData *document,
                                                                          const TDVDeviceResolution &res)
{
    auto print = std::make_unique<TDVTablePrintInfo>(this, res);
    // The cell copies print on the pages of the print job's document at the root of the chain.
    auto *main = document != nullptr ? dynamic_cast<TCustomPrintableDVData *>(document->GetRootData()) : nullptr;
    TDVList<TCustomDVFormattedData> &copies = *print->PrintFormatting.PrintCells;
    for (int r = 0; r < Rows->Count(); ++r) {
        const TDVTableRow &row = *Rows->GetRow(r);
        for (int c = 0; c < row.Count(); ++c) {
            TDVTableCellData *cell = row.GetCell(c);
            if (main == nullptr || cell == nullptr || PrintsNothing(*cell)) {
                copies.Add(nullptr);
                continue;
            }
            auto copy = std::make_unique<TCellPtblDVData>(main->DocView, cell, main);
            copy->RectColor = GetCellColor(*cell);
            copy->Transparent = cell->Color == bv::clNone;
            copies.Add(std::move(copy));
        }
    }
    return print;
}

TCellPtblDVData *TDVTableItemInfo::GetPrintCell(const TDVTableItemFormattingInfo &info, int row, int col) const
{
    if (info.PrintCells == nullptr)
        return nullptr;
    const int index = row * Rows->GetColCount() + col;
    return index < info.PrintCells->Count() ? static_cast<TCellPtblDVData *>(info.PrintCells->Items(index)) : nullptr;
}

void TDVTableItemInfo::Print(bv::platform::Canvas &canvas, int x, int y, int, bool preview, bool correction,
                             const TDVDeviceResolution &, TDVDrawLineInfo *drawItem, int part, TDVColorMode colorMode,
                             TCustomDVData *)
{
    auto *print = dynamic_cast<TDVTablePrintInfo *>(drawItem);
    if (print == nullptr)
        return;
    TDVTablePrintRows rows;
    rows.Preview = preview;
    rows.Correction = correction;
    if (part < 0) {
        rows.Count = Rows->Count();
    } else {
        if (part >= print->PartsList.Count())
            throw EDocViewError("Internal printing error");
        const auto &piece = static_cast<const TDVTablePrintPart &>(*print->PartsList.GetPart(part));
        rows.First = piece.StartRow;
        rows.Count = piece.RowCount;
        rows.Heading = print->RepeatHeading;
        rows.Part = &piece;
    }
    const TDVTableResolutionScope scope(*this, &print->Res);
    TDVTablePainter(*this, print->PrintFormatting, canvas, dvtdsPrinting, TablePaintClip(canvas), colorMode)
        .PaintPrinted(x, y, rows);
}

} // namespace dv
