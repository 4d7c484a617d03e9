#pragma once

#include "richtext/model/base/dv_error.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace dv {

// A list of objects that it owns: deleting an entry or clearing the list frees the objects, and
// DetachItem hands one over to a new owner (rows and cells moved between documents, undo records).
template <class T> class TDVList
{
public:
    TDVList() = default;
    TDVList(const TDVList &) = delete;
    TDVList &operator=(const TDVList &) = delete;
    TDVList(TDVList &&) noexcept = default;
    TDVList &operator=(TDVList &&) noexcept = default;
    virtual ~TDVList() = default;

    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    T *Items(int index) const
    {
        Check(index, Count());
        return FItems[static_cast<size_t>(index)].get();
    }
    T *operator[](int index) const { return Items(index); }
    T *Last() const { return Items(Count() - 1); }

    // Takes ownership of item; returns its index.
    int Add(std::unique_ptr<T> item)
    {
        FItems.push_back(std::move(item));
        return Count() - 1;
    }
    T *AddNew(std::unique_ptr<T> item)
    {
        T *raw = item.get();
        Add(std::move(item));
        return raw;
    }
    void Insert(int index, std::unique_ptr<T> item)
    {
        Check(index, Count() + 1);
        FItems.insert(FItems.begin() + index, std::move(item));
    }

    // Frees the object at index, then removes the entry.
    void Delete(int index)
    {
        Check(index, Count());
        FItems.erase(FItems.begin() + index);
    }
    // Puts item into entry index, which the list then owns, and hands the entry's previous object to the caller.
    std::unique_ptr<T> Replace(int index, std::unique_ptr<T> item)
    {
        Check(index, Count());
        std::swap(FItems[static_cast<size_t>(index)], item);
        return item;
    }
    // Room for count entries without growing; a list filled to a known size keeps no spare capacity.
    void Reserve(int count) { FItems.reserve(static_cast<size_t>(std::max(count, 0))); }
    // Gives back the room of entries removed since the list was filled.
    void ShrinkToFit() { FItems.shrink_to_fit(); }
    // Removes the entry and hands its object to the caller.
    std::unique_ptr<T> DetachItem(int index)
    {
        Check(index, Count());
        std::unique_ptr<T> item = std::move(FItems[static_cast<size_t>(index)]);
        FItems.erase(FItems.begin() + index);
        return item;
    }
    // Frees every object, first to last, then empties the list.
    virtual void Clear()
    {
        for (auto &item : FItems)
            item.reset();
        FItems.clear();
    }
    int IndexOf(const T *item) const
    {
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i].get() == item)
                return static_cast<int>(i);
        return -1;
    }

private:
    static void Check(int index, int limit)
    {
        if (index < 0 || index >= limit)
            throw EListError(index);
    }

    std::vector<std::unique_ptr<T>> FItems;
};

} // namespace dv
