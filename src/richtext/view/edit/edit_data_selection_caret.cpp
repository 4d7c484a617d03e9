// The caret of the editing document following the selection.
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/live_spelling_control.h"
#include "richtext/view/edit/caret_stops.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

namespace {

// Items that a click selects whole besides the resizable ones.
constexpr int dvbpSelectedByClick = 11;

} // namespace

void TDVEditDVData::SelectionChanged(bool makeVisible)
{
    if (TCustomDocViewEdit *editor = EditorControl())
        editor->CaretMovedHook();
    // The caret never stands on a list marker: a selection ending there ends at the text after it.
    if (SelEndDrawItem >= 0 && SelEndDrawItem + 1 < DrawItemCount() &&
        GetDrawItemStyle(SelEndDrawItem) == dvsListMarker) {
        ++SelEndDrawItem;
        SelEndOffs = GetDrawItemStartOffs(SelEndDrawItem);
    }
    if (SelEndDrawItem >= 0) {
        CaretDrawIndex = SelEndDrawItem;
        BuildCaretStops(SelEndOffs - 2);
    }
    UpdateResizer();
    UpdateCaret(makeVisible, false, false);
    ResetAnimation();
}

bool TDVEditDVData::IsBeingCleared()
{
    for (TCustomDVData *data = this; data != nullptr; data = data->GetAbsoluteParentData())
        if ((data->State & dvstClearing) != 0)
            return true;
    return false;
}

void TDVEditDVData::ReleaseSelectionHolder(TCustomDVItemInfo *newHolder)
{
    const bool hadHolder = SelectionHolder != nullptr;
    TDocViewDVData::ReleaseSelectionHolder(newHolder);
    if (hadHolder && !IsBeingCleared())
        CaretMovedEvent();
}

void TDVEditDVData::SetSelectionHolder(TCustomDVItemInfo *item)
{
    const TCustomDVItemInfo *before = SelectionHolder;
    TDocViewDVData::SetSelectionHolder(item);
    if (item != before)
        CaretMovedEvent();
}

void TDVEditDVData::BeginSelectionChange()
{
    TCustomDocViewEdit *editor = EditorControl();
    if (editor == nullptr)
        return;
    TCustomDocViewEdit &innermost = editor->GetInnermostEditor();
    const int itemNo = innermost.CaretItemNo();
    if (itemNo >= 0)
        ViewLiveSpelling(DocView).LiveSpellingRecheckItem(innermost.EditData().GetSourceData(), itemNo);
}

void TDVEditDVData::ClickItemSelect()
{
    if (Interaction().PressedDrawItemNo != Interaction().HotDrawItemNo || Interaction().PressedDrawItemNo < 0 ||
        Interaction().PressedDrawItemNo >= DrawItemCount())
        return;
    const TCustomDVItemInfo *item = GetItem(DrawItem(Interaction().PressedDrawItemNo).ItemNo);
    if (!item->GetBoolProperty(dvbpResizable) && !item->GetBoolProperty(dvbpSelectedByClick))
        return;
    if (SelectionExists(false, false))
        return;
    SelStartDrawItem = SelEndDrawItem = Interaction().PressedDrawItemNo;
    SelStartOffs = 0;
    SelEndOffs = 1;
}

void TDVEditDVData::StartSelectionAtCaret()
{
    // The document holds one selection: cells selected in a table stop being selected when a text selection
    // starts.
    if (SelectionHolder != nullptr)
        ReleaseSelectionHolder(nullptr);
    if (SelectionExists(true, false) || !HasCaretStops())
        return;
    AnchorSelectionAtCaret();
}

void TDVEditDVData::AnchorEmptySelectionAtCaret()
{
    if (HasCaretStops() && SelStartDrawItem >= 0 && SelStartDrawItem == SelEndDrawItem && SelStartOffs == SelEndOffs)
        AnchorSelectionAtCaret();
}

void TDVEditDVData::AnchorSelectionAtCaret()
{
    const TDVCharPos &stop = CurrentCaretStop();
    SelStartDrawItem = SelEndDrawItem = stop.StopDrawIndex;
    SelStartOffs = SelEndOffs = stop.StopOffset;
}

void TDVEditDVData::ExtendSelectionToCaret()
{
    if (!HasCaretStops())
        return;
    // A selection always has an anchor: without one it starts where the caret is now.
    if (SelStartDrawItem < 0)
        StartSelectionAtCaret();
    const TDVCharPos &stop = CurrentCaretStop();
    // A caret that only crossed a line wrap or an item boundary selects nothing: the anchor goes with it, so
    // that Backspace and Delete see no selection and the next extension starts from one place.
    if (IsOnePlace(SelStartDrawItem, SelStartOffs, stop.StopDrawIndex, stop.StopOffset)) {
        SelStartDrawItem = stop.StopDrawIndex;
        SelStartOffs = stop.StopOffset;
    }
    SelEndDrawItem = stop.StopDrawIndex;
    SelEndOffs = stop.StopOffset;
    const TDVStyle *style = GetStyle();
    if (style != nullptr && style->SelectionMode == dvsmParagraph)
        ExpandSelectionToParagraphs(true);
    SelectionChanged(true);
    // The selection's highlight changed between the old and the new end.
    InvalidateDocView();
    DoSelect();
}

} // namespace dv
