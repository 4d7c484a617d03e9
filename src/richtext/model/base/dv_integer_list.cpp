/*
 * Wraps a vector of 32-bit integers behind int indexes. Get, Put, Insert and Delete pass through
 * Check, which throws EListError before the vector is touched, so a rejected call leaves the list
 * as it was. The colour list adds through AddUnique, a linear search, so its entries stay distinct
 * as long as they come in that way.
 */
#include "richtext/model/base/dv_integer_list.h"

#include "richtext/model/base/dv_error.h"

#include <algorithm>

namespace dv {

TDVIntegerList TDVIntegerList::CreateFilled(int count, int32_t value)
{
    TDVIntegerList list;
    list.InitWith(value, count);
    return list;
}

TDVIntegerList TDVIntegerList::CreateCopy(const TDVIntegerList &source)
{
    TDVIntegerList list;
    list.Assign(source);
    return list;
}

void TDVIntegerList::Check(int index, int limit) const
{
    if (index < 0 || index >= limit)
        throw EListError(index);
}

int32_t TDVIntegerList::Get(int index) const
{
    Check(index, Count());
    return FItems[static_cast<size_t>(index)];
}

void TDVIntegerList::Put(int index, int32_t value)
{
    Check(index, Count());
    FItems[static_cast<size_t>(index)] = value;
}

int TDVIntegerList::Add(int32_t value)
{
    FItems.push_back(value);
    return Count() - 1;
}

void TDVIntegerList::Insert(int index, int32_t value)
{
    // The limit is one above the count: with three entries, index 3 is accepted and appends.
    Check(index, Count() + 1);
    FItems.insert(FItems.begin() + index, value);
}

void TDVIntegerList::Delete(int index)
{
    Check(index, Count());
    FItems.erase(FItems.begin() + index);
}

int TDVIntegerList::IndexOf(int32_t value) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), value);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

int TDVIntegerList::AddUnique(int32_t value)
{
    const int index = IndexOf(value);
    return index >= 0 ? index : Add(value);
}

void TDVIntegerList::Assign(const TDVIntegerList &source)
{
    if (&source != this)
        FItems = source.FItems;
}

void TDVIntegerList::InitWith(int32_t value, int count)
{
    // A negative count is raised to 0 first; cast straight to size_t it would ask for a huge
    // vector.
    FItems.assign(static_cast<size_t>(std::max(count, 0)), value);
}

void TDVIntegerList::Sort()
{
    // Compared as values, not by subtraction, so that values far apart cannot overflow the comparison.
    std::sort(FItems.begin(), FItems.end());
}

void TDVColorList::AddColor(bv::TColor color)
{
    if (color != bv::clNone)
        AddUnique(color);
}

} // namespace dv
