/*
 * Carries out one paint pass over the laid-out draw items. The constructor takes a snapshot of
 * scroll position, selection, options and focus, and Paint then runs the layers from back to
 * front. Positions are kept in document coordinates and reduced by FOffX and FOffY at the moment
 * of drawing. PaintParagraphFrames must run before the other passes because it also lowers FLast,
 * which bounds their loops. Steps that may disturb the canvas's font set FCurrentStyle to -1, so
 * that the next text puts its style on again.
 */
#include "richtext/view/format/paint_document.h"

#include "platform/canvas.h"
#include "richtext/model/draw/draw_lines.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/paint_line_extent.h"

#include <algorithm>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

void TCustomDVFormattedData::PaintDocument(Canvas &canvas, const TRect &rect)
{
    // The painter lives for this one call, so its snapshot cannot go stale between paints.
    TDVDocumentPainter(*this, canvas, rect).Paint();
}

TDVDocumentPainter::TDVDocumentPainter(TCustomDVFormattedData &document, Canvas &canvas, const TRect &rect)
    : FDocument(document), FCanvas(canvas), FStyle(document.GetStyle()), FLines(document.DrawItemList),
      FOptions(document.GetOptions()), FOffX(document.GetScrollX() + rect.Left), FOffY(document.GetScrollY() + rect.Top)
{
    FArea = {FOffX, FOffY, FOffX + rect.Width(), FOffY + rect.Height()};
    document.GetSelectionBounds(FSelStart, FSelEnd, FSelStartOffs, FSelEndOffs, true);
    // A collapsed selection (the caret of an editor) selects nothing.
    FHasSelection = FSelStart >= 0 && !(FSelStart == FSelEnd && FSelStartOffs == FSelEndOffs);
    FWholeDocumentSelected = (document.State & dvstCompletelySelected) != 0;
    FShowSpecial = (FOptions & dvoShowSpecialCharacters) != 0;
    FFocused = document.IsControlFocused();
    FHotTracking = (document.State & dvstDrawHover) != 0;
}

void TDVDocumentPainter::Paint()
{
    if (FStyle == nullptr)
        return;
    // A clear brush keeps text output from filling a box over the backgrounds painted before it.
    // Code that switches to a solid brush has to switch back.
    FCanvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    FCurrentStyle = -1;
    if (FLines.Count() > 0) {
        FFirst = FDocument.GetFirstPaintDrawItem(FArea.Top);
        // Provisional: PaintParagraphFrames pulls it up to the end of the visible part.
        FLast = FLines.Count() - 1;
        PaintParagraphFrames();
        if (FStyle->OnDrawTextBack)
            PaintTextBacks();
        PaintSoftPageBreaks();
        for (int d = FFirst; d <= FLast; ++d)
            PaintDrawItem(d);
        PaintWordPainters();
    }
    // Outside the block above, so a document without draw items still shows its checkpoint and
    // overlay; FFirst is then 0 and FLast -1.
    PaintEndCheckpoint();
    FDocument.PaintOverlay(FCanvas, FOffX, FOffY, FFirst, FLast);
}

// Paragraph by paragraph from the paragraph of the first painted draw item. The walk also settles the last
// draw item to paint: the start of the first screen line after one that lies below the painted area.
void TDVDocumentPainter::PaintParagraphFrames()
{
    // The first painted draw item may be in the middle of a paragraph, but the frame needs the
    // paragraph's real top.
    int paraFirst = FFirst;
    while (paraFirst > 0 && !FDocument.IsDrawItemParaStart(paraFirst))
        --paraFirst;
    bool seenBelow = false;
    int d = paraFirst;
    for (; d <= FLast; ++d) {
        if (d > paraFirst && FDocument.IsDrawItemParaStart(d)) {
            PaintParagraphFrame(paraFirst, d - 1);
            paraFirst = d;
        }
        const TDVDrawLineInfo &drawItem = *FLines[d];
        // Draw items of one line can differ in Top, so the line is finished before stopping. With
        // the area ending at 400, an item at 410 may be followed on its line by a taller one at
        // 380 that is still visible.
        if (seenBelow && drawItem.FromNewLine) {
            FLast = d;
            break;
        }
        if (drawItem.Top >= FArea.Bottom)
            seenBelow = true;
    }
    // Closes the paragraph the loop left open. One cut short by the break above contains a draw
    // item below the area, so its false bottom edge is not visible. If d itself starts a
    // paragraph, paraFirst equals d and there is nothing to paint.
    if (d > paraFirst)
        PaintParagraphFrame(paraFirst, d - 1);
}

