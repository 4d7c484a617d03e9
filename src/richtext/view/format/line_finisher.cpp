/*
 * Finishes the line whose draw items end just before FState.InsertAt and prepares the indents of
 * the next one. FinishLine trims a trailing space, widens a soft hyphen, resolves the pending tab,
 * aligns and then sets the new indents; this order matters, because each step reads the widths and
 * positions left by the one before. FinishLastLine needs only the tab and the alignment. AlignLine
 * finds the start of the line through FromNewLine and then applies line spacing, justification or
 * a shift, and the visual order. The steps work together through FState and the draw items of
 * FDocument.
 */
#include "richtext/view/format/line_formatter.h"

#include "platform/canvas.h"
#include "platform/shaped_extents.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/items/markers/marker_list.h"
#include "richtext/model/items/style_sheet_queries.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"
#include "richtext/view/format/formatted_data.h"
#include "richtext/view/format/line_finish.h"
#include "richtext/view/format/text_fit.h"

#include <QChar>
#include <QString>

#include <algorithm>
#include <utility>
#include <vector>

namespace dv {

int TDVLineFormatter::FinishLastLine(bool lastLine)
{
    ResolvePendingTab();
    return AlignLine(lastLine);
}

// itemNo is the item that opens the next line, not the one that ends this line. The result is the
// line spacing extra that AlignLine stored in the draw items.
int TDVLineFormatter::FinishLine(int itemNo, bool softBreak)
{
    if (softBreak && !FState.SpaceEaten)
        RemoveTrailingSpace();
    const bool showHyphens =
        (FDocument.GetOptions() & dvoShowSpecialCharacters) != 0 && (SpecialCharacterDisplay & scdSoftHyphens) != 0;
    if (softBreak && !showHyphens)
        AddSoftHyphenWidth();
    ResolvePendingTab();
    // A line closed by a hard break counts as a last line, so a justified paragraph leaves it
    // unstretched.
    const int extra = AlignLine(FState.HardBreak);

    SetLineIndents(itemNo, FState.HardBreak);
    TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    // Between paragraphs the SpaceAfter of the one above and the SpaceBefore of the one below add
    // up; before item 0 only SpaceBefore counts, and a hard break inside a paragraph adds neither.
    if (FState.HardBreak && item->IsParaStart()) {
        if (itemNo > 0)
            FState.Below += ScaleY(Para(FDocument.GetItemPara(itemNo - 1)).SpaceAfter);
        FState.Below += ScaleY(Para(item->ParaNo).SpaceBefore);
    }
    return extra;
}

// Takes at most one space and records it in FState.SpaceEaten, which FinishLine tests before
// calling here.
void TDVLineFormatter::RemoveTrailingSpace()
{
    const int last = FState.InsertAt - 1;
    if (last < 0)
        return;
    TDVDrawLineInfo &drawItem = FDocument.DrawItem(last);
    const int styleNo = FDocument.GetDrawItemStyle(last);
    if (styleNo < 0 || drawItem.Length == 0 || FDocument.IsDrawItemVisualLineStart(last))
        return;
    const QByteArray &text = FDocument.GetItemTextRaw(drawItem.ItemNo);
    const uint8_t options = FDocument.GetItemOptions(drawItem.ItemNo);
    if (!IsItemTextSpace(text, drawItem.Offs + drawItem.Length - 1, options))
        return;
    const bool sameItemBefore = last > 0 && FDocument.DrawItem(last - 1).ItemNo == drawItem.ItemNo;
    // A draw item holding just the space goes only if its item has another one before it and it
    // does not open a line. Otherwise it stays with Length 0, so that the item keeps a draw item
    // and LineStart still finds its FromNewLine mark. InsertAt steps back with the deletion, since
    // it must stay one past the last draw item.
    if (drawItem.Length == 1 && sameItemBefore && !drawItem.FromNewLine) {
        FDocument.DrawItemList.Delete(last);
        --FState.InsertAt;
    } else {
        --drawItem.Length;
        // The shortened text is measured afresh, and its style has to be on the canvas before
        // that.
        SelectStyle(styleNo);
        drawItem.Width =
            GetItemTextWidth(CopyItemText(text, drawItem.Offs, drawItem.Length, options), *FState.TextCanvas, options);
    }
    FState.SpaceEaten = true;
}

void TDVLineFormatter::AddSoftHyphenWidth()
{
    const int last = FState.InsertAt - 1;
    if (last < 0)
        return;
    TDVDrawLineInfo &drawItem = FDocument.DrawItem(last);
    const int styleNo = FDocument.GetDrawItemStyle(last);
    const uint8_t options = styleNo >= 0 ? FDocument.GetItemOptions(drawItem.ItemNo) : 0;
    if (!IsUnicodeItem(options) || drawItem.Length == 0)
        return;
    const QByteArray &text = FDocument.GetItemTextRaw(drawItem.ItemNo);
    // RawUnicodeUnit counts from 0 and Offs from 1, hence the 2: with Offs 5 and Length 3 the last
    // character is the seventh, unit 5 + 3 - 2 = 6.
    if (RawUnicodeUnit(text, drawItem.Offs + drawItem.Length - 2) != SoftHyphen)
        return;
    SelectStyle(styleNo);
    // Only the width grows, because the soft hyphen is already counted in Length.
    drawItem.Width += HyphenWidth();
}

// PendingTab is the index of the tab's draw item, or -1 for none. Whatever follows the tab moves
// right by its growth, and FState.X with it, so that the current position still matches the end of
// the line. Resetting the index makes a second call harmless.
void TDVLineFormatter::ResolvePendingTab()
{
    if (FState.PendingTab < 0)
        return;
    const int last = FState.InsertAt - 1;
    TDVDrawLineInfo &tab = FDocument.DrawItem(FState.PendingTab);
    const TDVDrawLineInfo &lastItem = FDocument.DrawItem(last);
    const int growth =
        PendingTabGrowth(FState.PendingTabAlign, FState.PendingTabPos, FState.LineLeft + FState.LineWidth,
                         tab.Left + tab.Width, lastItem.Left + lastItem.Width);
    tab.Width += growth;
    for (int d = FState.PendingTab + 1; d <= last; ++d)
        FDocument.DrawItem(d).Left += growth;
    FState.X += growth;
    FState.PendingTab = -1;
}

// Draw item 0 ends the walk even when it does not carry FromNewLine.
int TDVLineFormatter::LineStart(int lastDNo) const
{
    int first = lastDNo;
    while (first > 0 && !FDocument.DrawItem(first).FromNewLine)
        --first;
    return first;
}

int TDVLineFormatter::AlignLine(bool lastLine)
{
    // Pieces that join the line after this belong to the next one.
    const bool mayReadRightToLeft = std::exchange(FLineMayReadRightToLeft, false);
    // On the first call no line has been laid out yet, so there is nothing to align and only the
    // flag is cleared.
    if (FState.NoLineYet) {
        FState.NoLineYet = false;
        return 0;
    }
    const int last = FState.InsertAt - 1;
    if (last < 0)
        return 0;
    const TDVDrawLineInfo &lastItem = FDocument.DrawItem(last);
    if (FDocument.GetItem(lastItem.ItemNo)->GetBoolProperty(dvbpFullWidth))
        return 0;
    const int first = LineStart(last);
    const int paraNo = FDocument.GetItemPara(FDocument.DrawItem(first).ItemNo);
    const TCustomDVParaInfo &para = Para(paraNo);
    const TDVBiDiMode paraMode = FDocument.GetParaBiDiMode(paraNo);
    const bool hasBiDi = paraMode != dvbdUnspecified;
    const int free = FState.LineLeft + FState.LineWidth - (lastItem.Left + lastItem.Width);

    bool hasText = false;
    int textTop = 0;
    int textBottom = 0;
    // Only text draw items count, so a tall picture does not enlarge percentage spacing. Texts at
    // tops 10 and 14 with heights 20 and 12 span 10 to 30; at 150 percent that adds 10.
    for (int d = first; d <= last; ++d) {
        if (FDocument.GetDrawItemStyle(d) < 0)
            continue;
        const TDVDrawLineInfo &drawItem = FDocument.DrawItem(d);
        textTop = hasText ? std::min(textTop, drawItem.Top) : drawItem.Top;
        textBottom = hasText ? std::max(textBottom, drawItem.Top + drawItem.Height) : drawItem.Top + drawItem.Height;
        hasText = true;
    }
    const int extra = LineSpacingExtra(para, hasText, textTop, textBottom, FState.Res);
    if (extra != 0)
        for (int d = first; d <= last; ++d)
            FDocument.DrawItem(d).ExtraSpaceBelow = extra;

    // Widths and positions are settled in logical order first. Reordering afterwards only
    // redistributes them, and a justified gap keeps its share because that is part of the draw
    // item's Width.
    if (IsJustifiedLine(para.Alignment, lastLine, hasBiDi)) {
        Justify(first, last, free);
    } else {
        const int shift = AlignmentShift(para.Alignment, free);
        for (int d = first; d <= last; ++d)
            FDocument.DrawItem(d).Left += shift;
    }
    // A paragraph without a reading order reads left to right; right-to-left text written in several items
    // (a word a run) is still shown in its order.
    if (hasBiDi)
        ReorderRightToLeft(first, last, paraMode);
    else if (mayReadRightToLeft && HoldsRightToLeftText(first, last))
        ReorderRightToLeft(first, last, dvbdLeftToRight);
    return extra;
}

bool TDVLineFormatter::HoldsRightToLeftText(int firstDNo, int lastDNo) const
{
    for (int d = firstDNo; d <= lastDNo; ++d) {
        const TDVDrawLineInfo &drawItem = FDocument.DrawItem(d);
        // Tabs, objects and items not stored as Unicode are passed over, so a line made of these
        // alone keeps its order in a paragraph without a reading order.
        if (FDocument.GetDrawItemStyle(d) < 0 || !IsUnicodeItem(FDocument.GetItemOptions(drawItem.ItemNo)))
            continue;
        const QByteArray &text = FDocument.GetItemTextRaw(drawItem.ItemNo);
        for (int i = drawItem.Offs - 1; i < drawItem.Offs - 1 + drawItem.Length; ++i)
            if (bv::platform::ReadsRightToLeft(RawUnicodeUnit(text, i)))
                return true;
    }
    return false;
}

void TDVLineFormatter::Justify(int firstDNo, int lastDNo, int free)
{
    if (lastDNo <= firstDNo)
        return;
    // Only what follows the last tab is stretched, so text placed by tab stops does not move. The
    // first draw item is never a gap, which keeps the line's left edge in place.
    int start = firstDNo + 1;
    for (int d = lastDNo; d > firstDNo; --d)
        if (FDocument.GetDrawItemStyle(d) == dvsTab) {
            start = d + 1;
            break;
        }
    std::vector<int> gaps;
    for (int d = start; d <= lastDNo; ++d) {
        const TDVDrawLineInfo &drawItem = FDocument.DrawItem(d);
        // A space counts as a gap only where it opens a draw item, so the stretching relies on the
        // text having been cut in front of its spaces.
        if (FDocument.GetDrawItemStyle(d) >= 0 && drawItem.Length > 0 &&
            IsItemTextSpace(FDocument.GetItemTextRaw(drawItem.ItemNo), drawItem.Offs,
                            FDocument.GetItemOptions(drawItem.ItemNo)))
            gaps.push_back(d);
    }
    const std::vector<int> shares = JustificationShares(free, static_cast<int>(gaps.size()));
    for (size_t g = 0; g < gaps.size(); ++g) {
        TDVDrawLineInfo &drawItem = FDocument.DrawItem(gaps[g]);
        // The share is also kept apart from Width, which includes it from here on.
        drawItem.JustifyExtra = shares[g];
        drawItem.Width += shares[g];
    }
    // Each piece is set against the end of the one before it, so the shares accumulate: with 3, 3
    // and 4 the pieces after the gaps move by 3, 6 and 10.
    for (int d = start; d <= lastDNo; ++d) {
        const TDVDrawLineInfo &before = FDocument.DrawItem(d - 1);
        FDocument.DrawItem(d).Left = before.Left + before.Width;
    }
}

// Only Left changes here; the draw items stay in logical order in the list.
void TDVLineFormatter::ReorderRightToLeft(int firstDNo, int lastDNo, TDVBiDiMode paraMode)
{
    const TDVDrawLineInfo &firstItem = FDocument.DrawItem(firstDNo);
    const int firstItemNo = firstItem.ItemNo;
    // SetLineIndents put the first-line indent on the left, but a right-to-left paragraph begins
    // on the right. Taking it back moves the line: with an indent of 20, a right-aligned line
    // ending at 500 ends at 480. The offset test keeps this off later lines of the same item. A
    // list marker takes its indent from the list level, so its overhang is used instead of
    // FirstIndent.
    if (paraMode == dvbdRightToLeft && FDocument.IsParaStart(firstItemNo) &&
        firstItem.Offs <= FDocument.GetItemStartOffset(firstItemNo)) {
        const TCustomDVItemInfo *item = FDocument.GetItem(firstItemNo);
        int shift = -ScaleX(Para(item->ParaNo).FirstIndent);
        if (item->StyleNo == dvsListMarker)
            shift = ScaleX(static_cast<const TDVNonTextItemInfo *>(item)->GetLeftOverhang());
        for (int d = firstDNo; d <= lastDNo; ++d)
            FDocument.DrawItem(d).Left += shift;
    }
    if (lastDNo <= firstDNo)
        return;

    std::vector<QString> pieces;
    // Distances between neighbours are noted before any Left is overwritten, and each is filed
    // under the later piece in logical order.
    std::vector<int> gapBefore;
    for (int d = firstDNo; d <= lastDNo; ++d) {
        pieces.push_back(LinePieceText(d));
        if (d == firstDNo) {
            gapBefore.push_back(0);
        } else {
            const TDVDrawLineInfo &drawItem = FDocument.DrawItem(d);
            const TDVDrawLineInfo &before = FDocument.DrawItem(d - 1);
            gapBefore.push_back(drawItem.Left - (before.Left + before.Width));
        }
    }
    // Copied before the loop, which overwrites firstItem.Left when it reaches that piece.
    int x = firstItem.Left;
    for (int slot : VisualOrder(PieceLevels(pieces, paraMode))) {
        TDVDrawLineInfo &drawItem = FDocument.DrawItem(firstDNo + slot);
        drawItem.Left = x;
        // In a right-to-left run the logical predecessor stands to the right, so the gap before a
        // piece is added after it. From x = 100, two such pieces 30 and 50 wide without a gap end
        // up with the second at 100 and the first at 150.
        x += drawItem.Width + gapBefore[static_cast<size_t>(slot)];
    }
}

QString TDVLineFormatter::LinePieceText(int dNo) const
{
    const TDVDrawLineInfo &drawItem = FDocument.DrawItem(dNo);
    const int styleNo = FDocument.GetDrawItemStyle(dNo);
    if (styleNo == dvsTab)
        return QStringLiteral("\t");
    if (styleNo < 0)
        return QString(QChar::ObjectReplacementCharacter);
    const uint8_t options = FDocument.GetItemOptions(drawItem.ItemNo);
    const QByteArray text =
        CopyItemText(FDocument.GetItemTextRaw(drawItem.ItemNo), drawItem.Offs, drawItem.Length, options);
    if (IsUnicodeItem(options))
        return RawUnicodeToWideString(text);
    const TDVStyleSheetQueries *queries = FDocument.GetStyleSheetQueries();
    // Single-byte text shows its reading direction only once it is converted with its style's code
    // page; code page 0 is passed when there are no queries.
    return RawUnicodeToWideString(ConvertAnsiToUnicode(queries ? queries->TextStyleCodePage(styleNo) : 0, text));
}

int TDVLineFormatter::ParagraphStart(int itemNo)
{
    // A range that begins inside a paragraph finds its start once.
    if (FParaStart < 0)
        FParaStart = FDocument.FindParaStart(itemNo);
    return FParaStart;
}

// Remembers the level under the paragraph's start, and a null result too, so that a paragraph
// without a list is looked up once. The level comes from a marker that opens the paragraph or, for
// a document that continues a paragraph, from the marker GetContinuedMarker reports.
const TDVListLevel *TDVLineFormatter::ParagraphListLevel(int itemNo)
{
    const int paraStart = ParagraphStart(itemNo);
    if (paraStart == FLevelParaStart)
        return FLevel;
    FLevelParaStart = paraStart;
    FLevel = nullptr;
    const TCustomDVItemInfo *first = FDocument.GetItem(paraStart);
    if (first->StyleNo == dvsListMarker) {
        FLevel = static_cast<const TDVMarkerItemInfo *>(first)->GetLevelInfo(FStyle);
    } else if (paraStart == 0 && (FDocument.State & dvstContinuedParagraph) != 0) {
        int listNo = -1;
        int level = -1;
        if (FDocument.GetContinuedMarker(listNo, level))
            FLevel = GetListLevel(FStyle, listNo, level);
    }
    return FLevel;
}

void TDVLineFormatter::SetLineIndents(int itemNo, bool hardBreak)
{
    const TCustomDVItemInfo *item = FDocument.GetItem(itemNo);
    const TCustomDVParaInfo &para = Para(item->ParaNo);
    // A document that continues a paragraph opens with one of its later lines, so its first line
    // gets no first-line or marker indent.
    const bool continued = (FDocument.State & dvstContinuedParagraph) != 0 && ParagraphStart(itemNo) == 0;
    const bool firstLine = hardBreak && item->IsParaStart() && !continued;
    const bool rightToLeft = FDocument.GetParaBiDiMode(item->ParaNo) == dvbdRightToLeft;
    int left = para.LeftIndent;
    int right = para.RightIndent;
    int tabIndent = para.LeftIndent;
    // The list level replaces the paragraph's indent on the side where reading begins, and
    // FirstIndent is then ignored. The marker's own line uses MarkerIndent, the others LeftIndent.
    if (const TDVListLevel *level = ParagraphListLevel(itemNo)) {
        const int levelIndent =
            item->StyleNo == dvsListMarker && firstLine ? level->MarkerIndent() : level->LeftIndent();
        if (rightToLeft) {
            right = levelIndent;
        } else {
            left = levelIndent;
            tabIndent = levelIndent;
        }
    } else if (firstLine && !item->GetBoolProperty(dvbpFullWidth)) {
        left += para.FirstIndent;
    }
    FState.RightIndent = ScaleX(right);
    FState.TabIndent = ScaleX(tabIndent);
    const int width = para.HasOption(dvpaoNoWrap) ? FDocument.DocumentWidth : FDocument.WrapWidth;
    // Both edges are measured from the device's left margin: margin 40, left indent 30, width 600
    // and right indent 20 put the line from 70 to 620, so LineWidth becomes 550.
    int lineLeft = FState.Res.DeviceLeftMargin + ScaleX(left);
    int lineRight = FState.Res.DeviceLeftMargin + width - FState.RightIndent;
    // Paper cannot show what lies past its printable area: an indent that would take a line there (a negative
    // indent larger than the margin) is taken only as far as the area's edge, and the line fills what is left.
    if ((FFlags & dvflPrinter) != 0) {
        lineLeft = std::max(lineLeft, 0);
        lineRight = std::min(lineRight, FDocument.GetWidth());
    }
    FState.LineLeft = lineLeft;
    FState.LineWidth = lineRight - lineLeft;
}

} // namespace dv
