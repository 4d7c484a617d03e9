#pragma once

#include "richtext/model/base/deferred_shifts.h"
#include "richtext/model/items/custom_item_info.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace dv {

// The items of a document with their texts: entry i holds the text of item i and owns the item object.
// A text and its object always move together.
//
// The entries lie in one array with a gap of empty slots at the place of the last insertion or removal:
// an edit moves only the entries between the gap and the edited place, so that repeated edits at one
// place of a long document cost the same as at its end, instead of moving every entry after them.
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

    int Count() const { return static_cast<int>(FEntries.size()) - FGapSize; }
    // An index outside 0 .. Count() - 1 raises EListError.
    TCustomDVItemInfo *Item(int index) const
    {
        TCustomDVItemInfo *item = At(index).Item.get();
        if (!FOwed.Empty())
            Settle(index);
        return item;
    }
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
    void MoveDrawItemNumbers(int first, int shift) { FOwed.Shift(first, {shift}); }
    // Writes every renumbering still owed into its item, for readers that hold items without their indexes.
    void SettleDrawItemNumbers() const;

private:
    Entry &At(int index);
    const Entry &At(int index) const;
    // The slot of entry index.
    std::size_t Slot(int index) const { return static_cast<std::size_t>(index < FGapStart ? index : index + FGapSize); }
    // Moves the gap to lie before entry index (index may be Count()).
    void MoveGapTo(int index);
    // Counts an entry's item in or out of FPlacedItems.
    void CountPlaced(const TCustomDVItemInfo *item, int delta);
    // Renumberings owed: DrawItemNo.
    using TOwedNumbers = TDVDeferredShifts<1>;

    // Writes what entry index owes (and what its neighbours owe with it) into their items.
    void Settle(int index) const;
    void PayOwed(int index, const TOwedNumbers::Values &owed) const;

    std::vector<Entry> FEntries;
    // The empty slots FGapStart .. FGapStart + FGapSize - 1 of FEntries.
    int FGapStart = 0;
    int FGapSize = 0;
    // The entries whose items are placed on screen.
    int FPlacedItems = 0;
    mutable TOwedNumbers FOwed;
};

} // namespace dv
