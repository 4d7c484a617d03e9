// Cell attributes set from outside the grid, the focus cell, and the table's place in its document.
#include "richtext/view/controls/control_data.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_modify_scope.h"
#include "richtext/view/table/table_props.h"

namespace dv {

namespace {

// Records the cell's attributes (borders, background, colours, sizes) in one undo group of the editor's
// document, then changes them; a cell outside an editor just changes.
template <class Change> void ChangeCellAttributes(TDVTableItemInfo &table, int row, int col, Change change)
{
    TDVTableCellData &cell = ExistingCell(table, row, col);
    TDVTableModifyScope modify(table);
    TDVGridBracket bracket(table.Rows->Recorder);
    if (table.Rows->Recorder != nullptr)
        table.Rows->Recorder->RecordCellAttributes(row, col);
    change(cell);
}

} // namespace

void TDVTableItemInfo::SetCellVisibleBorders(bool left, bool top, bool right, bool bottom, int row, int col)
{
    const TDVBooleanRect &now = ExistingCell(*this, row, col).VisibleBorders;
    if (now.Left == left && now.Top == top && now.Right == right && now.Bottom == bottom)
        return;
    ChangeCellAttributes(*this, row, col,
                         [&](TDVTableCellData &cell) { cell.VisibleBorders.SetValues(left, top, right, bottom); });
    SetSizeChanged();
}

void TDVTableItemInfo::SetCellBackgroundImage(const TGraphic *picture, int row, int col)
{
    if (picture == ExistingCell(*this, row, col).GetBackgroundImage())
        return;
    ChangeCellAttributes(*this, row, col, [picture](TDVTableCellData &cell) { cell.SetBackgroundImage(picture); });
}

void TDVTableItemInfo::SetCellBestWidth(TDVHTMLLength value, int row, int col)
{
    if (ExistingCell(*this, row, col).BestWidth == value)
        return;
    ChangeCellAttributes(*this, row, col, [value](TDVTableCellData &cell) { cell.BestWidth = value; });
    SetSizeChanged();
}

void TDVTableItemInfo::SetCellBestHeight(int value, int row, int col)
{
    if (ExistingCell(*this, row, col).BestHeight == value)
        return;
    ChangeCellAttributes(*this, row, col, [value](TDVTableCellData &cell) { cell.BestHeight = value; });
    SetSizeChanged();
}

void TDVTableItemInfo::SetFocusedCell(int row, int col, TCustomDVFormattedData *tabData, int tabItemNo)
{
    FocusRow = row;
    FocusCol = col;
    const int itemNo = GetMyItemNo();
    if (auto *control = dynamic_cast<TDVControlData *>(Rows->MainDVData))
        control->SetFocusedItemNo(itemNo, tabData, tabItemNo);
    else if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData))
        formatted->SetFocusedItemNo(itemNo);
}

bool TDVTableItemInfo::IsInsideDocSelection()
{
    auto *document = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    if (document == nullptr)
        return false;
    if ((document->State & dvstCompletelySelected) != 0)
        return true;
    const int itemNo = GetMyItemNo();
    int startNo = -1;
    int endNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    document->GetSelectionBoundsItems(startNo, endNo, startOffs, endOffs, true);
    if (itemNo < 0 || startNo < 0 || endNo < 0)
        return false;
    const bool startsBefore = startNo < itemNo || (startNo == itemNo && startOffs == 0);
    const bool endsAfter = endNo > itemNo || (endNo == itemNo && endOffs == 1);
    return startsBefore && endsAfter;
}

void TDVTableItemInfo::UpdateOrigin()
{
    auto *document = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData);
    const int itemNo = GetMyItemNo();
    if (document != nullptr && itemNo >= 0)
        document->GetItemClientCoords(itemNo, OriginX, OriginY);
}

} // namespace dv
