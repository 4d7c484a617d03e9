#pragma once

#include "richtext/model/base/dv_error.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace dv {

// An owning, ordered collection whose items know the collection that holds them, as the tab stops of a
// paragraph style and the levels of a list style do. Derived is the concrete collection (items keep a
// Derived pointer); T is the item class, default-constructible, with Assign(const T &) and IsEqual(const T &)
// and a member `Derived *FCollection` that this class may set (T befriends it).
template <class Derived, class T> class TDVItemCollection
{
public:
    TDVItemCollection() = default;
    TDVItemCollection(const TDVItemCollection &) = delete;
    TDVItemCollection &operator=(const TDVItemCollection &) = delete;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises EListError for an index outside the collection.
    T *GetItem(int index) const
    {
        if (index < 0 || index >= Count())
            throw EListError(index);
        return FItems[static_cast<size_t>(index)].get();
    }
    T *operator[](int index) const { return GetItem(index); }

    // Appends a new item with its defaults.
    T *Add()
    {
        FItems.push_back(std::make_unique<T>());
        FItems.back()->FCollection = static_cast<Derived *>(this);
        return FItems.back().get();
    }
    void Delete(int index)
    {
        GetItem(index);
        FItems.erase(FItems.begin() + index);
    }
    void Clear() { FItems.clear(); }
    // Replaces the items by new ones assigned from source's, in source's order.
    void Assign(const Derived &source)
    {
        if (&source == this)
            return;
        Clear();
        for (const auto &item : source.FItems)
            Add()->Assign(*item);
    }
    // Equal counts and equal items at every index.
    bool IsEqual(const Derived &value) const
    {
        return std::equal(FItems.begin(), FItems.end(), value.FItems.begin(), value.FItems.end(),
                          [](const auto &a, const auto &b) { return a->IsEqual(*b); });
    }
    // The item's index; -1 when the collection does not hold it.
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

protected:
    // Reorders the items by less, keeping the order of items that compare equal.
    template <class Less> void SortItems(Less less)
    {
        std::stable_sort(FItems.begin(), FItems.end(), [&](const auto &a, const auto &b) { return less(*a, *b); });
    }

private:
    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace dv
