#pragma once

#include "richtext/model/items/custom_item_info.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace dv {

// The items of a document with their texts: entry i holds the text of item i and owns the item object.
// A text and its object always move together.
class TDVItemList
{
public:
    struct Entry
    {
        QByteArray Text;
        std::unique_ptr<TCustomDVItemInfo> Item;
    };

    int Count() const { return static_cast<int>(FEntries.size()); }
    // An index outside 0 .. Count() - 1 raises EListError.
    TCustomDVItemInfo *Item(int index) const { return At(index).Item.get(); }
    const QByteArray &Text(int index) const { return At(index).Text; }
    void SetText(int index, const QByteArray &text) { At(index).Text = text; }
    int IndexOf(const TCustomDVItemInfo *item) const;

    void Add(const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    void Insert(int index, const QByteArray &text, std::unique_ptr<TCustomDVItemInfo> item);
    // Removes the entries without freeing anything the caller already took out of them.
    void Erase(int first, int count);
    // Hands the object of an entry to the caller; the entry stays with no object.
    std::unique_ptr<TCustomDVItemInfo> TakeItem(int index) { return std::move(At(index).Item); }
    // Puts an object into an entry whose object was taken.
    void SetItem(int index, std::unique_ptr<TCustomDVItemInfo> item) { At(index).Item = std::move(item); }
    void Clear() { FEntries.clear(); }

private:
    Entry &At(int index);
    const Entry &At(int index) const;

    std::vector<Entry> FEntries;
};

} // namespace dv
