// Placing the caret: the control's caret and what follows the caret (current styles, current item, lit
// hyperlink).
#include "richtext/view/edit/edit_data.h"

#include "richtext/view/edit/caret_stops.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/edit/caret_host.h"
#include "richtext/view/format/formatted_types.h"

#include <algorithm>

namespace dv {

namespace {

// The caret's width in pixels; its x is moved left by half of it.
constexpr int CaretWidth = 1;
// Pixels added to the caret above and below the draw item.
constexpr int ExtraCaretHeight = 0;
// The caret's height before the extra height is added never exceeds this.
constexpr int MaxCaretHeight = 1000;
// Yes/no question of a non-text item: the current text style follows its associated text style.
constexpr int dvbpSwitchesTextStyle = 13;

} // namespace

void TDVEditDVData::BuildCaretStops(int wanted)
{
    TDVCaretPlace caret{CaretDrawIndex, CaretStop};
    dv::BuildCaretStops(*this, wanted, caret, CaretStops);
    CaretDrawIndex = caret.DrawIndex;
    CaretStop = caret.Stop;
}

void TDVEditDVData::ResetInvalidCaret()
{
    CaretDrawIndex = 0;
    CaretStop = 0;
    if (DrawItemCount() > 1 && GetDrawItemStyle(0) == dvsListMarker)
        CaretDrawIndex = 1;
    BuildCaretStops(-2 + GetDrawItemStartOffs(CaretDrawIndex));
    throw EDocViewError("Invalid caret position. Please contact the developer, if you can reproduce this problem");
}

bool TDVEditDVData::CaretHiddenByOwner()
{
    // A cell editor that shows its cell as part of a cell selection is drawn selected as a whole.
    if (SelectionHolder != nullptr || (State & dvstCompletelySelected) != 0)
        return true;
    // A table cell edited in place shows its own caret.
    return GetChosenDVData() != nullptr && GetInplaceEditor() != nullptr;
}

void TDVEditDVData::PlaceSystemCaret(int x, int y, int height, int drawItemHeight)
{
    if (CaretHost == nullptr) {
        CaretHeight = height;
        return;
    }
    const bool focused = CaretHost->CaretHostFocused();
    if (CaretHeight != 0 && focused) {
        CaretHost->HideCaret();
        CaretHost->DestroyCaret();
    }
    if (height != 0 && focused && CaretHost->CaretAllowed()) {
        CaretHost->CreateCaret(CaretWidth, height + 2 * ExtraCaretHeight);
        // The caret runs from 2 pixels above the draw item down to its bottom edge.
        CaretHost->SetCaretPos(x - GetHOffs() - CaretWidth / 2,
                               y - GetVOffs() + drawItemHeight + 1 - ExtraCaretHeight - height);
        CaretHost->ShowCaret();
    }
    CaretHeight = height;
}

void TDVEditDVData::CaretItemChanged(bool keepStyles)
{
    int itemNo = DrawItem(CaretDrawIndex).ItemNo;
    if (!keepStyles)
        SetCurParaStyleFromCaret(GetItemPara(itemNo));
    TCustomDVItemInfo *item = GetItem(itemNo);
    if (item->GetBoolProperty(dvbpClickSelect)) {
        SetCurrentItem(item);
        InvalidateDocView();
    } else if (CurrentItem() != nullptr) {
        SetCurrentItem(nullptr);
        InvalidateDocView();
    }
    // A selection made backwards takes its style from the first selected item.
    if (SelStartDrawItem >= 0 && !IsSelectionForward() && SelEndOffs >= GetDrawItemEndOffs(SelEndDrawItem) &&
        SelEndDrawItem + 1 < DrawItemCount()) {
        const int next = DrawItem(SelEndDrawItem + 1).ItemNo;
        if (!GetItem(next)->IsParaStart())
            itemNo = next;
    }
    if (!keepStyles)
        FollowTextStyleOf(itemNo);
    LightJumpAtCaret(*GetItem(DrawItem(CaretDrawIndex).ItemNo));
}

void TDVEditDVData::FollowTextStyleOf(int itemNo)
{
    const TCustomDVItemInfo &item = *GetItem(itemNo);
    int styleNo = -1;
    if (item.StyleNo >= 0)
        styleNo = item.StyleNo;
    else if (item.GetAssociatedTextStyleNo() >= 0 && item.GetBoolProperty(dvbpSwitchesTextStyle))
        styleNo = item.GetAssociatedTextStyleNo();
    TDVStyle *style = GetStyle();
    if (styleNo < 0 || style == nullptr)
        return;
    const int resolved = item.StyleNo >= 0 ? GetItemStyle(itemNo) : styleNo;
    const auto noAutoSwitch = [&](int s) {
        return s >= 0 && s < style->TextStyles().Count() &&
               style->TextStyles().GetItem(s)->Protection.Contains(dvprDoNotAutoSwitch);
    };
    if (noAutoSwitch(resolved)) {
        if (!noAutoSwitch(AutoSwitchTextStyleNo))
            SetCurTextStyleFromCaret(AutoSwitchTextStyleNo);
        return;
    }
    SetCurTextStyleFromCaret(styleNo);
    AutoSwitchTextStyleNo = styleNo;
}

void TDVEditDVData::LightJumpAtCaret(const TCustomDVItemInfo &item)
{
    if (item.GetBoolPropertyEx(dvbpHotColdJump, GetStyle()) &&
        (CaretHost == nullptr || CaretHost->HighlightsJumpsAtCaret())) {
        Interaction().HotJumpId = item.JumpId;
        State |= dvstDrawHover | dvstCaretLitJump;
        InvalidateDocView();
    } else if ((State & dvstCaretLitJump) != 0) {
        Interaction().HotJumpId = -1;
        State &= ~(dvstDrawHover | dvstCaretLitJump);
        InvalidateDocView();
    }
}

void TDVEditDVData::SetCurParaStyleFromCaret(int paraNo)
{
    if (CaretHost != nullptr)
        CaretHost->SetCurParaStyle(paraNo);
    else
        CurParaStyleNo = paraNo;
}

void TDVEditDVData::SetCurTextStyleFromCaret(int styleNo)
{
    if (CaretHost != nullptr)
        CaretHost->SetCurTextStyle(styleNo);
    else
        CurTextStyleNo = styleNo;
}

void TDVEditDVData::CaretMovedEvent()
{
    if (CaretHost != nullptr)
        CaretHost->CaretMoved();
}

void TDVEditDVData::UpdateCaret(bool makeVisible, bool keepStyles, bool prepareResizer)
{
    if (IsFormattingLocked())
        return;
    if (prepareResizer) {
        CheckResizer();
        if (CaretHost != nullptr)
            CaretHost->RepaintNow();
    }
    if (CaretHiddenByOwner()) {
        if (CaretHost != nullptr)
            CaretHost->HideCaret();
        CaretMovedEvent();
        return;
    }
    if (Resizer) {
        // A resized item shows no caret.
        if (CaretHost != nullptr)
            CaretHost->HideCaret();
    } else {
        int x = 0;
        int y = 0;
        int height = 0;
        int drawItemHeight = 0;
        if (CaretDrawIndex != -1) {
            if (CaretStop < 0 || CaretStop >= CaretStops.Count())
                ResetInvalidCaret();
            const TDVCharPos &stop = *CaretStops.GetItem(CaretStop);
            CaretDrawIndex = stop.StopDrawIndex;
            const TDVDrawLineInfo &d = DrawItem(CaretDrawIndex);
            height = std::min(d.Height + 2, MaxCaretHeight);
            x = stop.StopX - 1 + stop.StopShift;
            y = d.Top - 1;
            drawItemHeight = d.Height;
        }
        // The window scrolls to the caret before the caret moves: the caret's widget, taken away or put
        // elsewhere, leaves its place to be painted, and while such a place waits the window cannot move its
        // pixels for a scroll but has to paint them all again.
        if (makeVisible && height != 0 && Interaction().CaptureItem == nullptr)
            ShowRectangle(x, y, 5, height);
        PlaceSystemCaret(x, y, height, drawItemHeight);
    }
    if (CaretDrawIndex != -1)
        CaretItemChanged(keepStyles);
    CaretMovedEvent();
}

} // namespace dv
