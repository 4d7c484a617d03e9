/*
 * Keeps two views of one table in step: the number at each index, and for each number the ordered
 * set of indexes that carry it.
 */
#include "richtext/model/rtf/rtf_number_index.h"

#include <cstddef>

namespace dv {

void TDVRTFNumberIndex::Append(int32_t number)
{
    FIndexes[number].insert(static_cast<int>(FNumbers.size()));
    FNumbers.push_back(number);
}

void TDVRTFNumberIndex::Change(int index, int32_t number)
{
    int32_t &current = FNumbers.at(static_cast<size_t>(index));
    if (current == number)
        return;
    auto old = FIndexes.find(current);
    old->second.erase(index);
    // An emptied set must go, because First dereferences begin() of whatever set it finds.
    if (old->second.empty())
        FIndexes.erase(old);
    FIndexes[number].insert(index);
    current = number;
}

int TDVRTFNumberIndex::First(int32_t number) const
{
    const auto found = FIndexes.find(number);
    return found == FIndexes.end() ? -1 : *found->second.begin();
}

void TDVRTFNumberIndex::Clear()
{
    FNumbers.clear();
    FIndexes.clear();
}

} // namespace dv
