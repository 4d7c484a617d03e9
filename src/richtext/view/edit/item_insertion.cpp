/*
 * Puts one item into the document at the caret. InsertItemAtCaretRaw decides whether the item
 * joins the caret's paragraph or starts one, a Place method then picks the index and prepares the
 * neighbours (splits a text item, removes an empty one, hands over a paragraph start), and
 * InsertPlacedItem inserts it and adjusts paragraph starts, checkpoints and paragraph style around
 * it. The steps share one TDVCaretInsertion, whose item count and full-format flag go back to the
 * caller for the relayout. A refused insertion destroys the item; a marker that cannot go at the
 * caret is dropped, which still counts as success.
 */
#include "richtext/model/items/checkpoint_info.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

namespace {

// The item (not yet in the document) brings a persistent checkpoint with it.
bool CarriesPersistentCheckpoint(const TCustomDVItemInfo &item)
{
    return item.Checkpoint != nullptr && item.Checkpoint->Persistent;
}

bool IsMarker(const TCustomDVItemInfo &item)
{
    return item.StyleNo == dvsListMarker;
}

bool IsFullLine(const TCustomDVItemInfo &item)
{
    return item.GetBoolProperty(dvbpFullWidth);
}

} // namespace

// One insertion at the caret: what is inserted and where it goes.
struct TDVEditDVData::TDVCaretInsertion
{
    std::unique_ptr<TCustomDVItemInfo> &Item;
    bool TakeTags;
    // The style to give the whole paragraph after the insertion; -1 leaves the paragraph's style
    // alone.
    int RequestedParaNo = -1;
    // Stays -1 when a marker is dropped; InsertItemAtCaret tests this before it uses the index.
    int ItemNo = -1;
    // Net change in the number of items: 2 when a text item is split, 0 when an empty one is
    // replaced, -1 when a marker is replaced along with it.
    int ItemsAdded = 1;
    int ReusedListNo = -1;
    bool FullFormat = false;
};

// The outputs are written on a refusal too, and itemNo may then name a place where nothing was
// put, so callers must check the result first.
bool TDVEditDVData::InsertItemAtCaretRaw(std::unique_ptr<TCustomDVItemInfo> &item, QByteArray &text, int &reusedListNo,
                                         bool &fullFormat, int &itemsAdded, int &itemNo, bool takeTags)
{
    TDVCaretInsertion insertion{item, takeTags};
    const TDVStyle *style = GetStyle();
    const int paraCount = style != nullptr ? style->ParaStyles().Count() : 0;
    // Read before ParaNo is overwritten below. An item that continues a paragraph, or whose number
    // is past the style list, asks for no style.
    insertion.RequestedParaNo = item->GetContinuesPara() || item->ParaNo >= paraCount ? -1 : item->ParaNo;
    const TDVCharPos *stop = CaretStop >= 0 && CaretStop < CaretStops.Count() ? CaretStops.GetItem(CaretStop) : nullptr;
    const bool atCaret = stop != nullptr && stop->StopDrawIndex >= 0 && stop->StopDrawIndex < DrawItemCount();
    if (atCaret && !IsFullLine(*item) && !CarriesPersistentCheckpoint(*item) && !IsMarker(*item)) {
        item->SetContinuesPara(true);
        item->ParaNo = GetItemPara(DrawItem(stop->StopDrawIndex).ItemNo);
    } else {
        item->SetContinuesPara(false);
        item->SetLineBreakBefore(false);
        item->ParaNo = CurParaStyleNo;
    }
    // The test uses the paragraph style the item has just been given, so it has to follow the
    // choice above.
    bool result = !IsParaOptionSet(item->ParaNo, dvpaoReadOnly);
    if (result) {
        if (takeTags && item->StyleNo >= 0 && item->StyleNo == CurTextStyleNo && HasNoTag(item->Tag()))
            item->SetTag(CopyTag(CurrentTag, TagsAreStrings()));
        if (!atCaret) {
            insertion.ItemNo = GetItemCount();
        } else {
            const TDVDrawLineInfo &drawItem = DrawItem(stop->StopDrawIndex);
            const int i = drawItem.ItemNo;
            // For text, stop offsets count from 1 within the draw item, while PlaceInTextItem
            // needs an offset in the whole item: a draw item starting at 11 with stop offset 3
            // gives 11 + 3 - 1 = 13.
            if (GetItem(i)->StyleNo < 0)
                result = PlaceAtNonTextItem(insertion, i, stop->StopOffset);
            else if (GetItemTextRaw(i).isEmpty())
                result = PlaceAtEmptyTextItem(insertion, i);
            else
                result = PlaceInTextItem(insertion, i, drawItem.Offs + stop->StopOffset - 1);
        }
    }
    // insertion.Item refers to this same pointer, so a marker dropped by a Place method shows here
    // as null with result still true.
    if (!result)
        item.reset();
    else if (item != nullptr)
        InsertPlacedItem(insertion, text);
    reusedListNo = insertion.ReusedListNo;
    fullFormat = insertion.FullFormat;
    itemsAdded = insertion.ItemsAdded;
    itemNo = insertion.ItemNo;
    return result;
}

