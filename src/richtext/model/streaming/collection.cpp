/*
 * Keeps items in order through owning pointers and tells derived classes about changes. Each item
 * carries a back pointer to its collection, set when AddOwned takes it in. Changes go through
 * NotifyChanged, which stays silent inside an update bracket; EndUpdate then makes one Changed
 * call for the whole bracket.
 */
#include "richtext/model/streaming/collection.h"

#include <utility>

namespace dv {

int TDVCollectionItem::Index() const
{
    // The index is not stored but searched for on each call, so it stays right after moves and
    // deletions at the cost of a linear scan.
    return FCollection ? FCollection->IndexOf(this) : -1;
}

TDVCollection::TDVCollection(ItemFactory itemClass) : FItemClass(std::move(itemClass)) {}

TDVCollection::~TDVCollection()
{
    DestroyItems();
}

void TDVCollection::DestroyItems()
{
    // Last to first, each taken out of the list before it is destroyed, so that an item's destructor finds
    // the collection consistent.
    while (!FItems.empty()) {
        std::unique_ptr<TDVCollectionItem> item = std::move(FItems.back());
        FItems.pop_back();
        item.reset();
    }
}

void TDVCollection::CheckIndex(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EListError(index);
}

TDVCollectionItem *TDVCollection::GetItem(int index) const
{
    CheckIndex(index, Count());
    return FItems[static_cast<size_t>(index)].get();
}

std::unique_ptr<TDVCollectionItem> TDVCollection::CreateItem() const
{
    return FItemClass();
}

TDVCollectionItem *TDVCollection::AddItem()
{
    return AddOwned(CreateItem());
}

TDVCollectionItem *TDVCollection::AddOwned(std::unique_ptr<TDVCollectionItem> item)
{
    // The back pointer and the list entry are both in place before ItemAdded runs, so that hook
    // can already use the item's Index().
    item->FCollection = this;
    FItems.push_back(std::move(item));
    TDVCollectionItem *added = FItems.back().get();
    ItemAdded(*added);
    NotifyChanged();
    return added;
}

void TDVCollection::Delete(int index)
{
    CheckIndex(index, Count());
    std::unique_ptr<TDVCollectionItem> item = std::move(FItems[static_cast<size_t>(index)]);
    // The item leaves the list before it is destroyed, so its destructor sees the reduced Count()
    // and gets -1 from Index().
    FItems.erase(FItems.begin() + index);
    item.reset();
    NotifyChanged();
}

void TDVCollection::Clear()
{
    if (FItems.empty())
        return;
    // DestroyItems sends no notification itself; closing the bracket does, once, unless an outer
    // bracket is still open.
    BeginUpdate();
    DestroyItems();
    EndUpdate();
}

void TDVCollection::Move(int fromIndex, int toIndex)
{
    CheckIndex(fromIndex, Count());
    CheckIndex(toIndex, Count());
    if (fromIndex == toIndex)
        return;
    std::unique_ptr<TDVCollectionItem> item = std::move(FItems[static_cast<size_t>(fromIndex)]);
    FItems.erase(FItems.begin() + fromIndex);
    // toIndex is a position in the finished list, so it needs no correction after the erase: with
    // A B C D, moving 0 to 2 gives B C D, then B C A D.
    FItems.insert(FItems.begin() + toIndex, std::move(item));
    NotifyChanged();
}

int TDVCollection::IndexOf(const TDVCollectionItem *item) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == item)
            return static_cast<int>(i);
    return -1;
}

void TDVCollection::EndUpdate()
{
    // A surplus EndUpdate is ignored, so the count cannot drop below zero here.
    if (FUpdateCount > 0 && --FUpdateCount == 0)
        Changed();
}

void TDVCollection::NotifyChanged()
{
    if (FUpdateCount == 0)
        Changed();
}

void TDVCollection::Assign(const TDVPersistent &source)
{
    const auto *other = dynamic_cast<const TDVCollection *>(&source);
    if (!other) {
        TDVPersistent::Assign(source);
        return;
    }
    if (other == this)
        return;
    BeginUpdate();
    try {
        DestroyItems();
        for (const auto &item : other->FItems)
            AddItem()->Assign(*item);
    } catch (...) {
        // The bracket must close on failure too, or later changes would go unreported. The old
        // items are gone by then, and those added before the exception remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

} // namespace dv
