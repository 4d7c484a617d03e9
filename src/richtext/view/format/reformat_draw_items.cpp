#include "platform/canvas.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/format_state.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/paint_line_extent.h"

#include <algorithm>

namespace dv {

namespace {

// Closes the reusable range of the draw-item list however the layout ends, so that no empty slot stays.
class TDeleteMarkedGuard
{
public:
    explicit TDeleteMarkedGuard(TDVDrawLines &lines) : FLines(lines) {}
    TDeleteMarkedGuard(const TDeleteMarkedGuard &) = delete;
    TDeleteMarkedGuard &operator=(const TDeleteMarkedGuard &) = delete;
    ~TDeleteMarkedGuard() { FLines.DeleteMarked(); }

private:
    TDVDrawLines &FLines;
};

int SpaceAfterOf(const TCustomDVFormattedData &document, int itemNo)
{
    return document.GetStyle()->ParaStyles().GetItem(document.GetItemPara(itemNo))->SpaceAfter;
}

int SpaceBeforeOf(const TCustomDVFormattedData &document, int itemNo)
{
    return document.GetStyle()->ParaStyles().GetItem(document.GetItemPara(itemNo))->SpaceBefore;
}

} // namespace

void TCustomDVFormattedData::ReformatDrawItems(int firstDNo, int lastDNo, int itemShift, bool layoutFlag1)
{
    if (GetStyle() == nullptr || GetCanvas() == nullptr)
        return;
    bv::platform::Canvas &canvas = *GetCanvas();
    const int oldCount = DrawItemCount();
    const int oldDocumentHeight = DocumentHeight;
    int firstItemNo = DrawItem(firstDNo).ItemNo;
    int lastItemNo = DrawItem(lastDNo).ItemNo + itemShift;
    ClampItemNo(firstItemNo);
    ClampItemNo(lastItemNo);
    lastItemNo = std::max(lastItemNo, firstItemNo);

    // The bottom of the screen line before the range, and the old top of the screen line after it.
    int prevBottom = GetTopMargin();
    if (firstDNo > 0) {
        int lineFirst = 0;
        int lineLast = 0;
        GetLineBounds(firstDNo - 1, lineFirst, lineLast);
        prevBottom = DrawItemsBottom(*this, lineFirst, firstDNo - 1, prevBottom);
    }
    int nextTop = -1;
    if (lastDNo + 1 < oldCount) {
        int lineFirst = 0;
        int lineLast = 0;
        GetLineBounds(lastDNo + 1, lineFirst, lineLast);
        nextTop = DrawItemsTop(*this, lastDNo + 1, lineLast);
    }
    const int vOffs = GetVOffs();
    const int width = GetWidth();
    const int height = GetHeight();
    bv::platform::TRect band{0, prevBottom - vOffs - 10, width, 0};

    TDVFormatState state;
    GetDeviceResolution(canvas, state.Res);
    state.Res.DeviceLeftMargin = ScaleXToDevice(GetLeftMargin(), state.Res);
    state.Baseline = prevBottom;
    state.InsertAt = firstDNo;
    state.LayoutFlag1 = layoutFlag1 ? 1 : 0;
    state.ParaStartItem = FindParaStart(firstItemNo);
    {
        DrawItemList.MarkForDelete(firstDNo, lastDNo);
        TDeleteMarkedGuard guard(DrawItemList);
        state.Baseline += LayOutItemRange(state, canvas, firstItemNo, lastItemNo, true);
    }

    const bool lastOfDocument = lastItemNo == GetItemCount() - 1;
    const bool nextStartsParagraph = !lastOfDocument && IsParaStart(lastItemNo + 1);
    if (lastOfDocument || nextStartsParagraph)
        state.Below += SpaceAfterOf(*this, lastItemNo);
    if (nextStartsParagraph)
        state.Below += SpaceBeforeOf(*this, lastItemNo + 1);
    const int newTop = state.Baseline + state.Below;
    band.Bottom = newTop - vOffs + 10;

    const int count = DrawItemCount();
    // The controls to place: those of the new lines, and those behind them when these moved.
    int placeLast = state.InsertAt - 1;
    // How far the lines behind the new ones moved on screen; 0 when they kept their place or the whole window
    // is painted again.
    int moved = 0;
    if (itemShift != 0 || count != oldCount || newTop != nextTop) {
        // The draw items behind the new lines move by the change of height and follow the item renumbering;
        // the items behind have their first draw items that many places further on. Both lists take the
        // change up entry by entry when an entry is read next, so the edit costs the same wherever it is.
        const int shift = nextTop < 0 ? 0 : newTop - nextTop;
        if (shift != 0) {
            placeLast = count - 1;
            moved = shift;
        }
        DrawItemList.MoveFrom(state.InsertAt, shift, itemShift);
        int newBottom = newTop;
        if (state.InsertAt < count) {
            const TDVDrawLineInfo &later = DrawItem(state.InsertAt);
            if (later.ItemNo >= 0 && later.ItemNo < GetItemCount())
                MoveFirstDrawItems(later.Offs == GetItemStartOffset(later.ItemNo) ? later.ItemNo : later.ItemNo + 1,
                                   count - oldCount);
            // The lines behind are stacked below the new ones: the last screen line reaches lowest.
            int lineFirst = 0;
            int lineLast = 0;
            GetLineBounds(count - 1, lineFirst, lineLast);
            newBottom = DrawItemsBottom(*this, std::max(lineFirst, state.InsertAt), count - 1, newTop);
        }
        if (!lastOfDocument)
            newBottom += SpaceAfterOf(*this, GetItemCount() - 1);
        // Lines behind that kept their place show what they showed: the band ends below the new lines then.
        // Otherwise it reaches down to the lower of the new and the old end of the text.
        if (nextTop < 0 || shift != 0)
            band.Bottom = std::min(std::max(newBottom - vOffs + 10, oldDocumentHeight - GetBottomMargin() - vOffs + 10),
                                   GetHeight());
        if (GetBottomMargin() + newBottom != DocumentHeight) {
            DocumentHeight = GetBottomMargin() + newBottom;
            AdjustVStep();
            SkipNextFormat = true;
            AdjustScrollBars(GetAreaWidth(), DocumentHeight, false);
            SkipNextFormat = false;
            if (GetVOffs() != vOffs || GetWidth() != width || GetHeight() != height) {
                band = {0, 0, GetWidth(), GetHeight()};
                moved = 0;
            }
        }
    }

    // The lines behind the new ones keep their look when they move: their pixels move (before any control is
    // placed, so that no control's pixels go with them) and only the new lines are painted again. The band is
    // painted with the next paint event, together with whatever else the edit changes (the caret, the scroll
    // bars), instead of once at once and again then.
    if (moved != 0 && MoveClientLines(std::min(nextTop, newTop) - vOffs + 10, moved))
        band.Bottom = newTop - vOffs + 10;
    PlaceControls(firstDNo, placeLast);
    LastFormattedItem = GetItemCount() - 1;
    InvalidateClientRect(band);
    AfterFormatting(firstItemNo, lastItemNo, true);
}

} // namespace dv