// Offset 0 puts the new item before item i, 1 or more puts it after.
bool TDVEditDVData::PlaceAtNonTextItem(TDVCaretInsertion &insertion, int i, int offset)
{
    TCustomDVItemInfo &item = *insertion.Item;
    const TCustomDVItemInfo &target = *GetItem(i);
    if (IsMarker(item)) {
        insertion.Item.reset();
        return true;
    }
    if (offset >= 1) {
        insertion.ItemNo = i + 1;
        insertion.RequestedParaNo = -1;
        // A full-width item ends its paragraph, so what follows it has to start a new one.
        if (IsFullLine(target))
            item.SetContinuesPara(false);
        return true;
    }
    insertion.ItemNo = i;
    if (target.GetContinuesPara()) {
        insertion.RequestedParaNo = -1;
        // An empty text item goes in at i first, so that the marker still has an item on its line;
        // the new item then lands at i + 1.
        if (FollowsMarkerThatKeepsItsLine(item, i)) {
            DoInsertTextItem(i, QByteArray(), false, true, CurTextStyleNo, target.ParaNo, TDVTag{},
                             insertion.FullFormat);
            ++insertion.ItemNo;
            ++insertion.ItemsAdded;
        }
        return true;
    }
    TakeOverParagraphStart(insertion, i);
    DoSetParaStart(i, true, insertion.FullFormat, -1);
    return true;
}

// The new item normally replaces the empty one, so the paragraph start and its breaks are copied
// before the deletion.
bool TDVEditDVData::PlaceAtEmptyTextItem(TDVCaretInsertion &insertion, int i)
{
    TCustomDVItemInfo &item = *insertion.Item;
    if (IsStickingBoundary(i - 1, false) || IsStickingBoundary(i, false))
        return false;
    const bool afterMarker = i > 0 && IsMarker(*GetItem(i - 1));
    // Here the empty item stays behind the marker and the new item goes after it, so one item is
    // added.
    if (afterMarker && (IsFullLine(item) || (CarriesPersistentCheckpoint(item) && ParaHasPersistentCheckpoint(i)))) {
        insertion.ItemNo = i + 1;
        return true;
    }
    const TCustomDVItemInfo &target = *GetItem(i);
    // Must run while item i still exists, because the search for the previous paragraph starts
    // from it.
    if (IsMarker(item))
        JoinPreviousList(insertion, i);
    if (!target.GetContinuesPara()) {
        item.SetContinuesPara(false);
        if (!IsMarker(item))
            item.SetLineBreakBefore(target.GetLineBreakBefore());
        if (item.GetLineBreakBefore())
            insertion.RequestedParaNo = -1;
        item.SetPageBreakBefore(target.GetPageBreakBefore());
    }
    DoDeleteItem(i, insertion.FullFormat);
    insertion.ItemNo = i;
    --insertion.ItemsAdded;
    item.ParaNo = CurParaStyleNo;
    if (IsMarker(item) && i > 0 && IsMarker(*GetItem(i - 1))) {
        // A marker put where a marker starts the line replaces it.
        DoDeleteItem(i - 1, insertion.FullFormat);
        // The old marker stood at i - 1, so the new one takes that index. Two items removed and
        // one inserted give -1.
        --insertion.ItemNo;
        --insertion.ItemsAdded;
    }
    return true;
}

