/*
 * Joins neighbouring text items that can be one item, and works out which styles a document uses.
 * NormalizeRange walks a range backwards, asks CanMergeTextItems about each pair and lets
 * MergeTextItems join it, going down into nested documents on the way. MarkStylesInUse collects
 * the styles named by the items and then follows references inside the style sheet, so that a
 * style needed only by another style counts as used too.
 */
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/document/nested_documents.h"
#include "richtext/model/items/style_sheet_queries.h"

#include <vector>

namespace dv {

// The number belongs to item1, and the second text is read from the slot after it, so item2 must
// be the item at itemNo + 1. Without force, an item that starts a paragraph is not joined to the
// one before it.
bool TCustomDVData::CanMergeTextItems(int itemNo, const TCustomDVItemInfo *item1, bool force,
                                      const TCustomDVItemInfo *item2) const
{
    if (item1 == nullptr || item2 == nullptr || item1->StyleNo < 0 || item2->StyleNo < 0)
        return false;
    const bool firstEmpty = GetItemTextRaw(itemNo).isEmpty();
    const bool secondEmpty = GetItemTextRaw(itemNo + 1).isEmpty();
    const bool continues = item2->GetContinuesPara();
    // Two checkpoints cannot sit on one item, so such a pair stays apart.
    if ((firstEmpty || secondEmpty) && (force || continues))
        return !(item1->Checkpoint && item2->Checkpoint);
    if (item1->StyleNo != item2->StyleNo || (!force && !continues))
        return false;
    const TDVStyleSheetQueries *style = GetStyleSheetQueries();
    const int styleNo = ResolveItemStyle(*item1);
    // The same StyleNo can resolve to different text styles in different paragraphs, and 8-bit
    // bytes must not be joined to UTF-16 bytes.
    if (style != nullptr && style->TextStyleUnicode(styleNo) != style->TextStyleUnicode(ResolveItemStyle(*item2)))
        return false;
    // A checkpoint marks the start of its item, so one on the second item would lose its place in
    // the middle of the joined text.
    if (item1->Hint() != item2->Hint() || !CompareTags(item1->Tag(), item2->Tag(), TagsAreStrings()) ||
        item2->Checkpoint)
        return false;
    if (firstEmpty)
        return true;
    return secondEmpty || style == nullptr || !style->TextStyleJoinProtected(styleNo);
}

// Does not test the pair itself: NormalizeRange calls it only after CanMergeTextItems has agreed.
void TCustomDVData::MergeTextItems(int itemNo)
{
    std::unique_ptr<TCustomDVItemInfo> first = FItems->TakeItem(itemNo);
    std::unique_ptr<TCustomDVItemInfo> second = FItems->TakeItem(itemNo + 1);
    // The text is copied before the erase, because afterwards itemNo + 1 names the following item.
    const QByteArray secondText = GetItemTextRaw(itemNo + 1);
    FItems->Erase(itemNo + 1, 1);
    // After an empty first item the second run survives with its own style and text form (its UTF-16
    // bytes must not become the first item's 8-bit text); it takes over the first item's place in the
    // paragraph.
    const bool secondSurvives = GetItemTextRaw(itemNo).isEmpty() && !secondText.isEmpty();
    if (secondSurvives) {
        // Only the Unicode bit comes from the second item, as it describes the surviving bytes;
        // the other bits come from the first, whose place is taken over.
        second->ItemOptions =
            static_cast<uint8_t>((second->ItemOptions & dvioUnicode) | (first->ItemOptions & ~dvioUnicode));
        second->ParaNo = first->ParaNo;
        // After the swap, first is the survivor and second the item to free, whichever text was
        // empty.
        std::swap(first, second);
    }
    SetItemTextRaw(itemNo, GetItemTextRaw(itemNo) + secondText);
    // The checkpoint of the dropped item moves to the survivor, its neighbour in the chain.
    if (second->Checkpoint && !first->Checkpoint) {
        first->Checkpoint = std::move(second->Checkpoint);
        first->Checkpoint->ItemInfo = first.get();
    }
    FItems->SetItem(itemNo, std::move(first));
    FreeItem(std::move(second), false);
}

// Going from the end keeps the lower numbers valid, since a merge removes only slot c. With
// mergeable "a", "b", "c", the step at 2 leaves "a", "bc" and the step at 1 leaves "abc". Limits
// outside the document are clamped, and an empty document gives lastNo -1, so nothing runs.
void TCustomDVData::NormalizeRange(int firstNo, int lastNo)
{
    if (firstNo < 0)
        firstNo = 0;
    if (lastNo >= GetItemCount())
        lastNo = GetItemCount() - 1;
    for (int c = lastNo; c > firstNo; --c) {
        NormalizeSubDocuments(c);
        if (CanMergeTextItems(c - 1, GetItem(c - 1), false, GetItem(c)))
            MergeTextItems(c - 1);
    }
    // The loop stops above firstNo, so the nested documents of that item get their turn here.
    if (firstNo <= lastNo)
        NormalizeSubDocuments(firstNo);
}

void TCustomDVData::NormalizeSubDocuments(int itemNo)
{
    ForEachNestedDocument(*GetItem(itemNo), [](TCustomDVData *nested) {
        nested->NormalizeRange(0, nested->GetItemCount() - 1);
        for (int i = 0; i < nested->GetItemCount(); ++i)
            nested->NormalizeSubDocuments(i);
        return true;
    });
}

void TCustomDVData::MarkItemStyles(TDVStyleUsage &usage) const
{
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->MarkUsedStyles(usage);
}

void TCustomDVData::RenumberItemStyles(const TDVStyleRenumbering &renumbering)
{
    for (int i = 0; i < GetItemCount(); ++i)
        GetItem(i)->RenumberStyles(renumbering);
}

// Spreads the mark 1 in used along style references: if only style 3 is marked and it refers to 1,
// which refers to 0, all three end up marked. The visited flags stop circular references. A
// reference at or beyond the size of used is reset to -1 in the style sheet itself, so this call
// can change the sheet; negative references are passed over.
void TCustomDVData::CloseOverReferences(TDVStyleSheetQueries &style, TDVStyleKind kind, TDVIntegerList &used)
{
    const int count = used.Count();
    std::vector<bool> visited(static_cast<size_t>(count), false);
    std::vector<int> pending;
    for (int start = 0; start < count; ++start) {
        if (used.Get(start) != 1 || visited[static_cast<size_t>(start)])
            continue;
        // Depth first without recursion: long BaseStyleNo chains must not exhaust the stack.
        pending.push_back(start);
        while (!pending.empty()) {
            const int index = pending.back();
            pending.pop_back();
            if (visited[static_cast<size_t>(index)])
                continue;
            visited[static_cast<size_t>(index)] = true;
            used.Put(index, 1);
            for (int reference = TDVStyleSheetQueries::ReferenceCount(kind) - 1; reference >= 0; --reference) {
                const int target = style.Reference(kind, index, reference);
                if (target >= count)
                    style.SetReference(kind, index, reference, -1);
                else if (target >= 0)
                    pending.push_back(target);
            }
        }
    }
}

void TCustomDVData::MarkStylesInUse(TDVStyleUsage &usage)
{
    TDVStyleSheetQueries *style = GetStyleSheetQueries();
    if (style == nullptr)
        return;
    PrepareStyleUsage(usage, *style);
    MarkItemStyles(usage);
    if (usage.CheckParaStyles)
        CloseOverReferences(*style, TDVStyleKind::Para, usage.ParaStyles);
    // Paragraph styles are closed first because each used one, including those reached only by
    // reference, marks its default text style here. The text styles are closed after that, so that
    // the references of these defaults are followed as well.
    if (usage.CheckTextStyles) {
        for (int paraNo = 0; paraNo < usage.ParaStyles.Count(); ++paraNo) {
            const int defStyleNo = usage.ParaStyles.Get(paraNo) == 1 ? style->ParaDefStyleNo(paraNo) : -1;
            if (defStyleNo >= 0 && defStyleNo < usage.TextStyles.Count())
                usage.TextStyles.Put(defStyleNo, 1);
        }
        MarkDefUnicodeStyle(*style, usage.TextStyles);
        CloseOverReferences(*style, TDVStyleKind::Text, usage.TextStyles);
    }
    if (usage.CheckListStyles)
        CloseOverReferences(*style, TDVStyleKind::List, usage.ListStyles);
}

} // namespace dv
