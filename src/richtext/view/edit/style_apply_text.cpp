#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/style_apply_state.h"
#include "richtext/view/edit/style_apply_text_range.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/edit/unused_group_drop.h"

namespace dv {

void TDVEditDVData::ConvertTextStyles(int userData, TDVConversionMode mode, bool toWholeParagraphs)
{
    if (SelectionHolder != nullptr) {
        SelectionHolder->ApplyStyleConversionToNested(this, userData, true, mode);
        return;
    }
    const TDVStyle *style = GetStyle();
    if (style != nullptr && !style->TextStyles()[GetActualCurTextStyleNo()]->Protection.Contains(dvprDoNotAutoSwitch))
        AutoSwitchTextStyleNo = CurTextStyleNo;
    int newCurrent = CurTextStyleNo;
    if (StyleConversionProc && (State & dvstApplyingToCells) == 0)
        StyleConversionProc(GetParentControl(), CurTextStyleNo, CurParaStyleNo, userData, false, newCurrent,
                            toWholeParagraphs);
    if (!toWholeParagraphs && !SelectionExists(true, false)) {
        RestyleEmptyCaretItem(userData, newCurrent);
        SetCurTextStyleNo(newCurrent);
        return;
    }
    OpenUndoGroup(dvugTextStyle, QString(), true);
    const TDVUnusedGroupDrop unchanged(UndoList());
    int startDNo = 0;
    int endDNo = 0;
    int startDOffs = 0;
    int endDOffs = 0;
    GetSelectionBounds(startDNo, endDNo, startDOffs, endDOffs, true);
    const bool backward = !IsSelectionForward();
    TDVStyledPosition start;
    TDVStyledPosition end;
    DrawItem2Item(startDNo, startDOffs, start.ItemNo, start.Offset);
    DrawItem2Item(endDNo, endDOffs, end.ItemNo, end.Offset);
    if (toWholeParagraphs) {
        start = {FindParaStart(start.ItemNo), 0};
        start.Offset = GetItemStartOffset(start.ItemNo);
        end = {GetParaEnd(end.ItemNo), 0};
        end.Offset = GetItemEndOffset(end.ItemNo);
    }
    const int widthBefore = GetMinWidthOfChange(start.ItemNo, end.ItemNo);
    const int firstDNo = GetFirstDrawItemOfItem(FindParaStart(start.ItemNo));
    const int lastDNo = GetLastDrawItemOfItem(GetParaEnd(end.ItemNo));

    TDVTextRangeRestyler restyler(*this, userData, toWholeParagraphs);
    restyler.ConvertRange(start, end);
    restyler.JoinAround(start.ItemNo, end.ItemNo, start, end);

    const int widthAfter = GetMinWidthOfChange(start.ItemNo, end.ItemNo);
    const bool fullFormat = widthAfter != widthBefore && (widthBefore >= DocumentWidth || widthAfter >= DocumentWidth);
    {
        TStateBitGuard reformatting(State, dvstStyleReformatting);
        ReformatAfterEdit(fullFormat, firstDNo, lastDNo, restyler.AddedItems());
    }
    if (backward)
        SetSelectionBounds(end.ItemNo, start.ItemNo, end.Offset, start.Offset);
    else
        SetSelectionBounds(start.ItemNo, end.ItemNo, start.Offset, end.Offset);
    PlaceCaretAtSelectionEnd();
    SetCurTextStyleNo(newCurrent);
    UpdateCaretAfterRestyling();
    InvalidateDocView();
    NotifyStyleChange();
}

void TDVEditDVData::RestyleEmptyCaretItem(int userData, int newCurrent)
{
    if (CaretDrawIndex < 0 || CaretDrawIndex >= DrawItemCount())
        return;
    const int itemNo = DrawItem(CaretDrawIndex).ItemNo;
    if (GetItem(itemNo)->StyleNo < 0 || !GetItemTextRaw(itemNo).isEmpty())
        return;
    OpenUndoGroup(dvugTextStyle, QString(), true);
    const TDVUnusedGroupDrop unchanged(UndoList());
    TDVTextRangeRestyler(*this, userData, false).ConvertWhole(itemNo);
    {
        TStateBitGuard reformatting(State, dvstStyleReformatting);
        ReformatAfterEdit(false, CaretDrawIndex, CaretDrawIndex, 0);
    }
    PlaceCaretAt(CaretDrawIndex, GetDrawItemStartOffs(CaretDrawIndex));
    SetCurTextStyleNo(newCurrent);
    UpdateCaretAfterRestyling();
    NotifyStyleChange();
}

void TDVEditDVData::PlaceCaretAtSelectionEnd()
{
    if (SelEndDrawItem >= 0 && SelEndDrawItem < DrawItemCount())
        PlaceCaretAt(SelEndDrawItem, SelEndOffs);
}

void TDVEditDVData::UpdateCaretAfterRestyling()
{
    if (HasCaretStops())
        UpdateCaret(false, false, false);
}

int TDVEditDVData::GetLastDrawItemOfItem(int itemNo) const
{
    return itemNo + 1 < GetItemCount() ? GetFirstDrawItemOfItem(itemNo + 1) - 1 : DrawItemCount() - 1;
}

} // namespace dv