bool TDVEditDVData::PlaceInTextItem(TDVCaretInsertion &insertion, int i, int offset)
{
    TCustomDVItemInfo &item = *insertion.Item;
    if (IsMarker(item)) {
        insertion.Item.reset();
        return true;
    }
    const TCustomDVItemInfo &target = *GetItem(i);
    // Behind a marker that keeps its line even offset 1 comes here: the split leaves item i empty
    // beside the marker and moves its whole text to the tail.
    if (offset > 1 || FollowsMarkerThatKeepsItsLine(item, i)) {
        insertion.RequestedParaNo = -1;
        if (offset >= GetItemEndOffset(i)) {
            insertion.ItemNo = i + 1;
            if (IsStickingBoundary(i, false))
                return false;
            TakeNeighbourTag(insertion, i);
            return true;
        }
        if (IsItemProtected(i, dvprModifyProtect))
            return false;
        ++insertion.ItemsAdded;
        ItemTextChanged(i);
        // The tail is copied before the text is cut. With offset 3 and end offset 6 it takes 6 - 3
        // = 3 characters.
        const QByteArray tail =
            CopyItemText(GetItemTextRaw(i), offset, GetItemEndOffset(i) - offset, target.ItemOptions);
        DoDeleteSubstring(i, offset, -1);
        std::unique_ptr<TCustomDVItemInfo> tailItem = CreateTextItemLike(target);
        tailItem->SetContinuesPara(true);
        DoInsertItem(i + 1, tail, std::move(tailItem), false, insertion.FullFormat);
        // The tail stands at i + 1 for the moment; inserting the new item there pushes it to i +
        // 2.
        insertion.ItemNo = i + 1;
        TakeNeighbourTag(insertion, i + 1);
        return true;
    }
    insertion.ItemNo = i;
    if (IsStickingBoundary(i - 1, false))
        return false;
    if (IsFullLine(item) || target.GetContinuesPara()) {
        insertion.RequestedParaNo = -1;
    } else {
        TakeOverParagraphStart(insertion, i);
        DoSetParaStart(i, true, insertion.FullFormat, -1);
    }
    TakeNeighbourTag(insertion, i);
    return true;
}

void TDVEditDVData::InsertPlacedItem(TDVCaretInsertion &insertion, QByteArray &text)
{
    // Ownership moves to DoInsertItem below, and the later steps still need the item, so a plain
    // pointer is kept.
    TCustomDVItemInfo *item = insertion.Item.get();
    const int itemNo = insertion.ItemNo;
    if (itemNo > 0 && IsMarker(*GetItem(itemNo - 1)))
        item->SetContinuesPara(true);
    // The item after a table or break must begin a real paragraph, not a line after a line break.
    // This runs before the insertion, while that item is still at itemNo.
    if (IsFullLine(*item) && itemNo < GetItemCount()) {
        DoSetParaStart(itemNo, false, insertion.FullFormat, -1);
        DoSetLineBreak(itemNo, false, insertion.FullFormat);
        if (item->StyleNo == dvsBreak)
            item->ParaNo = 0;
    }
    DoInsertItem(itemNo, text, std::move(insertion.Item), false, insertion.FullFormat);
    const bool hasNext = itemNo + 1 < GetItemCount();
    // The persistent checkpoint of a continuing item moves to the new item, which now comes first.
    // It stays put when the new item starts a paragraph or brings its own.
    if (hasNext) {
        const TCustomDVItemInfo &next = *GetItem(itemNo + 1);
        if (next.GetContinuesPara() && HasPersistentCheckpoint(itemNo + 1) && !item->IsParaStart() &&
            !CarriesPersistentCheckpoint(*item))
            DoMoveCheckpoint(itemNo + 1, itemNo);
    }
    // The whole paragraph is restyled, not just the new item, so that its items keep one paragraph
    // style.
    if (insertion.RequestedParaNo >= 0 && item->StyleNo != dvsBreak && item->ParaNo != insertion.RequestedParaNo) {
        int first = itemNo;
        int last = itemNo;
        ExpandToParas(itemNo, itemNo, first, last);
        DoSetParaRange(first, last, insertion.FullFormat, insertion.RequestedParaNo);
    }
    // A checkpoint that was not moved above makes its item start a paragraph.
    if (hasNext && !GetItem(itemNo + 1)->IsParaStart() && HasPersistentCheckpoint(itemNo + 1))
        DoSetParaStart(itemNo + 1, false, insertion.FullFormat, -1);
    ItemTextChanged(itemNo);
}