int TDVDocumentPainter::TextAreaRight() const
{
    if ((FOptions & dvoClientTextWidth) != 0)
        return FDocument.GetWidth();
    return FDocument.GetAreaWidth();
}

void TDVDocumentPainter::PaintParagraphFrame(int first, int last)
{
    const TCustomDVItemInfo &item = *FDocument.GetItem(FLines[first]->ItemNo);
    if (item.StyleNo == dvsBreak)
        return;
    const TParaInfo &para = *FStyle->ParaStyles().GetItem(item.ParaNo);
    // A host handler may want to draw even where the style has neither border nor colour.
    if (para.Border.Style == dvbNone && para.Background.Color == bv::clNone && !FStyle->OnDrawParaBack)
        return;
    const int leftMargin = FDocument.GetLeftMargin();
    const int maxTextWidth = FDocument.GetMaxTextWidth();
    TRect r;
    // A hanging first line sticks out to the left and the frame has to include it: indents of 30
    // and -20 start the frame at 10 from the margin.
    r.Left = leftMargin + para.LeftIndent + std::min(para.FirstIndent, 0);
    // A maximum text width below 1 sets no limit, so the frame then follows the text area.
    if ((FOptions & dvoClientTextWidth) != 0 || maxTextWidth < 1)
        r.Right = TextAreaRight() - FDocument.GetRightMargin() - para.RightIndent;
    else
        r.Right = leftMargin + maxTextWidth - para.RightIndent;
    // Content wider than the nominal text width pushes the frame outwards instead of crossing its
    // border.
    for (int d = first; d <= last; ++d)
        r.Right = std::max(r.Right, FLines[d]->Left + FLines[d]->Width);
    r.Top = DrawItemsTop(FDocument, first, last);
    r.Bottom = DrawItemsBottom(FDocument, first, last, r.Top);
    r = {r.Left - FOffX, r.Top - FOffY, r.Right - FOffX, r.Bottom - FOffY};
    // The background grows by its own padding in a copy, so the border is still placed from the
    // unpadded rectangle.
    TRect back = r;
    para.Background.ExpandRect(back);
    // The event fields must be set before DrawParaBack, so that they describe this paragraph while
    // it is being drawn.
    FStyle->EventItemNo = FLines[last]->ItemNo;
    FStyle->EventDocument = &FDocument;
    FStyle->DrawParaBack(FCanvas, item.ParaNo, back, false, dvcmColor);
    para.Border.Draw(r, FCanvas);
    FCurrentStyle = -1;
}

void TDVDocumentPainter::PaintTextBacks()
{
    for (int d = FFirst; d <= FLast; ++d) {
        const TDVDrawLineInfo &drawItem = *FLines[d];
        const TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
        if (item.StyleNo < 0)
            continue;
        TDVTextDrawStates state;
        if (IsHot(item))
            state.Include(tdsHot);
        FStyle->DrawTextBack(FCanvas, drawItem.ItemNo, FDocument.GetItemStyle(drawItem.ItemNo), &FDocument,
                             drawItem.Left - FOffX, drawItem.Top - FOffY, drawItem.Width, drawItem.Height, state);
    }
    FCurrentStyle = -1;
}

