/*
 * Places the items that are not text: full-line items, which close the current line and take one
 * of their own, and inline items, which join the line if they fit and otherwise start the next.
 * Either way an item is first asked for its size, then set against the baseline, inserted in the
 * draw-item list and only then asked for its nested link areas. Tabs take the inline path but are
 * measured twice, before and after their line is chosen. Positions and line heights go through the
 * same formatting state that text uses.
 */
#include "richtext/view/format/line_formatter.h"

#include "base/delphi_math.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/items/page_split.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/format/formatted_data.h"

#include <algorithm>

namespace dv {

namespace {

// Rules and tables take the whole line: a horizontal rule has a gap of 5 screen pixels above and below its line.
constexpr int RuleGap = 5;

} // namespace

void TDVLineFormatter::BuildFullLineItem(int itemNo)
{
    auto *item = static_cast<TDVNonTextItemInfo *>(FDocument.GetItem(itemNo));
    // The waiting tab is resolved before the line is aligned, since its width is part of what gets
    // aligned. The line counts as the last of its paragraph.
    ResolvePendingTab();
    const int extra = AlignLine(true);
    // Paragraph spacing goes into Below, the height under the old baseline, so it pushes down the
    // top worked out later from Baseline and Below.
    if (itemNo > 0)
        FState.Below += ScaleY(Para(FDocument.GetItemPara(itemNo - 1)).SpaceAfter);
    const TCustomDVParaInfo &para = Para(item->ParaNo);
    FState.Below += ScaleY(para.SpaceBefore);

    std::unique_ptr<TDVDrawLineInfo> drawItem;
    if (item->StyleNo == dvsBreak) {
        FState.Below += ScaleY(Para(0).SpaceBefore);
        const int gap = ScaleY(RuleGap);
        drawItem = std::make_unique<TDVDrawLineInfo>();
        FState.Baseline += extra;
        drawItem->Left = FState.Res.DeviceLeftMargin;
        drawItem->Top = FState.Baseline + FState.Below;
        drawItem->Width = FDocument.WrapWidth;
        // With a gap of 5 the box is 11 high. For a top of 100 the baseline becomes 106 and Below
        // 5, so the next line begins at 111, right under the box.
        drawItem->Height = 2 * gap + 1;
        FState.Baseline = drawItem->Top + gap + 1;
        FState.Below = gap;
        FState.Ascent = gap;
    } else {
        FState.LineWidth = FDocument.WrapWidth - ScaleX(para.LeftIndent + para.RightIndent);
        drawItem = (FFlags & dvflPrinting) != 0 ? item->CreatePrintingDrawItem(&FDocument, FState.Res)
                                                : std::make_unique<TDVDrawLineInfo>();
        int descent = 0;
        int offset = 0;
        item->UpdateSize(FState.LineWidth, *drawItem, FState.LayoutFlag1, FState.LayoutFlag2, descent, offset,
                         &FState.Res, &FDocument, FState.Canvas, (FFlags & dvflPrinter) != 0);
        if (item->GetBoolProperty(dvbpDrawingChangesFont))
            FState.CurrentStyle = -1;
        // Through SetSize: a printing draw item that keeps its own printed size ignores it.
        drawItem->SetSize(ScaleX(item->GetWidth()), ScaleY(item->GetHeight()));
        int alignOffset = 0;
        if (para.Alignment == dvaRight)
            alignOffset = FState.LineWidth - drawItem->Width;
        else if (para.Alignment == dvaCenter)
            alignOffset = (FState.LineWidth - drawItem->Width) / 2;
        // An item wider than its line gives a negative alignment offset, which is raised to 0 so
        // that it starts at the left indent. In a line of 500, a centred width of 300 moves in by
        // 100, a width of 600 by nothing.
        drawItem->Left = FState.Res.DeviceLeftMargin + ScaleX(para.LeftIndent) + std::max(alignOffset, 0) + offset;
        FState.Baseline += extra;
        drawItem->Top = FState.Baseline + FState.Below;
        // The baseline sits on the item's bottom edge with nothing below it, so the next line
        // starts directly underneath.
        FState.Baseline = drawItem->Top + drawItem->Height;
        FState.Ascent = drawItem->Height;
        FState.Below = 0;
    }
    drawItem->ItemNo = itemNo;
    drawItem->FromNewLine = true;
    const int drawItemNo = FState.InsertAt;
    InsertDrawItem(std::move(drawItem), true);
    // Uses the index because the draw item now belongs to the list and the local pointer is empty.
    AddNestedJumps(drawItemNo);
}

void TDVLineFormatter::AddNestedJumps(int drawItemNo)
{
    if ((FFlags & dvflUseJumps) == 0)
        return;
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(drawItemNo);
    FDocument.GetItem(drawItem.ItemNo)
        ->BuildJumps(drawItem.Left, drawItem.Top, FDocument.JumpCount, FDocument.Interaction().JumpList);
}

// The first call, not final, only estimates the width for the fit test. The second runs once Left
// is known, because a tab that moved to a new line may meet another stop.
void TDVLineFormatter::MeasureTab(int itemNo, TDVDrawLineInfo &drawItem, bool final)
{
    auto *tab = static_cast<TDVTabItemInfo *>(FDocument.GetItem(itemNo));
    const int x = final ? drawItem.Left : FState.LineLeft + FState.X;
    int stop = 0;
    QString leader;
    TDVTabAlign align = dvtaLeft;
    FStyle.FindNextTabStop(tab->ParaNo, x, FState.Res, stop, leader, align, FDocument.GetBiDiMode(), FState.TabIndent,
                           FState.RightIndent);
    const int lineRight = FState.LineLeft + FState.LineWidth;
    // Leaves room for the widest text that can be centred on the stop without passing the right
    // edge. With x 100, stop 180 and right edge 200 the tab gets 80 - 20 = 60: text from 160 to
    // 200 is centred on 180.
    const int centred = std::max(0, (stop - x) + (stop - lineRight));
    if (!final) {
        drawItem.Width = stop - x;
        // A stop beyond the line keeps its full distance here, so the tab fails the fit test and
        // wraps.
        if (stop - FState.LineLeft <= FState.LineWidth) {
            if (align == dvtaRight)
                drawItem.Width = 0;
            else if (align == dvtaCenter)
                drawItem.Width = centred;
        }
        return;
    }
    tab->Leader = leader;
    drawItem.Width = stop - x;
    if (align == dvtaRight)
        drawItem.Width = 0;
    else if (align == dvtaCenter)
        drawItem.Width = centred;
    if (align != dvtaLeft) {
        // This is the index the tab is about to receive, so nothing may be inserted between this
        // call and its own insertion.
        FState.PendingTab = FState.InsertAt;
        FState.PendingTabAlign = align;
        FState.PendingTabPos = stop;
    }
}

void TDVLineFormatter::FitToPaper(const TCustomDVParaInfo &para, TDVDrawLineInfo &drawItem, int &descent) const
{
    // A negative first indent is ignored, so it does not widen the limit.
    int lineWidth = FDocument.WrapWidth - ScaleX(para.LeftIndent + para.RightIndent + std::max(para.FirstIndent, 0));
    // The line being filled may be narrower still (a list level's indents).
    if (FState.LineWidth > 0)
        lineWidth = std::min(lineWidth, FState.LineWidth);
    lineWidth = std::max(lineWidth, 1);
    if (drawItem.Width <= lineWidth)
        return;
    // Descent and height are scaled while Width still holds the old value; setting Width first
    // would make the ratio 1. At 800 by 400 with descent 40, a limit of 600 gives 600 by 300 and
    // descent 30.
    descent = bv::MulDiv(descent, lineWidth, drawItem.Width);
    drawItem.Height = std::max(bv::MulDiv(drawItem.Height, lineWidth, drawItem.Width), 1);
    drawItem.Width = lineWidth;
}

void TDVLineFormatter::PlaceInlineItem(int itemNo)
{
    auto *item = static_cast<TDVRectItemInfo *>(FDocument.GetItem(itemNo));
    const TCustomDVParaInfo &para = Para(item->ParaNo);
    std::unique_ptr<TDVDrawLineInfo> drawItem = (FFlags & dvflPrinting) != 0
                                                    ? item->CreatePrintingDrawItem(&FDocument, FState.Res)
                                                    : std::make_unique<TDVDrawLineInfo>();
    const int available = FDocument.WrapWidth - ScaleX(para.LeftIndent + para.RightIndent + para.FirstIndent);
    int descent = 0;
    int leftOffset = 0;
    item->UpdateSize(available, *drawItem, FState.LayoutFlag1, FState.LayoutFlag2, descent, leftOffset, &FState.Res,
                     &FDocument, FState.Canvas, (FFlags & dvflPrinter) != 0);
    if (item->GetBoolProperty(dvbpDrawingChangesFont))
        FState.CurrentStyle = -1;
    // Items with this property keep the size that UpdateSize put in the draw item; for the others
    // it is replaced by the item's own size, scaled to the device.
    if (!item->GetBoolPropertyEx(dvbpActualPrintSize, &FStyle)) {
        drawItem->Width = ScaleX(item->GetWidth());
        drawItem->Height = ScaleY(item->GetHeight());
        descent = ScaleY(descent);
    }
    const bool splitOverPages = dynamic_cast<TDVMultiDrawItemInfo *>(drawItem.get()) != nullptr;
    if ((FFlags & dvflPrinter) != 0 && !splitOverPages &&
        (item->GetGraphic() != nullptr || item->GetBoolPropertyEx(dvbpPrintToBMP, &FStyle)))
        FitToPaper(para, *drawItem, descent);
    const bool isTab = item->StyleNo == dvsTab;
    if (isTab) {
        // The state holds a single pending tab, so an earlier one has to be settled before this
        // tab can take its place.
        ResolvePendingTab();
        MeasureTab(itemNo, *drawItem, false);
    }

    const int height = drawItem->Height;
    int vShift = 0;
    const int associated = item->GetAssociatedTextStyleNo();
    // The shift is worked out from the height after any shrinking. It is a percentage, taken first
    // from the associated text style, unless the item gives an absolute distance to scale.
    if (associated >= 0)
        vShift = bv::MulDiv(height, FStyle.TextStyles().GetItem(associated)->VShift, 100);
    else if (item->VShiftAbs)
        vShift = ScaleY(item->VShift);
    else
        vShift = bv::MulDiv(height, item->VShift, 100);

    const bool afterMarker = itemNo > 0 && FDocument.GetItemStyle(itemNo - 1) == dvsListMarker;
    // An exact fit stays. An item split over pages opens a line of its own even when wrapping is
    // off.
    const bool stays = item->GetContinuesPara() && !splitOverPages &&
                       (FState.X + drawItem->Width <= FState.LineWidth || para.HasOption(dvpaoNoWrap) || afterMarker);
    const int ascent = item->VAlign == 1 ? height / 2 : height - descent;
    if (stays) {
        // Height 40 with descent 8 and shift 4 needs 36 above the baseline and leaves 4 below it.
        // The baseline is raised before Top is read from it.
        RaiseBaseline(ascent + vShift);
        drawItem->Top = FState.Baseline - ascent - vShift;
        FState.Below = std::max(FState.Below, height - ascent - vShift);
    } else {
        if (item->GetContinuesPara())
            FState.HardBreak = false;
        // Finishing comes first, as StartLine builds on the finished line's Baseline and Below,
        // and Left further down needs the new line's position.
        const int extra = FinishLine(itemNo, item->GetContinuesPara());
        drawItem->FromNewLine = true;
        drawItem->Top = StartLine(extra, ascent + vShift, height - ascent - vShift);
    }
    // A marker aligned right of its indent hangs left of the line; on paper no further than the printable area.
    if ((FFlags & dvflPrinter) != 0)
        leftOffset = std::max(leftOffset, -(FState.LineLeft + FState.X));
    drawItem->Left = FState.LineLeft + FState.X + leftOffset;
    if (isTab)
        MeasureTab(itemNo, *drawItem, true);
    // Added after the final tab measurement, which may have changed the width.
    FState.X += drawItem->Width + leftOffset;
    drawItem->ItemNo = itemNo;
    drawItem->Offs = 0;
    drawItem->Length = 0;
    const int drawItemNo = FState.InsertAt;
    InsertDrawItem(std::move(drawItem), true);
    AddNestedJumps(drawItemNo);
    // The line has content now: a wrap after it is a soft break (a paragraph's text after its list marker is
    // justified and loses its trailing space like any other).
    FState.HardBreak = false;

    if (item->GetBoolPropertyEx(dvbpJump, &FStyle)) {
        if ((FFlags & dvflUseJumps) != 0)
            AddJump(drawItemNo, FDocument.JumpCount, item->GetJumpCursor(FStyle));
        // The item's own id is taken after the nested areas are built, and the count rises even
        // when no areas are collected.
        item->JumpId = FDocument.JumpCount;
        ++FDocument.JumpCount;
    }
}

} // namespace dv