bool TDVEditDVData::FollowsMarkerThatKeepsItsLine(const TCustomDVItemInfo &item, int i) const
{
    if (i == 0 || !IsMarker(*GetItem(i - 1)))
        return false;
    return IsFullLine(item) || (CarriesPersistentCheckpoint(item) && HasPersistentCheckpoint(i - 1));
}

// Call this before item i is made a continuation, since the breaks are read from it.
void TDVEditDVData::TakeOverParagraphStart(TDVCaretInsertion &insertion, int i)
{
    TCustomDVItemInfo &item = *insertion.Item;
    const TCustomDVItemInfo &target = *GetItem(i);
    item.SetContinuesPara(false);
    item.SetLineBreakBefore(target.GetLineBreakBefore());
    if (item.GetLineBreakBefore())
        insertion.RequestedParaNo = -1;
    // The page break goes with the start: item i is about to continue the paragraph, which drops its own.
    if (target.GetPageBreakBefore())
        item.SetPageBreakBefore(true);
}

// Looks at the first item of the preceding paragraph. If that is a marker of a similar list, and
// the new marker's list has numbered levels, the new marker takes its list number, so both
// paragraphs use one list.
void TDVEditDVData::JoinPreviousList(TDVCaretInsertion &insertion, int i)
{
    const TDVStyle *style = GetStyle();
    auto *marker = dynamic_cast<TDVMarkerItemInfo *>(insertion.Item.get());
    const int paraStart = FindParaStart(i);
    if (style == nullptr || marker == nullptr || paraStart == 0)
        return;
    const auto *previous = dynamic_cast<const TDVMarkerItemInfo *>(GetItem(FindParaStart(paraStart - 1)));
    const TDVListInfos &lists = style->ListStyles();
    const auto inLists = [&lists](int listNo) { return listNo >= 0 && listNo < lists.Count(); };
    if (previous == nullptr || !inLists(marker->ListNo) || !inLists(previous->ListNo) ||
        !lists[marker->ListNo]->HasNumberedLevels() ||
        !lists[marker->ListNo]->IsSimilarList(*lists[previous->ListNo], true))
        return;
    insertion.ReusedListNo = previous->ListNo;
    marker->ListNo = previous->ListNo;
}

// Only an untagged text item of the neighbour's own text style takes the tag, and then as a copy.
void TDVEditDVData::TakeNeighbourTag(TDVCaretInsertion &insertion, int neighbourNo)
{
    TCustomDVItemInfo &item = *insertion.Item;
    const TCustomDVItemInfo &neighbour = *GetItem(neighbourNo);
    if (insertion.TakeTags && item.StyleNo >= 0 && HasNoTag(item.Tag()) && item.StyleNo == neighbour.StyleNo)
        item.SetTag(CopyTag(neighbour.Tag(), TagsAreStrings()));
}

bool TDVEditDVData::HasNoTag(const TDVTag &tag) const
{
    return TagsAreStrings() ? tag.IsNil() : tag.Value == 0;
}

} // namespace dv
