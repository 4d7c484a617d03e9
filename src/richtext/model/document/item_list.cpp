/*
 * Keeps the entries of a document together with two derived records: the count of items placed on
 * screen and the renumberings not yet written into items. An edit that adds, removes or swaps an
 * object has to keep both in step with the entries. A shift goes into FOwed first and reaches
 * DrawItemNo later, when Settle or SettleDrawItemNumbers pays it out through PayOwed.
 */
#include "richtext/model/document/item_list.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"

namespace dv {

TDVItemList::Entry &TDVItemList::At(int index)
{
    return const_cast<Entry &>(static_cast<const TDVItemList *>(this)->At(index));
}

const TDVItemList::Entry &TDVItemList::At(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FEntries[index];
}

int TDVItemList::IndexOf(const TCustomDVItemInfo *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FEntries[i].Item.get() == item)
            return i;
    return -1;
}

// An item must answer IsPlacedOnScreen the same way when it leaves as when it came in, or the
// count drifts.
void TDVItemList::CountPlaced(const TCustomDVItemInfo *item, int delta)
{
    if (item != nullptr && item->IsPlacedOnScreen())
        FPlacedItems += delta;
}

void TDVItemList::PayOwed(int index, const TOwedNumbers::Values &owed) const
{
    if (TCustomDVItemInfo *item = FEntries[index].Item.get())
        item->DrawItemNo += owed[0];
}

void TDVItemList::Settle(int index) const
{
    if (FOwed && !FOwed->Empty())
        FOwed->Settle(index, [this](int i, const TOwedNumbers::Values &owed) { PayOwed(i, owed); });
}

void TDVItemList::MoveDrawItemNumbers(int first, int shift)
{
    if (shift == 0 || first < 0 || first >= Count())
        return;
    if (!FOwed) {
        FOwed = std::make_unique<TOwedNumbers>();
        FOwed->Inserted(0, Count());
    }
    FOwed->Shift(first, {shift});
}

void TDVItemList::SettleDrawItemNumbers() const
{
    if (FOwed)
        FOwed->SettleAll([this](int i, const TOwedNumbers::Values &owed) { PayOwed(i, owed); });
}

std::unique_ptr<TCustomDVItemInfo> TDVItemList::TakeItem(int index)
{
    Entry &entry = At(index);
    // Paid while the entry still owns the object: after the move PayOwed would find nullptr and
    // the shift would be lost.
    Settle(index);
    std::unique_ptr<TCustomDVItemInfo> item = std::move(entry.Item);
    CountPlaced(item.get(), -1);
    return item;
}

void TDVItemList::SetItem(int index, std::unique_ptr<TCustomDVItemInfo> item)
{
    Entry &entry = At(index);
    CountPlaced(entry.Item.get(), -1);
    CountPlaced(item.get(), 1);
    entry.Item = std::move(item);
    // What the entry still owed was meant for the replaced object; the new one keeps the
    // DrawItemNo it came with.
    if (FOwed)
        FOwed->Forget(index, index);
}

void TDVItemList::Add(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    Insert(Count(), text, std::move(item));
}

void TDVItemList::Insert(int index, const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    if (index < 0 || index > Count())
        throw EListError(index);
    CountPlaced(item.get(), 1);
    FEntries.Insert(index, Entry{text, std::move(item)});
    if (FOwed)
        FOwed->Inserted(index, 1);
}

void TDVItemList::Erase(int first, int count)
{
    if (count <= 0)
        return;
    // The error names the first bad index: a negative first, otherwise the last entry asked for.
    // With 5 entries, Erase(3, 4) reports 6.
    if (first < 0 || first + count > Count())
        throw EListError(first < 0 ? first : first + count - 1);
    for (int i = first; i < first + count; ++i)
        CountPlaced(FEntries[i].Item.get(), -1);
    FEntries.Erase(first, count);
    if (FOwed)
        FOwed->Removed(first, count);
}

void TDVItemList::Clear()
{
    FEntries.Clear();
    FPlacedItems = 0;
    FOwed.reset();
}

} // namespace dv
