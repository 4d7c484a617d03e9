#pragma once

#include "richtext/model/base/block_array.h"
#include "richtext/model/base/deferred_shifts.h"
#include "richtext/model/items/custom_item_info.h"

#include <QByteArray>

#include <memory>

namespace dv {

// The items of a document with their texts: entry i holds the text of item i and owns the item object.
// A text and its object always move together.
//
// The entries lie in blocks (see TDVBlockArray), so that an edit anywhere in a long document, the first one
// included, moves only the entries of one block.
//
// MoveDrawItemNumbers renumbers the first draw items of the items behind an edit without visiting them:
// each item takes up what it missed when it is next handed out (see TDVDeferredShifts).
class TDVItemList
{
public:
    struct Entry
    {
        QByteArray Text;
        std::unique_ptr<TCustomDVItemInfo> Item;
    };

    int Count() const { return FEntries.Count(); }
    // An index outside 0 .. Count() - 1 raises EListError.
    TCustomDVItemInfo *Item(int index) const
    {
        TCustomDVItemInfo *item = At(index).Item.get();
        if (FOwed && !FOwed->Empty())
            Settle(index);
        return item;
    }
    // The object of entry index without writing what it owes into it, for a reader on another thread (the
    // spelling thread) that does not read DrawItemNo: reading never changes the list there.
    TCustomDVItemInfo *ItemAsStored(int index) const { return At(index).Item.get(); }
    const QByteArray &Text(int index) const { return At(index).Text; }
    void SetText(int index, const QByteArray &text) { At(index).Text = text; }
    int IndexOf(const TCustomDVItemInfo *item) const;
    // Whether an entry holds an item placed on screen (see TCustomDVItemInfo::IsPlacedOnScreen).
    bool HoldsPlacedItems() const { return FPlacedItems > 0; }

    void Add(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    void Insert(int index, const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    // Removes the entries without freeing anything the caller already took out of them.
    void Erase(int first, int count);
    // Hands the object of an entry to the caller; the entry stays with no object.
    std::unique_ptr<TCustomDVItemInfo> TakeItem(int index);
    // Puts an object into an entry whose object was taken.
    void SetItem(int index, std::unique_ptr<TCustomDVItemInfo> item);
    void Clear();

    // The DrawItemNo of the items from first to the last grows by shift.
    void MoveDrawItemNumbers(int first, int shift);
    // Writes every renumbering still owed into its item, for readers that hold items without their indexes.
    void SettleDrawItemNumbers() const;

private:
    Entry &At(int index);
    const Entry &At(int index) const;
    // Counts an entry's item in or out of FPlacedItems.
    void CountPlaced(const TCustomDVItemInfo *item, int delta);
    // Renumberings owed: DrawItemNo.
    using TOwedNumbers = TDVDeferredShifts<1>;

    // Writes what entry index owes (and what its neighbours owe with it) into their items.
    void Settle(int index) const;
    void PayOwed(int index, const TOwedNumbers::Values &owed) const;

    TDVBlockArray<Entry> FEntries;
    // The entries whose items are placed on screen.
    int FPlacedItems = 0;
    // Made by the first renumbering: a list never renumbered (a document that is not laid out) keeps none.
    std::unique_ptr<TOwedNumbers> FOwed;
};

} // namespace dv