void TDVDocumentPainter::PaintSoftPageBreaks()
{
    if (FDocument.SoftPageBreaks == nullptr || (FOptions & dvoShowPageBreaks) == 0)
        return;
    const int firstItemNo = FLines[FFirst]->ItemNo;
    for (const TDVSoftPageBreakInfo &pageBreak : *FDocument.SoftPageBreaks) {
        if (pageBreak.ItemNo < firstItemNo)
            continue;
        int drawItemNo = -1;
        int drawOffs = 0;
        FDocument.Item2DrawItem(pageBreak.ItemNo, pageBreak.Offset, drawItemNo, drawOffs);
        // Leaving the loop here relies on the page breaks being stored in document order.
        if (drawItemNo > FLast)
            break;
        // A break at the very start of the document separates nothing and is not drawn.
        if (drawItemNo < 0 || (drawItemNo == 0 && pageBreak.ExtraData == -1))
            continue;
        int y = 0;
        // An ExtraData other than -1 selects a place inside the item, whose inner top is relative
        // to the draw item. Otherwise the break lies above the whole screen line, not just above
        // this draw item's Top.
        if (pageBreak.ExtraData != -1)
            y = FDocument.GetItem(pageBreak.ItemNo)->GetInnerTop(pageBreak.ExtraData) + FLines[drawItemNo]->Top;
        else
            y = ScreenLineTop(FDocument, drawItemNo);
        FStyle->DrawPageBreak(FCanvas, y - FOffY - 1, FOffX, 0, FDocument.GetParentControl(), FDocument.GetWidth());
        FCurrentStyle = -1;
    }
}

void TDVDocumentPainter::PaintDrawItem(int drawItemNo)
{
    const TDVDrawLineInfo &drawItem = *FLines[drawItemNo];
    TCustomDVItemInfo &item = *FDocument.GetItem(drawItem.ItemNo);
    // FBand is worked out at the start of a line and reused by the line's other draw items, so
    // draw items must be painted in ascending order.
    if (drawItem.FromNewLine)
        PaintLineBand(drawItemNo);
    // An item wrapped over several lines has several draw items; its page break and checkpoint
    // belong to the first.
    const bool firstOfItem = FDocument.IsDrawItemItemStart(drawItemNo);
    if (firstOfItem && item.GetPageBreakBefore() && (FOptions & dvoShowPageBreaks) != 0) {
        FStyle->DrawPageBreak(FCanvas, ScreenLineTop(FDocument, drawItemNo) - FOffY - 1, FOffX, 1,
                              FDocument.GetParentControl(), FDocument.GetWidth());
        FCurrentStyle = -1;
    }
    if (firstOfItem && item.Checkpoint != nullptr && (FOptions & dvoShowCheckpoints) != 0) {
        FStyle->DrawCheckpoint(FCanvas, drawItem.Left - FOffX, drawItem.Top - FOffY, 0, FDocument.GetWidth(),
                               &FDocument, drawItem.ItemNo, FOffX, item.Checkpoint->RaiseEvent,
                               FDocument.GetParentControl());
        FCurrentStyle = -1;
    }
    if (item.StyleNo < 0)
        PaintNonTextItem(drawItemNo, item);
    else
        PaintTextItem(drawItemNo, item);
    // Comes after the item because PaintBreakMark takes its font from the style the item left in
    // FCurrentStyle.
    if (FShowSpecial && (SpecialCharacterDisplay & scdBreakMarks) != 0)
        PaintBreakMark(drawItemNo);
}

// With dvssLines a selected line is coloured over its full height, from the paragraph's space before at its
// first line to its space after at its last line.
void TDVDocumentPainter::PaintLineBand(int drawItemNo)
{
    FUseBand = FHasSelection && FStyle->SelectionStyle == dvssLines;
    if (!FUseBand)
        return;
    int first = drawItemNo;
    int last = drawItemNo;
    FDocument.GetLineBounds(drawItemNo, first, last);
    FBand.Top = DrawItemsTop(FDocument, first, last);
    FBand.Bottom = DrawItemsBottom(FDocument, first, last, FBand.Top);
    // The spaces belong to the paragraph and not to its lines, so inner lines keep their plain
    // extent. A first line at 100 with a SpaceBefore of 8 starts its band at 92.
    const TParaInfo &para = *FStyle->ParaStyles().GetItem(FDocument.GetItemPara(FLines[first]->ItemNo));
    if (FDocument.IsDrawItemParaStart(first))
        FBand.Top -= para.SpaceBefore;
    if (FDocument.IsDrawItemParaEnd(last))
        FBand.Bottom += para.SpaceAfter;
}

bool TDVDocumentPainter::IsInSelection(int drawItemNo) const
{
    return FHasSelection && drawItemNo >= FSelStart && drawItemNo <= FSelEnd;
}

