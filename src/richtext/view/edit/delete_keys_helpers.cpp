// Helpers shared by the selection deletion, the insertion at the caret and the Delete, Backspace and Enter
// keys.
#include "richtext/model/items/custom_item_info.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

// Answers the yes-or-no questions the editing keys ask about an item, and wraps the steps they
// share around an edit. The item tests accept numbers outside the document and return false, so
// callers can ask about itemNo - 1 or itemNo + 1 freely. The draw range and the touched lists are
// collected before items change; caret placement and list refresh come after the reformat.
bool TDVEditDVData::CanJoinNext(int itemNo, bool force) const
{
    return itemNo >= 0 && itemNo + 1 < GetItemCount() &&
           CanMergeTextItems(itemNo, GetItem(itemNo), force, GetItem(itemNo + 1));
}

void TDVEditDVData::PutCaretAtItem(int itemNo, int offs, bool keepStyles)
{
    PlaceCaretAtItem(itemNo, offs, true);
    UpdateCaret(true, keepStyles, false);
}

void TDVEditDVData::CaretParaRange(int &firstDNo, int &lastDNo)
{
    int lineFirst = 0;
    int lineLast = 0;
    GetLineBounds(CaretDrawIndex, lineFirst, lineLast);
    GetReformatParaRange(lineFirst, lineLast, firstDNo, lastDNo);
}

// Without a host every change is allowed; with one, its answer decides.
bool TDVEditDVData::EditorAllowsChange()
{
    return CaretHost == nullptr || CaretHost->BeforeChange();
}

TDVEditDVData::TDVTouchedLists TDVEditDVData::CollectTouchedLists(int first, int last)
{
    TDVTouchedLists lists;
    CollectRangeLists(first, last, lists.ListNos, lists.MarkerIndex);
    return lists;
}

// The lists come from before the edit, but itemNo must be a number valid after it.
void TDVEditDVData::RefreshTouchedLists(const TDVTouchedLists &lists, int itemNo)
{
    if (itemNo >= 0 && itemNo < GetItemCount())
        RefreshListNumbers(GetParaEnd(itemNo), lists.MarkerIndex, lists.ListNos);
}

bool TDVEditDVData::IsListMarkerAt(int itemNo) const
{
    return itemNo >= 0 && itemNo < GetItemCount() && GetItem(itemNo)->StyleNo == dvsListMarker;
}

bool TDVEditDVData::IsEmptyTextAt(int itemNo) const
{
    return itemNo >= 0 && itemNo < GetItemCount() && GetItem(itemNo)->StyleNo >= 0 && GetItemTextRaw(itemNo).isEmpty();
}

bool TDVEditDVData::IsFullLineAt(int itemNo) const
{
    return itemNo >= 0 && itemNo < GetItemCount() && GetItem(itemNo)->GetBoolProperty(dvbpFullWidth);
}

// Placing the caret comes first, since the conversion acts on the paragraph at the caret.
void TDVEditDVData::CaretAfterKey(int itemNo, int offs, bool convert)
{
    PutCaretAtItem(itemNo, offs, false);
    if (convert)
        ConvertParaStyles(CurParaStyleNo, cmParaStyle);
}

// Beeps on refusal, so call it only when a merge is really about to happen.
bool TDVEditDVData::CanMergeParagraphsAt(int secondNo)
{
    if (IsItemParaReadOnly(secondNo - 1) || IsItemParaReadOnly(secondNo) ||
        IsItemProtected(secondNo, dvprParaStartProtect) || ParaHasPersistentCheckpoint(secondNo)) {
        Beep();
        return false;
    }
    return true;
}

} // namespace dv
