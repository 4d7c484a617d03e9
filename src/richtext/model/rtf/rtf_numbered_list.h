#pragma once

#include "richtext/model/base/dv_list.h"
#include "richtext/model/rtf/rtf_number_index.h"

#include <cstdint>
#include <memory>

namespace dv {

template <class T> class TDVRTFNumberedList;

// An entry of a reader table that RTF refers to by a number: a font number, a style number, a list id or
// a list-override number. The number changes only through the table, which keeps its look-up index.
class TDVRTFNumberedEntry
{
public:
    TDVRTFNumberedEntry() = default;
    TDVRTFNumberedEntry(const TDVRTFNumberedEntry &) = delete;
    TDVRTFNumberedEntry &operator=(const TDVRTFNumberedEntry &) = delete;
    virtual ~TDVRTFNumberedEntry() = default;

    int32_t Number() const { return FNumber; }

private:
    template <class T> friend class TDVRTFNumberedList;
    int32_t FNumber = 0;
};

// An owning table of numbered entries with a look-up of the first entry carrying a number.
template <class T> class TDVRTFNumberedList : public TDVList<T>
{
public:
    // Appends a new entry with the number and returns it.
    T *AddEntry(int32_t number)
    {
        Validate();
        auto entry = std::make_unique<T>();
        entry->FNumber = number;
        T *raw = this->AddNew(std::move(entry));
        FIndex.Append(number);
        ++FIndexed;
        return raw;
    }
    void SetNumber(int index, int32_t number)
    {
        T *entry = this->Items(index);
        Validate();
        entry->FNumber = number;
        FIndex.Change(index, number);
    }
    // The index of the first entry with the number, or -1.
    int IndexOfNumber(int32_t number) const
    {
        Validate();
        return FIndex.First(number);
    }
    void Clear() override
    {
        TDVList<T>::Clear();
        FIndex.Clear();
        FIndexed = 0;
    }

private:
    // Entries inserted or deleted through the base list make the index rebuild itself.
    void Validate() const
    {
        if (FIndexed == this->Count())
            return;
        FIndex.Clear();
        for (int i = 0; i < this->Count(); ++i)
            FIndex.Append(this->Items(i)->FNumber);
        FIndexed = this->Count();
    }

    mutable TDVRTFNumberIndex FIndex;
    mutable int FIndexed = 0;
};

} // namespace dv