bool TDVDocumentPainter::IsNonTextItemSelected(int drawItemNo) const
{
    if (FWholeDocumentSelected)
        return true;
    if (!IsInSelection(drawItemNo))
        return false;
    // Offset 0 lies before a non-text item and 1 after it, so a selection that ends at 0 or starts
    // at 1 merely touches it. From draw item 4 at offset 1 to draw item 6 at offset 0, just item 5
    // is selected.
    return !(drawItemNo == FSelEnd && FSelEndOffs == 0) && !(drawItemNo == FSelStart && FSelStartOffs == 1);
}

bool TDVDocumentPainter::IsHot(const TCustomDVItemInfo &item) const
{
    // Comparing jump ids rather than items lets all draw items of a hovered link light up
    // together.
    return FHotTracking && item.GetBoolPropertyEx(dvbpJump, FStyle) && item.JumpId == FDocument.Interaction().HotJumpId;
}

void TDVDocumentPainter::PaintNonTextItem(int drawItemNo, TCustomDVItemInfo &item)
{
    TDVDrawLineInfo &drawItem = *FLines[drawItemNo];
    const bool selected = IsNonTextItemSelected(drawItemNo);
    int state = 0;
    if (selected)
        state |= dvisSelected;
    if (&item == FDocument.CurrentItem())
        state |= dvisCurrent;
    if (IsHot(item))
        state |= dvisHot;
    if (FFocused)
        state |= dvisFocused;
    if (UseOwnPixelsPerInch())
        state |= dvisUseOwnPixelsPerInch;
    if (FDocument.GetParaBiDiMode(item.ParaNo) == dvbdRightToLeft)
        state |= dvisRightToLeft;
    if (FShowSpecial)
        state |= dvisShowSpecialCharacters;
    if (item.GetBoolProperty(dvbpFullWidth)) {
        int right = TextAreaRight();
        // The limit includes both margins to be comparable with the area's right edge. With
        // margins of 5 and a maximum of 600 it is 610; in an area of 800 the item then ends at 610
        // - 5 = 605.
        const int limit = FDocument.GetMaxTextWidth() + FDocument.GetLeftMargin() + FDocument.GetRightMargin();
        if (FDocument.GetMaxTextWidth() > 0 && limit < right)
            right = limit;
        item.PaintFullWidth(drawItem.Left - FOffX, right - FDocument.GetRightMargin() - FOffX, drawItem.Top - FOffY,
                            FCanvas, state, FStyle, &FDocument);
    } else {
        // The band has to be filled before the item is painted, or it would cover the item. List
        // markers get no band.
        if (selected && item.StyleNo != dvsListMarker && BandApplies(drawItem.ItemNo)) {
            const bv::TColor color = FFocused ? FStyle->SelColor : FStyle->InactiveSelColor;
            if (color != bv::clNone) {
                FCanvas.Brush().Color = color;
                FCanvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
                FCanvas.FillRect({drawItem.Left - FOffX, FBand.Top - FOffY, drawItem.Left + drawItem.Width - FOffX,
                                  FBand.Bottom - FOffY});
                FCanvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
            }
        }
        item.Paint(drawItem.Left - FOffX, drawItem.Top - FOffY, FCanvas, state, FStyle, drawItem);
    }
    // The item may have left another font on the canvas, which would make the remembered style
    // wrong.
    if (item.GetBoolProperty(dvbpDrawingChangesFont))
        FCurrentStyle = -1;
}

void TDVDocumentPainter::PaintEndCheckpoint()
{
    const TDVCPInfo *checkpoint = FDocument.GetPendingCheckpoint();
    if (checkpoint == nullptr || (FOptions & dvoShowCheckpoints) == 0)
        return;
    // This checkpoint belongs to no item, hence -1 for both the x position and the item number; it
    // is drawn at the document's bottom edge.
    FStyle->DrawCheckpoint(FCanvas, -1, FDocument.DocumentHeight - FOffY, 0, FDocument.GetWidth(), &FDocument, -1,
                           FOffX, checkpoint->RaiseEvent, FDocument.GetParentControl());
    FCurrentStyle = -1;
}

} // namespace dv
