/*
 * Lays out a document's items one at a time as draw items, breaking text where the line width runs
 * out. An item passes from LayOutItem to BuildLine, which routes non-text items by class and text
 * to BuildText or, when empty, to BuildEmptyText; the text of a justified paragraph arrives there
 * in word-sized pieces. The steps share one formatting state: X runs along the line, Baseline,
 * Ascent and Below run down the page, and InsertAt is the place in the draw-item list. Items
 * therefore have to come in document order, and a style has to be selected before its text is
 * measured.
 */
#include "richtext/view/format/line_formatter.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/bidi_text.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/display_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/format/font_info_cache.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/text_fit.h"

#include <optional>

namespace dv {

TDVLineFormatter::TDVLineFormatter(TCustomDVFormattedData &document, TDVFormatState &state)
    : FDocument(document), FState(state), FStyle(*document.GetStyle()), FFlags(document.GetDocumentFlags())
{
}

const TCustomDVParaInfo &TDVLineFormatter::Para(int paraNo) const
{
    return *FStyle.ParaStyles().GetItem(paraNo);
}

int TDVLineFormatter::ScaleX(int value) const
{
    return ScaleXToDevice(value, FState.Res);
}

int TDVLineFormatter::ScaleY(int value) const
{
    return ScaleYToDevice(value, FState.Res);
}

void TDVLineFormatter::LayOutItem(int itemNo)
{
    TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    if (item->IsParaStart()) {
        FState.ParaStartItem = itemNo;
        FParaStart = itemNo;
    }
    // A negative style number marks an item that is not text. It goes on without a run, and
    // BuildLine takes the null run as the sign for that.
    if (item->StyleNo < 0) {
        BuildLine(itemNo, nullptr, 0, 0, true, false);
        return;
    }
    const TFontInfo &font = *FStyle.TextStyles().GetItem(FDocument.GetItemStyle(itemNo));
    const QByteArray &stored = FDocument.GetItemTextRaw(itemNo);
    const QByteArray display =
        PrepareDisplayText(stored, font, false, false, (FDocument.GetOptions() & dvoShowSpecialCharacters) != 0);
    // Text that is not Unicode may hold characters of several bytes in its font's code page, so it
    // gets a character table where the conversion supplies one; otherwise the run carries a null
    // pointer.
    const bool unicode = IsUnicodeItem(item->ItemOptions);
    const std::optional<bv::TCodePageText> characters =
        unicode ? std::nullopt : bv::MultiByteCharacters(display, CharsetCodePage(font.Charset));
    // The run points into the locals above and must not be kept once the item is laid out.
    const TDVTextRun run{&display,
                         &stored,
                         item->ItemOptions,
                         characters ? &*characters : nullptr,
                         ItemWordContext(FDocument, itemNo),
                         unicode && MayReadRightToLeft(stored),
                         {}};
    if (Para(item->ParaNo).Alignment == dvaJustify)
        JustifyParagraphItem(itemNo, run);
    else
        BuildLine(itemNo, &run, 1, run.Length(), true, false);
}

// Cuts in front of each space: "ab cd" gives characters 1 to 2, then 3 to 5 with the space
// leading. Of two spaces in a row, the first becomes a piece of its own.
void TDVLineFormatter::JustifyParagraphItem(int itemNo, const TDVTextRun &run)
{
    const int length = run.Length();
    if (length == 0) {
        BuildLine(itemNo, &run, 1, 0, true, true);
        return;
    }
    int first = 1;
    while (first <= length) {
        // Looking from the character after first keeps a leading space from ending its own piece,
        // so each pass takes at least one character and the loop ends.
        int end = first + 1;
        while (end <= length && !run.IsSpaceAt(end))
            ++end;
        BuildLine(itemNo, &run, first, end - first, first == 1, true);
        first = end;
    }
}

void TDVLineFormatter::BuildLine(int itemNo, const TDVTextRun *run, int first, int count, bool firstPiece,
                                 bool justifiedPiece)
{
    TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    // Later pieces must leave the flag alone: set again in mid-paragraph, it would make the next
    // wrap count as a hard break.
    if (!item->GetContinuesPara() && firstPiece) {
        FState.HardBreak = true;
        FState.SpaceEaten = false;
    }
    if (run == nullptr) {
        if (item->InheritsFrom(&TDVRectItemInfo::ClassInfo))
            PlaceInlineItem(itemNo);
        else
            BuildFullLineItem(itemNo);
        return;
    }
    if (count == 0)
        BuildEmptyText(itemNo, first);
    else
        BuildText(itemNo, *run, first, count, firstPiece, justifiedPiece);
}

void TDVLineFormatter::SelectStyle(int styleNo)
{
    // The font is prepared for the reading order of the paragraph's style, as the painter applies it.
    const TDVBiDiMode mode =
        FState.ParaStartItem >= 0 ? Para(FDocument.GetItemPara(FState.ParaStartItem)).BiDiMode : dvbdUnspecified;
    // The reading order counts as well as the style number, since the same style needs its font
    // prepared anew for another direction. A CurrentStyle of -1, left by an item that disturbs the
    // canvas font, matches no text style and so forces the reload.
    if (styleNo == FState.CurrentStyle && mode == FCurrentBiDiMode)
        return;
    FCurrentBiDiMode = mode;
    if (TDVFontInfoCache *cache = FState.FontCache) {
        cache->CurBiDiMode = mode;
        // The cache hears of the outgoing style before the lookup and of the new one after it;
        // keep this order.
        cache->LastStyleNo = FState.CurrentStyle;
        const TDVFontInfoCacheItem *item = cache->GetItem(styleNo);
        cache->LastStyleNo = styleNo;
        FState.TextCanvas = item->Canvas;
        FState.TextMetrics = item->TextMetric;
        FState.VShiftPx = item->VShift;
    } else {
        FState.TextCanvas = FState.Canvas;
        FStyle.ApplyStyle(*FState.TextCanvas, styleNo, mode, (FFlags & dvflStyleResolution) != 0);
        FState.TextCanvas->GetTextMetrics(FState.TextMetrics);
        // The shift is a percentage of the text height: height 20 with VShift 25 gives 5 pixels.
        FState.VShiftPx = bv::MulDiv(FState.TextMetrics.tmHeight, FStyle.TextStyles().GetItem(styleNo)->VShift, 100);
    }
    const TFontInfo &font = *FStyle.TextStyles().GetItem(styleNo);
    const bool scaled = FState.Res.ScreenPpiX != FState.Res.DevicePpiX;
    // Character spacing is set in device units only when the two resolutions differ, and not where
    // the style or the paragraph has a reading order.
    if (font.CharSpacing != 0 && scaled && font.BiDiMode == dvbdUnspecified && !ParagraphHasBiDi())
        FState.TextCanvas->SetTextCharacterExtra(ScaleX(font.CharSpacing));
    FState.CurrentStyle = styleNo;
}

bool TDVLineFormatter::ParagraphHasBiDi() const
{
    return FState.ParaStartItem >= 0 &&
           FDocument.GetParaBiDiMode(FDocument.GetItemPara(FState.ParaStartItem)) != dvbdUnspecified;
}

// Measures with the font now on the text canvas, so SelectStyle has to run first.
int TDVLineFormatter::HyphenWidth()
{
    bv::platform::TSize size;
    FState.TextCanvas->GetTextExtentPoint32(u"-", size);
    return size.cx;
}

// With Ascent 12 and Baseline 100, an ascent of 20 moves the line's draw items and its baseline
// down by 8, to 108. A smaller or equal ascent changes nothing.
void TDVLineFormatter::RaiseBaseline(int ascent)
{
    if (ascent <= FState.Ascent)
        return;
    const int delta = ascent - FState.Ascent;
    // Walks back from the newest draw item and stops after the one that opened the line, so
    // finished lines above keep their place.
    for (int d = FState.InsertAt - 1; d >= 0; --d) {
        TDVDrawLineInfo &drawItem = FDocument.DrawItem(d);
        drawItem.Top += delta;
        if (drawItem.FromNewLine)
            break;
    }
    FState.Baseline += delta;
    FState.Ascent = ascent;
}

// Below still belongs to the finished line until the end. With Baseline 100, Below 4, extra 2 and
// ascent 12, the top is 106 and the new baseline 118.
int TDVLineFormatter::StartLine(int extra, int ascent, int below)
{
    FState.X = 0;
    FState.Baseline += extra;
    const int top = FState.Baseline + FState.Below;
    FState.Ascent = ascent;
    FState.Baseline += FState.Below + ascent;
    FState.Below = below;
    return top;
}

void TDVLineFormatter::InsertDrawItem(std::unique_ptr<TDVDrawLineInfo> drawItem, bool itemsFirst)
{
    // The index has to be recorded before InsertAt moves on. Where items are shared, the item is
    // left unmarked.
    if (itemsFirst && !FDocument.ShareItems())
        FDocument.GetItem(drawItem->ItemNo)->DrawItemNo = FState.InsertAt;
    FDocument.DrawItemList.Insert(FState.InsertAt, std::move(drawItem));
    ++FState.InsertAt;
}

// Copies the box of a draw item already in the list, so it has to be inserted and fully placed
// beforehand.
void TDVLineFormatter::AddJump(int drawItemNo, int id, TCursor cursor)
{
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(drawItemNo);
    auto jump = std::make_unique<TDVJumpInfo>();
    jump->Document = &FDocument;
    jump->Left = drawItem.Left;
    jump->Top = drawItem.Top;
    jump->Width = drawItem.Width;
    jump->Height = drawItem.Height;
    jump->Id = id;
    jump->DrawItemNo = drawItemNo;
    jump->Cursor = cursor;
    FDocument.Interaction().JumpList.Add(std::move(jump));
}

void TDVLineFormatter::PlaceTextBox(TDVDrawLineInfo &drawItem, bool newLine, int extra)
{
    const bv::platform::TTextMetric &tm = FState.TextMetrics;
    const int lead = (FFlags & dvflUseExternalLeading) != 0 ? tm.tmExternalLeading : 0;
    // A positive shift lifts the text: it adds to the ascent what it takes from the descent.
    // Ascent 16 and descent 4 with a shift of 5 become 21 and -1.
    const int ascent = tm.tmAscent + lead + FState.VShiftPx;
    const int descent = tm.tmDescent - FState.VShiftPx;
    if (newLine) {
        drawItem.FromNewLine = true;
        drawItem.Top = StartLine(extra, ascent, descent);
    } else {
        RaiseBaseline(ascent);
        drawItem.Top = FState.Baseline - ascent;
        FState.Below = std::max(FState.Below, descent);
    }
    drawItem.Left = FState.LineLeft + FState.X;
}

// Gives an empty item a draw item of no width, so that it still has a line and a height, taken
// from a hyphen in its style.
void TDVLineFormatter::BuildEmptyText(int itemNo, int first)
{
    TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    const int styleNo = FDocument.GetItemStyle(itemNo);
    const bool newLine = !item->GetContinuesPara();
    int extra = 0;
    if (newLine)
        extra = FinishLine(itemNo, !FState.HardBreak);
    // Selected only after the previous line is finished, because finishing may leave another style
    // on the canvas.
    SelectStyle(styleNo);
    bv::platform::TSize hyphen;
    FState.TextCanvas->GetTextExtentPoint32(u"-", hyphen);

    auto drawItem = std::make_unique<TDVDrawLineInfo>();
    PlaceTextBox(*drawItem, newLine, extra);
    drawItem->Width = 0;
    drawItem->Height = hyphen.cy;
    drawItem->ItemNo = itemNo;
    drawItem->Offs = first;
    drawItem->Length = 0;
    InsertDrawItem(std::move(drawItem), true);
    FState.HardBreak = false;
    if (FStyle.TextStyles().GetItem(styleNo)->Jump)
        item->JumpId = -3;
}

// Each pass of the loop either places one draw item or moves on to a new line without taking text.
// A pass that follows such a move has to place something, so the loop cannot stall.
void TDVLineFormatter::BuildText(int itemNo, const TDVTextRun &run, int first, int count, bool firstPiece,
                                 bool justifiedPiece)
{
    TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    const int styleNo = FDocument.GetItemStyle(itemNo);
    SelectStyle(styleNo);
    const TFontInfo &font = *FStyle.TextStyles().GetItem(styleNo);
    const bool trim = (FFlags & dvflTrim) != 0;
    const bool noWrap = Para(item->ParaNo).HasOption(dvpaoNoWrap);
    const bool afterMarker = firstPiece && itemNo > 0 && FDocument.GetItemStyle(itemNo - 1) == dvsListMarker;
    const bool nextContinues =
        itemNo + 1 < FDocument.GetItemCount() && FDocument.GetItem(itemNo + 1)->GetContinuesPara();
    const bool textFit = (FFlags & dvflPrinter) != 0 && run.Unicode();
    const TDVFitOptions fitOptions{noWrap, textFit, run.Unicode() ? HyphenWidth() : 0};

    bool newLine = !item->GetContinuesPara() && firstPiece;
    bool placed = false;
    while (count > 0) {
        int extra = 0;
        if (newLine) {
            const bool soft = !FState.HardBreak;
            extra = FinishLine(itemNo, soft);
            FState.X = 0;
            // After a soft break one leading space is dropped, unless the last wrap already
            // consumed one, the space is all that is left, or the next character belongs to its
            // cluster.
            if (trim && soft && !FState.SpaceEaten && count > 1 && run.IsSpaceAt(first) &&
                !run.ContinuesClusterAt(first + 1)) {
                ++first;
                --count;
            }
            FState.SpaceEaten = false;
            // Finishing the line may have measured text of another style.
            SelectStyle(styleNo);
        }
        const int avail = std::max(FState.LineWidth - FState.X, 0);
        int measured = -1;
        int take = FitCharacters(*FState.TextCanvas, run, first, count, avail, fitOptions, &measured);
        // Content that does not fit moves to a new line, unless the line is new or the item's first part
        // follows its list marker.
        const bool mayMoveOn = !newLine && !(afterMarker && !placed);
        bool consume = false;
        if (take < count && take > 0) {
            const int breakAt = FindBreak(run, first, count, take, trim, nextContinues);
            // The space at the break is left out of the draw item but still counted as used. For
            // "ab cd" with a break after 3 characters, take is 2, first moves to 4 and 2
            // characters remain.
            if (breakAt > 1 && trim && run.IsSpaceAt(first + breakAt - 1)) {
                take = breakAt - 1;
                consume = true;
            } else if (breakAt > 0) {
                take = breakAt;
            } else if (mayMoveOn) {
                take = 0;
            }
        }
        // Clearing HardBreak makes the next pass finish the current line as a soft break.
        if (take == 0 && mayMoveOn) {
            FState.X = 0;
            FState.HardBreak = false;
            newLine = true;
            continue;
        }
        // Not even one character fits and the text may not move on, so a whole cluster is placed,
        // overhanging the line if need be.
        if (take == 0)
            take = ClusterLength(run, first, count);

        auto drawItem = std::make_unique<TDVDrawLineInfo>();
        drawItem->ItemNo = itemNo;
        drawItem->Offs = first;
        drawItem->Length = take;
        // The fitted width is reused only when it covers all the remaining text; a shortened part
        // is measured again.
        drawItem->Width = measured >= 0 && take == count ? measured : run.Width(*FState.TextCanvas, first, take);
        drawItem->Height = FState.TextMetrics.tmHeight;
        PlaceTextBox(*drawItem, newLine, extra);
        const int width = drawItem->Width;
        const int drawItemNo = FState.InsertAt;
        InsertDrawItem(std::move(drawItem), firstPiece && !placed);
        FLineMayReadRightToLeft = FLineMayReadRightToLeft || run.MayReadRightToLeft;
        if ((FFlags & dvflUseJumps) != 0 && font.Jump) {
            // The first piece has already raised JumpCount, so later words step back by one to
            // share its id. With a count of 7, the first piece uses 7 and leaves 8, and the next
            // uses 8 - 1 = 7.
            const bool laterPiece = justifiedPiece && !firstPiece;
            AddJump(drawItemNo, FDocument.JumpCount - (laterPiece ? 1 : 0), font.JumpCursor);
        }
        FState.X += width;
        FState.HardBreak = false;
        placed = true;
        newLine = true;
        first += take + (consume ? 1 : 0);
        count -= take + (consume ? 1 : 0);
        // A space consumed at this wrap is the one character the wrap hides: the next line keeps a leading
        // space and this one its trailing spaces, so that every position in the text has a caret place (the
        // end of the upper line or the start of the lower one).
        FState.SpaceEaten = consume;
    }
    // The number is used up even when no areas are collected, so link ids do not depend on that
    // flag.
    if (font.Jump && firstPiece) {
        item->JumpId = FDocument.JumpCount;
        ++FDocument.JumpCount;
    }
}

} // namespace dv
