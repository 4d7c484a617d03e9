/*
 * Restyles a range of document items by cutting each partly covered text item in two and giving
 * the covered piece the style the converter answers. ConvertRange chooses for each item between
 * whole, head, tail, middle and non-text handling. The splits read what they need from the item,
 * delete the characters and insert them again as a new item, counting it in FAddedItems.
 * JoinAround takes the item numbers as they stand after ConvertRange, merges neighbours that can
 * be merged and lowers the same count. Both keep the caller's two positions on the restyled text
 * while item numbers shift.
 */
#include "richtext/view/edit/style_apply_text_range.h"

#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"

#include <algorithm>

namespace dv {

TDVTextRangeRestyler::TDVTextRangeRestyler(TDVEditDVData &data, int userData, bool toWholeParagraphs)
    : FData(data), FUserData(userData), FToWholeParagraphs(toWholeParagraphs)
{
}

void TDVTextRangeRestyler::ConvertRange(TDVStyledPosition &start, TDVStyledPosition &end)
{
    const auto isText = [this](int itemNo) { return FData.GetItem(itemNo)->StyleNo >= 0; };
    const auto wholeItem = [this](TDVStyledPosition &first, TDVStyledPosition &last, int itemNo) {
        first = {itemNo, FData.GetItemStartOffset(itemNo)};
        last = {itemNo, FData.GetItemEndOffset(itemNo)};
    };
    // Within one item the covered piece may end up under another number: a cut tail becomes itemNo
    // + 1, a cut head takes itemNo itself, and a middle lies wherever ConvertMiddle answers. When
    // the style does not change nothing is cut, and for a head, a tail or the whole item the
    // positions stay as given.
    if (start.ItemNo == end.ItemNo) {
        const int itemNo = start.ItemNo;
        if (!isText(itemNo)) {
            ConvertNonText(itemNo);
            return;
        }
        const bool fromStart = start.Offset <= FData.GetItemStartOffset(itemNo);
        const bool toEnd = end.Offset >= FData.GetItemEndOffset(itemNo);
        if (fromStart && toEnd)
            ConvertWhole(itemNo);
        else if (!fromStart && !toEnd)
            wholeItem(start, end, ConvertMiddle(itemNo, start.Offset, end.Offset));
        else if (toEnd && ConvertTail(itemNo, start.Offset))
            wholeItem(start, end, itemNo + 1);
        else if (!toEnd && ConvertHead(itemNo, end.Offset))
            wholeItem(start, end, itemNo);
        return;
    }
    // From the end backwards, so that the items still to convert keep their numbers.
    if (!isText(end.ItemNo))
        ConvertNonText(end.ItemNo);
    else if (end.Offset >= FData.GetItemEndOffset(end.ItemNo))
        ConvertWhole(end.ItemNo);
    else if (ConvertHead(end.ItemNo, end.Offset))
        end.Offset = FData.GetItemEndOffset(end.ItemNo);
    // The items strictly between the two ends are covered completely, so none of them is split and
    // their numbers hold through the loop.
    for (int itemNo = end.ItemNo - 1; itemNo > start.ItemNo; --itemNo) {
        if (isText(itemNo))
            ConvertWhole(itemNo);
        else
            ConvertNonText(itemNo);
    }
    if (!isText(start.ItemNo)) {
        // Only a wholly selected non-text item is restyled.
        if (FData.GetItemStartOffset(start.ItemNo) >= start.Offset)
            ConvertNonText(start.ItemNo);
    } else if (start.Offset <= FData.GetItemStartOffset(start.ItemNo)) {
        ConvertWhole(start.ItemNo);
    } else if (ConvertTail(start.ItemNo, start.Offset)) {
        // The cut tail is a new item right after the start item, so every later item, the end item
        // included, moves up by one.
        start = {start.ItemNo + 1, FData.GetItemStartOffset(start.ItemNo + 1)};
        ++end.ItemNo;
    }
}

void TDVTextRangeRestyler::JoinAround(int firstItemNo, int lastItemNo, TDVStyledPosition &start, TDVStyledPosition &end)
{
    // Each itemNo stands for the pair itemNo - 1 and itemNo, hence the lower bound of 1. With ten
    // items, first 5 and last 6, the pairs tried are 6-7, 5-6, 4-5 and 3-4. Going downwards, a
    // join leaves the numbers of the pairs still to try unchanged, and a joined item can be joined
    // again with the one before it.
    const int lowest = std::max(firstItemNo - 1, 1);
    const int highest = std::min(lastItemNo + 1, FData.GetItemCount() - 1);
    if (lowest > highest)
        return;
    // Live-spelling marks of the items at the edges may span the joins.
    FData.GetItem(lowest - 1)->ClearWordPaintersAfter(1);
    FData.GetItem(highest)->ClearWordPaintersAfter(1);
    for (int itemNo = highest; itemNo >= lowest; --itemNo) {
        if (!FData.CanMergeTextItems(itemNo - 1, FData.GetItem(itemNo - 1), false, FData.GetItem(itemNo)))
            continue;
        // Text offsets start at 1, so the end offset less 1 is the length. Behind a predecessor
        // "abc" (end offset 4), offset 2 of the joined item becomes offset 5 of the predecessor.
        // This must be measured before the join makes the predecessor longer.
        const int predecessorLength = FData.GetItemEndOffset(itemNo - 1) - 1;
        for (TDVStyledPosition *position : {&start, &end}) {
            if (position->ItemNo == itemNo) {
                position->ItemNo = itemNo - 1;
                position->Offset += predecessorLength;
            } else if (position->ItemNo > itemNo) {
                --position->ItemNo;
            }
        }
        FData.DoJoinItems(itemNo - 1);
        --FAddedItems;
        FData.GetItem(itemNo - 1)->ClearWordPaintersAfter(1);
    }
}

// The converter is given the resolved style, while the callers compare its answer with the item's
// raw StyleNo. Without a converter the raw number comes back, so the callers see no change and
// record nothing.
int TDVTextRangeRestyler::ConvertedStyleOf(int itemNo) const
{
    const TCustomDVItemInfo &item = *FData.GetItem(itemNo);
    int newStyleNo = FData.ResolveItemStyle(item);
    if (FData.StyleConversionProc)
        FData.StyleConversionProc(FData.GetParentControl(), newStyleNo, item.ParaNo, FUserData, true, newStyleNo,
                                  FToWholeParagraphs);
    else
        newStyleNo = item.StyleNo;
    return newStyleNo;
}

void TDVTextRangeRestyler::ConvertWhole(int itemNo)
{
    const int newStyleNo = ConvertedStyleOf(itemNo);
    if (newStyleNo != FData.GetItem(itemNo)->StyleNo)
        Restyle(itemNo, newStyleNo);
}

bool TDVTextRangeRestyler::ConvertHead(int itemNo, int offset)
{
    const int newStyleNo = ConvertedStyleOf(itemNo);
    return newStyleNo != FData.GetItem(itemNo)->StyleNo && SplitHead(itemNo, offset, newStyleNo);
}

bool TDVTextRangeRestyler::ConvertTail(int itemNo, int offset)
{
    const int newStyleNo = ConvertedStyleOf(itemNo);
    return newStyleNo != FData.GetItem(itemNo)->StyleNo && SplitTail(itemNo, offset, newStyleNo);
}

int TDVTextRangeRestyler::ConvertMiddle(int itemNo, int startOffset, int endOffset)
{
    const int newStyleNo = ConvertedStyleOf(itemNo);
    const int oldStyleNo = FData.GetItem(itemNo)->StyleNo;
    if (newStyleNo == oldStyleNo)
        return itemNo;
    // The tail goes first, because cutting it leaves itemNo and startOffset valid, while cutting
    // the head moves the middle to itemNo + 1. For "abcdef" with offsets 3 and 5, "ef" is cut off
    // behind, then "ab" in front, and "cd" is restyled. The outer pieces are made with the old
    // style, so they keep their text and a copy of the tag.
    SplitTail(itemNo, endOffset, oldStyleNo);
    if (SplitHead(itemNo, startOffset, oldStyleNo))
        ++itemNo;
    Restyle(itemNo, newStyleNo);
    return itemNo;
}

void TDVTextRangeRestyler::ConvertNonText(int itemNo)
{
    FData.GetItem(itemNo)->ApplyStyleConversion(&FData, itemNo, FUserData);
}

void TDVTextRangeRestyler::Restyle(int itemNo, int newStyleNo)
{
    if (FData.ClearTagOnStyleApp)
        FData.DoSetTag(itemNo, TDVTag{}, true);
    // TextFor takes the source style from the item, so the text has to be recoded before the new
    // style number is set.
    FData.DoChangeText(itemNo, TextFor(itemNo, FData.GetItemTextRaw(itemNo), newStyleNo));
    FData.DoSetStyleNo(itemNo, newStyleNo);
}

bool TDVTextRangeRestyler::SplitHead(int itemNo, int offset, int styleNo)
{
    const TCustomDVItemInfo &item = *FData.GetItem(itemNo);
    const int count = offset - FData.GetItemStartOffset(itemNo);
    if (count <= 0)
        return false;
    // Everything the new item needs is read before the edits below, while itemNo still names the
    // item being cut. After the insertion that number belongs to the new head and the rest is
    // itemNo + 1.
    const QByteArray head = CopyItemText(FData.GetItemTextRaw(itemNo), 1, count, item.ItemOptions);
    const bool lineBreak = item.GetLineBreakBefore();
    const bool continuesPara = item.GetContinuesPara();
    const bool pageBreak = item.GetPageBreakBefore();
    const int paraNo = item.ParaNo;
    const bool restyled = styleNo != item.StyleNo;
    const TDVTag tag = restyled && FData.ClearTagOnStyleApp ? TDVTag{} : CopyTag(item.Tag(), FData.TagsAreStrings());
    const QByteArray text = restyled ? TextFor(itemNo, head, styleNo) : head;
    FData.DoDeleteSubstring(itemNo, 1, count);
    bool fullFormat = false;
    FData.DoInsertTextItem(itemNo, text, lineBreak, continuesPara, styleNo, paraNo, tag, fullFormat);
    ++FAddedItems;
    FData.DoMoveCheckpoint(itemNo + 1, itemNo);
    if (pageBreak)
        FData.DoSetPageBreak(itemNo, true);
    // The head has taken over the line break and paragraph flags of the old item, so the rest must
    // now continue its line instead of starting one of its own.
    FData.DoSetParaStart(itemNo + 1, true, fullFormat, -1);
    return true;
}

bool TDVTextRangeRestyler::SplitTail(int itemNo, int offset, int styleNo)
{
    const TCustomDVItemInfo &item = *FData.GetItem(itemNo);
    const int count = FData.GetItemEndOffset(itemNo) - offset;
    if (count <= 0)
        return false;
    const QByteArray tail = CopyItemText(FData.GetItemTextRaw(itemNo), offset, count, item.ItemOptions);
    const int paraNo = item.ParaNo;
    const bool restyled = styleNo != item.StyleNo;
    const TDVTag tag = restyled && FData.ClearTagOnStyleApp ? TDVTag{} : CopyTag(item.Tag(), FData.TagsAreStrings());
    const QByteArray text = restyled ? TextFor(itemNo, tail, styleNo) : tail;
    FData.DoDeleteSubstring(itemNo, offset, count);
    bool fullFormat = false;
    // The tail follows its own item on the same line, so it is inserted without a line break and
    // as a continuation. The cut item keeps its number, which ConvertMiddle relies on.
    FData.DoInsertTextItem(itemNo + 1, text, false, true, styleNo, paraNo, tag, fullFormat);
    ++FAddedItems;
    return true;
}

// Both styles are resolved against the item's paragraph before recoding. The item must still have
// its old style and number when this is called, as they describe the encoding that the piece comes
// from.
QByteArray TDVTextRangeRestyler::TextFor(int itemNo, const QByteArray &piece, int styleNo) const
{
    const TCustomDVItemInfo &item = *FData.GetItem(itemNo);
    return RecodeTextForStyle(FData, piece, IsUnicodeItem(item.ItemOptions), FData.ResolveItemStyle(item),
                              FData.ResolveStyleNo(styleNo, item.ParaNo));
}

} // namespace dv
