#pragma once

#include "base/color.h"

#include <cstdint>
#include <vector>

namespace dv {

// A list of signed 32-bit integers (positions, style numbers, column boundaries); it owns nothing.
class TDVIntegerList
{
public:
    TDVIntegerList() = default;
    // Count entries equal to value (none when count is 0 or less).
    static TDVIntegerList CreateFilled(int count, int32_t value);
    static TDVIntegerList CreateCopy(const TDVIntegerList &source);

    int Count() const { return static_cast<int>(FItems.size()); }
    int32_t Get(int index) const;
    void Put(int index, int32_t value);
    int32_t operator[](int index) const { return Get(index); }

    int Add(int32_t value);
    void Insert(int index, int32_t value);
    void Delete(int index);
    void Clear() { FItems.clear(); }
    int IndexOf(int32_t value) const;
    // The index of the first entry equal to value; appends it when there is none.
    int AddUnique(int32_t value);
    void Assign(const TDVIntegerList &source);
    // Clears, then holds count entries equal to value.
    void InitWith(int32_t value, int count);
    // Ascending.
    void Sort();

    const std::vector<int32_t> &Values() const { return FItems; }
    bool operator==(const TDVIntegerList &other) const = default;

private:
    void Check(int index, int limit) const;

    std::vector<int32_t> FItems;
};

// A table of distinct colours, such as the colour table of an RTF document.
class TDVColorList : public TDVIntegerList
{
public:
    // Nothing for clNone; otherwise adds the colour unless it is there already.
    void AddColor(bv::TColor color);
};

} // namespace dv
