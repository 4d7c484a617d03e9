#include "richtext/view/format/formatted_data.h"

#include "richtext/view/format/font_info_cache.h"

#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/line_formatter.h"

#include <utility>

namespace dv {

namespace {

// Where the view stood before a pass that keeps the scroll position and the selection.
struct TDVKeptView
{
    int StartItemNo = -1;
    int EndItemNo = -1;
    int StartOffs = 0;
    int EndOffs = 0;
    // The item at the top of the window and the distance of the window's top below its first draw item.
    int TopItemNo = -1;
    int TopOffset = 0;
    int VOffs = 0;
};

// The prepared fonts of one pass, given back to the document (which frees them when it made them) also when
// the layout fails.
struct TDVFontInfoCacheScope
{
    TDVFontInfoCacheScope(TCustomDVFormattedData &document, bv::platform::Canvas &canvas)
        : Document(document), Cache(document.GetFontInfoCache(canvas, &document))
    {
    }
    ~TDVFontInfoCacheScope() { Document.DestroyFontInfoCache(Cache); }
    TDVFontInfoCacheScope(const TDVFontInfoCacheScope &) = delete;
    TDVFontInfoCacheScope &operator=(const TDVFontInfoCacheScope &) = delete;

    TCustomDVFormattedData &Document;
    TDVFontInfoCache *Cache;
};

bool PassedStop(const TDVFormatState &state)
{
    return state.StopBelow >= 0 && state.Baseline > state.StopBelow;
}

} // namespace

void TCustomDVFormattedData::FormatForced(bool layoutFlag1)
{
    Format(false, true, false, 0, GetCanvas(), false, layoutFlag1, false);
}

void TCustomDVFormattedData::LockFormatting()
{
    State |= dvstFormattingLocked;
}

void TCustomDVFormattedData::UnlockFormatting()
{
    State &= ~dvstFormattingLocked;
}

bool TCustomDVFormattedData::IsFormattingLocked() const
{
    return (State & dvstFormattingLocked) != 0;
}

void TCustomDVFormattedData::Format(bool onlyResized, bool forceFormat, bool noScroll, int depth,
                                    bv::platform::Canvas *canvas, bool onlyTail, bool layoutFlag1, bool layoutFlag2)
{
    if (SkipNextFormat) {
        SkipNextFormat = false;
        return;
    }
    if (depth > 1 || GetStyle() == nullptr || IsFormattingLocked())
        return;
    if (canvas == nullptr)
        canvas = GetCanvas();
    if (canvas == nullptr)
        return;
    if (depth > 0) {
        RunFormatPass(onlyResized, forceFormat, noScroll, depth, *canvas, onlyTail, layoutFlag1, layoutFlag2);
        return;
    }
    LockFormatting();
    try {
        RunFormatPass(onlyResized, forceFormat, noScroll, depth, *canvas, onlyTail, layoutFlag1, layoutFlag2);
    } catch (...) {
        EndFormatPass();
        throw;
    }
    EndFormatPass();
}

void TCustomDVFormattedData::EndFormatPass()
{
    UnlockFormatting();
    LastFormattedItem = GetItemCount() - 1;
    AfterFormatting(0, GetItemCount() - 1, false);
}

void TCustomDVFormattedData::RunFormatPass(bool onlyResized, bool forceFormat, bool noScroll, int depth,
                                           bv::platform::Canvas &canvas, bool onlyTail, bool layoutFlag1,
                                           bool layoutFlag2)
{
    // What the pass keeps is taken and given back at depth 0 only: a nested pass runs after the outer one
    // rebuilt the draw items, so the selection's draw-item positions are not valid during it.
    TDVKeptView kept;
    if (onlyResized && depth == 0) {
        GetSelectionBoundsItems(kept.StartItemNo, kept.EndItemNo, kept.StartOffs, kept.EndOffs, false);
        if (!noScroll && DrawItemCount() > 0) {
            const int dNo = std::min(FindDrawItemAtY(GetVOffs(), 1), DrawItemCount() - 1);
            kept.TopItemNo = DrawItem(dNo).ItemNo;
            kept.TopOffset = GetVOffs() - DrawItem(dNo).Top;
        }
    }
    if (onlyTail && depth == 0)
        kept.VOffs = GetVOffs();

    TDVFormatState state;
    GetDeviceResolution(canvas, state.Res);
    const int left = ScaleXToDevice(GetLeftMargin(), state.Res);
    const int right = ScaleXToDevice(GetRightMargin(), state.Res);
    state.Res.DeviceLeftMargin = left;
    const bool sameResolution =
        state.Res.ScreenPpiX == state.Res.DevicePpiX && state.Res.ScreenPpiY == state.Res.DevicePpiY;
    const int minTextWidth = ScaleXToDevice(GetMinTextWidth(), state.Res);
    const int oldDocumentWidth = DocumentWidth;
    const int oldWrapWidth = WrapWidth;
    // Paper does not scroll sideways: a document laid out for a printer is as wide as its printable area
    // whatever its widest item (pictures shrink to it, the rest is cut at the margin); a view widens to
    // its widest item and scrolls.
    const bool paper = (GetDocumentFlags() & dvflPrinter) != 0;
    if (paper)
        DocumentWidth = std::max(GetWidth() - left - right, 1);
    else
        DocumentWidth = std::max(
            std::max(GetWidth() - left - right, GetMinDocumentWidth(sameResolution ? nullptr : &state.Res, &canvas)),
            minTextWidth);
    const int maxTextWidth = ScaleXToDevice(GetMaxTextWidth(), state.Res);
    if ((GetOptions() & dvoClientTextWidth) != 0 && !paper)
        WrapWidth = std::max(GetWidth() - left - right, minTextWidth);
    else if (GetMaxTextWidth() <= 0 || DocumentWidth <= maxTextWidth)
        WrapWidth = DocumentWidth;
    else
        WrapWidth = maxTextWidth;

    // Where the vertical bar is off but comes on for a document higher than the client area, a trial pass
    // stops once the lines pass the client area's bottom: the bar is switched on and the one full pass
    // follows at the width it leaves, instead of a full pass at a width that does not stay.
    if (depth == 0 && !onlyTail && VScrollBarWouldNarrow())
        state.StopBelow = GetHeight();
    bool stoppedEarly = false;
    if (!onlyResized || DocumentWidth != oldDocumentWidth || WrapWidth != oldWrapWidth || forceFormat) {
        LayOutItems(state, canvas, onlyTail, layoutFlag1, layoutFlag2);
        stoppedEarly = PassedStop(state);
    }

    const int oldWidth = GetWidth();
    const int oldHeight = GetHeight();
    SkipNextFormat = true;
    AdjustScrollBars(GetLeftMargin() + DocumentWidth + GetRightMargin(), DocumentHeight, true);
    SkipNextFormat = false;
    if (GetWidth() != oldWidth || GetHeight() != oldHeight || stoppedEarly) {
        UnlockFormatting();
        Format(onlyResized, forceFormat || stoppedEarly, false, depth + 1, &canvas, false, layoutFlag1, layoutFlag2);
        if (depth == 0)
            LockFormatting();
    }
    if (depth > 0)
        return;

    if (onlyResized && !noScroll && kept.TopItemNo >= 0) {
        const int dNo = kept.TopItemNo < GetItemCount() ? GetFirstDrawItemOfItem(kept.TopItemNo) : -1;
        ScrollTo(dNo >= 0 ? DrawItem(dNo).Top + kept.TopOffset : 0, false);
    }
    PlaceControls();
    if (onlyTail)
        ScrollTo((GetOptions() & dvoScrollToEnd) != 0 ? DocumentHeight : kept.VOffs, true);
    if (onlyResized)
        SetSelectionBounds(kept.StartItemNo, kept.EndItemNo, kept.StartOffs, kept.EndOffs);
}

void TCustomDVFormattedData::PlaceControls(int firstDNo, int lastDNo)
{
    if ((GetDocumentFlags() & dvflNoControlPlacement) != 0 || (State & dvstNoControlPlacement) != 0) {
        SetPlacedOffs(PlacedHOffs(), NotPlaced);
        return;
    }
    // A document without controls or tables has nothing to place: no walk over its draw items.
    if (!HoldsPlacedItems())
        return;
    if (GetHOffs() != PlacedHOffs() || GetVOffs() != PlacedVOffs()) {
        firstDNo = 0;
        lastDNo = DrawItemCount() - 1;
        SetPlacedOffs(GetHOffs(), GetVOffs());
    }
    for (int d = std::max(firstDNo, 0); d <= lastDNo && d < DrawItemCount(); ++d) {
        const TDVDrawLineInfo &drawItem = DrawItem(d);
        if (GetItemStyle(drawItem.ItemNo) < 0)
            static_cast<TDVNonTextItemInfo *>(GetItem(drawItem.ItemNo))
                ->MoveTo(drawItem.Left - GetHOffs(), drawItem.Top - GetVOffs());
    }
}

int TCustomDVFormattedData::LayOutItemRange(TDVFormatState &state, bv::platform::Canvas &canvas, int firstItemNo,
                                            int lastItemNo, bool lastLine)
{
    state.Canvas = &canvas;
    state.TextCanvas = &canvas;
    CreateFontInfoCache(canvas);
    TDVFontInfoCacheScope cache(*this, canvas);
    state.FontCache = cache.Cache;
    TDVLineFormatter formatter(*this, state);
    for (int itemNo = firstItemNo; itemNo <= lastItemNo && !PassedStop(state); ++itemNo)
        formatter.LayOutItem(itemNo);
    const int extra = formatter.FinishLastLine(lastLine);
    state.FontCache = nullptr;
    return extra;
}

void TCustomDVFormattedData::LayOutItems(TDVFormatState &state, bv::platform::Canvas &canvas, bool onlyTail,
                                         bool layoutFlag1, bool layoutFlag2)
{
    // The margins are screen pixels, like the other style values: on a printer they are scaled to the device.
    const int topMargin = ScaleYToDevice(GetTopMargin(), state.Res);
    const int bottomMargin = ScaleYToDevice(GetBottomMargin(), state.Res);
    int firstItemNo = 0;
    if (onlyTail) {
        firstItemNo = LastFormattedItem + 1;
        state.Baseline = DocumentHeight - bottomMargin;
        if (LastFormattedItem >= 0 && LastFormattedItem < GetItemCount())
            state.Baseline -=
                ScaleYToDevice(GetStyle()->ParaStyles().GetItem(GetItemPara(LastFormattedItem))->SpaceAfter, state.Res);
    } else {
        DropFormatting();
        state.Baseline = topMargin;
    }
    state.InsertAt = DrawItemCount();
    state.LayoutFlag1 = layoutFlag1 ? 1 : 0;
    state.LayoutFlag2 = layoutFlag2 ? 1 : 0;
    const int extra =
        LayOutItemRange(state, canvas, firstItemNo, GetItemCount() - 1, (State & dvstPagePartNotLast) == 0);

    DocumentHeight = bottomMargin + state.Baseline + state.Below + extra;
    if (GetItemCount() > 0)
        DocumentHeight +=
            ScaleYToDevice(GetStyle()->ParaStyles().GetItem(GetItemPara(GetItemCount() - 1))->SpaceAfter, state.Res);
    AdjustVStep();
    const TDVJumpList &jumps = std::as_const(*this).Interaction().JumpList;
    for (int j = 0; j < jumps.Count(); ++j) {
        TDVJumpInfo *jump = jumps.Items(j);
        const TDVDrawLineInfo &drawItem = jump->Document->DrawItem(jump->DrawItemNo);
        int x = 0;
        int y = 0;
        jump->Document->GetOrigin(x, y);
        jump->Left = drawItem.Left + x;
        jump->Top = drawItem.Top + y - GetAreaTop();
        jump->Width = drawItem.Width;
        jump->Height = drawItem.Height;
    }
}

} // namespace dv
