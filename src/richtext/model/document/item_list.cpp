#include "richtext/model/document/item_list.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/custom_item_info.h"

#include <algorithm>
#include <iterator>

namespace dv {

TDVItemList::Entry &TDVItemList::At(int index)
{
    return const_cast<Entry &>(static_cast<const TDVItemList *>(this)->At(index));
}

const TDVItemList::Entry &TDVItemList::At(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    return FEntries[Slot(index)];
}

int TDVItemList::IndexOf(const TCustomDVItemInfo *item) const
{
    for (int i = 0; i < Count(); ++i)
        if (FEntries[Slot(i)].Item.get() == item)
            return i;
    return -1;
}

void TDVItemList::MoveGapTo(int index)
{
    const auto begin = FEntries.begin();
    if (index < FGapStart)
        std::move_backward(begin + index, begin + FGapStart, begin + FGapStart + FGapSize);
    else if (index > FGapStart)
        std::move(begin + FGapStart + FGapSize, begin + index + FGapSize, begin + FGapStart);
    FGapStart = index;
}

void TDVItemList::CountPlaced(const TCustomDVItemInfo *item, int delta)
{
    if (item != nullptr && item->IsPlacedOnScreen())
        FPlacedItems += delta;
}

void TDVItemList::PayOwed(int index, const TOwedNumbers::Values &owed) const
{
    if (TCustomDVItemInfo *item = FEntries[Slot(index)].Item.get())
        item->DrawItemNo += owed[0];
}

void TDVItemList::Settle(int index) const
{
    if (!FOwed.Empty())
        FOwed.Settle(index, [this](int i, const TOwedNumbers::Values &owed) { PayOwed(i, owed); });
}

void TDVItemList::SettleDrawItemNumbers() const
{
    FOwed.SettleAll([this](int i, const TOwedNumbers::Values &owed) { PayOwed(i, owed); });
}

std::unique_ptr<TCustomDVItemInfo> TDVItemList::TakeItem(int index)
{
    Entry &entry = At(index);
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
    FOwed.Forget(index, index);
}

void TDVItemList::Add(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    Insert(Count(), text, std::move(item));
}

void TDVItemList::Insert(int index, const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item)
{
    if (index < 0 || index > Count())
        throw EListError(index);
    if (FGapSize == 0) {
        // A new gap at the end, an eighth of the entries long, so that growing stays amortised constant.
        MoveGapTo(Count());
        const int grow = std::max(16, Count() / 8);
        FEntries.resize(FEntries.size() + static_cast<std::size_t>(grow));
        FGapSize = grow;
    }
    MoveGapTo(index);
    CountPlaced(item.get(), 1);
    FEntries[static_cast<std::size_t>(FGapStart)] = Entry{text, std::move(item)};
    ++FGapStart;
    --FGapSize;
    FOwed.Inserted(index, 1);
}

void TDVItemList::Erase(int first, int count)
{
    if (count <= 0)
        return;
    if (first < 0 || first + count > Count())
        throw EListError(first < 0 ? first : first + count - 1);
    MoveGapTo(first + count);
    for (int i = first; i < first + count; ++i) {
        Entry &entry = FEntries[static_cast<std::size_t>(i)];
        CountPlaced(entry.Item.get(), -1);
        entry = Entry{};
    }
    FGapStart = first;
    FGapSize += count;
    FOwed.Removed(first, count);
}

void TDVItemList::Clear()
{
    FEntries.clear();
    FGapStart = 0;
    FGapSize = 0;
    FPlacedItems = 0;
    FOwed.Clear();
}

} // namespace dv
