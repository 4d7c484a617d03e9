#pragma once

#include "richtext/model/streaming/collection.h"

namespace dv {

// Equal counts and equal items at every index, for two collections whose items are all of class Item
// (tab stops, list levels) and compare with Item::IsEqual.
template <class Item> bool CollectionItemsEqual(const TDVCollection &a, const TDVCollection &b)
{
    if (a.Count() != b.Count())
        return false;
    for (int i = 0; i < a.Count(); ++i)
        if (!static_cast<const Item *>(a.GetItem(i))->IsEqual(*static_cast<const Item *>(b.GetItem(i))))
            return false;
    return true;
}

} // namespace dv
