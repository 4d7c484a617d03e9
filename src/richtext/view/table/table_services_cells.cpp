// Cell attributes set from outside the grid, the focus cell, and the table's place in its document.
#include "richtext/model/draw/boolean_rect.h"
#include "richtext/view/controls/control_data.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/formatted_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_props.h"
#include "richtext/view/table/table_props_records.h"

namespace dv {

void TDVTableItemInfo::SetCellVisibleBorders(bool left, bool top, bool right, bool bottom, int row, int col)
{
    TDVTableCellData &cell = ExistingCell(*this, row, col);
    TDVBooleanRect value;
    value.SetValues(left, top, right, bottom);
    // Equal borders return before the editor call and before a new layout is asked for.
    if (cell.VisibleBorders.IsEqual(value))
        return;
    // The cell is written here only when the editor path did not take the change; the size change
    // is flagged in both cases.
    if (!ChangeVisibleBordersInEditor(*this, row, col, value))
        cell.VisibleBorders.SetValues(left, top, right, bottom);
    SetSizeChanged();
}

void TDVTableItemInfo::SetCellBackgroundImage(const TGraphic *picture, int row, int col)
{
    TDVTableCellData &cell = ExistingCell(*this, row, col);
    // An address comparison, as for the table's own picture: the object already in use is not set
    // again.
    if (picture == cell.GetBackgroundImage())
        return;
    if (!ChangeBackgroundImageInEditor(*this, row, col, picture))
        cell.SetBackgroundImage(picture);
}

void TDVTableItemInfo::SetCellBestWidth(TDVHTMLLength value, int row, int col)
{
    // An unchanged width is left alone, so it does not reach SetCellProperty.
    if (ExistingCell(*this, row, col).BestWidth != value)
        SetCellProperty(-1, "BestWidth", value, row, col, true, true);
}

void TDVTableItemInfo::SetCellBestHeight(int value, int row, int col)
{
    if (ExistingCell(*this, row, col).BestHeight != value)
        SetCellProperty(-1, "BestHeight", value, row, col, true, false);
}

void TDVTableItemInfo::SetFocusedCell(int row, int col, TCustomDVFormattedData *tabData, int tabItemNo)
{
    // The focus cell is stored before the document is told, so it already names the new cell when
    // SetFocusedItemNo runs. Just a TDVControlData document also receives tabData and tabItemNo; a
    // table without a document keeps the cell and tells nobody.
    FocusRow = row;
    FocusCol = col;
    const int itemNo = GetMyItemNo();
    if (auto *control = dynamic_cast<TDVControlData *>(Rows->MainDVData))
        control->SetFocusedItemNo(itemNo, tabData, tabItemNo);
    else if (auto *formatted = dynamic_cast<TCustomDVFormattedData *>(Rows->MainDVData))
        formatted->SetFocusedItemNo(itemNo);
}

// Tells whether the document's selection covers the table's item whole. Offset 0 is before the
// item and 1 after it. For a table at item 4, a selection from item 4 offset 0 to item 4 offset 1
// counts, while one from item 4 offset 1 to item 6 does not.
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
    // A negative number means there are no usable bounds or the table has no place in the
    // document.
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
    // Without a formatted document or an item number, OriginX and OriginY keep their last values.
    if (document != nullptr && itemNo >= 0)
        document->GetItemClientCoords(itemNo, OriginX, OriginY);
}

} // namespace dv
