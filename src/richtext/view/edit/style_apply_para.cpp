#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/style_apply_state.h"
#include "richtext/view/edit/undo_list.h"

namespace dv {

TDVIntegerList TDVEditDVData::ParaNumbers(int first, int last) const
{
    TDVIntegerList paraNos;
    for (int itemNo = first; itemNo <= last; ++itemNo)
        paraNos.Add(GetItemPara(itemNo));
    return paraNos;
}

void TDVEditDVData::ConvertParaStyles(int userData, TDVConversionMode mode)
{
    if (SelectionHolder != nullptr) {
        SelectionHolder->ApplyStyleConversionToNested(this, userData, true, mode);
        return;
    }
    int startDNo = CaretDrawIndex;
    int endDNo = CaretDrawIndex;
    int startDOffs = 0;
    int endDOffs = 0;
    if (SelectionExists(true, false)) {
        GetSelectionBounds(startDNo, endDNo, startDOffs, endDOffs, true);
    } else if (startDNo >= 0 && startDNo < DrawItemCount()) {
        startDOffs = GetDrawItemStartOffs(startDNo);
        endDOffs = startDOffs;
    } else {
        NotifyStyleChange();
        return;
    }
    int first = DrawItem(startDNo).ItemNo;
    int last = DrawItem(endDNo).ItemNo;
    // Nested documents are converted only in items that lie wholly inside the selection.
    const int firstFull = startDOffs >= GetDrawItemEndOffs(startDNo) ? first + 1 : first;
    const int lastFull = endDOffs <= GetDrawItemStartOffs(endDNo) ? last - 1 : last;

    int selStartItem = 0;
    int selEndItem = 0;
    int selStartOffs = 0;
    int selEndOffs = 0;
    GetSelectionBoundsItems(selStartItem, selEndItem, selStartOffs, selEndOffs, false);
    first = FindParaStart(first);
    last = GetParaEnd(last);

    bool fullFormat = false;
    bool changed = false;
    if (mode == cmParaStyle) {
        const TDVIntegerList before = ParaNumbers(first, last);
        DoSetParaRange(first, last, fullFormat, userData);
        changed = ParaNumbers(first, last) != before;
    } else {
        TDVIntegerList paraNos;
        for (int itemNo = first; itemNo <= last; ++itemNo) {
            const int paraNo = GetItemPara(itemNo);
            int newParaNo = paraNo;
            if (StyleConversionProc)
                StyleConversionProc(GetParentControl(), paraNo, paraNo, userData, false, newParaNo, true);
            paraNos.Add(newParaNo);
        }
        changed = DoSetParaList(first, paraNos, fullFormat);
    }
    // A table whose cells took other paragraph styles is laid out again even where no paragraph of this
    // document changed.
    for (int itemNo = firstFull; itemNo <= lastFull; ++itemNo)
        if (GetItem(itemNo)->ApplyStyleConversionToNested(this, userData, false, mode))
            changed = true;

    if (changed) {
        {
            TStateBitGuard reformatting(State, dvstStyleReformatting);
            ReformatAfterEdit(fullFormat, GetFirstDrawItemOfItem(first), GetLastDrawItemOfItem(last), 0);
        }
        SetSelectionBounds(selStartItem, selEndItem, selStartOffs, selEndOffs);
        InvalidateDocView();
        PlaceCaretAtSelectionEnd();
    }
    UpdateCaretAfterRestyling();
    NotifyStyleChange();
}

} // namespace dv
