#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace dv {

// A sequence of entries in one array with a gap of empty slots at the place of the last insertion or
// removal: an edit moves only the entries between the gap and the edited place, so that repeated edits at
// one place of a long sequence cost the same as at its end, instead of moving every entry behind them.
// Indexes are not checked; the owner checks them.
template <class T> class TDVGapArray
{
public:
    int Count() const { return static_cast<int>(FSlots.size()) - FGapSize; }
    T &operator[](int index) { return FSlots[Slot(index)]; }
    const T &operator[](int index) const { return FSlots[Slot(index)]; }

    // Puts value before entry index (index may be Count()).
    void Insert(int index, T value)
    {
        if (FGapSize == 0) {
            // A new gap at the end, as long as the entries while they are few and an eighth of them from 16
            // entries on, so that growing stays amortised constant and a short sequence (the one paragraph
            // of a table cell) keeps no spare slots.
            MoveGapTo(Count());
            const int grow = std::max({1, std::min(Count(), 16), Count() / 8});
            FSlots.resize(FSlots.size() + static_cast<std::size_t>(grow));
            FGapSize = grow;
        }
        MoveGapTo(index);
        FSlots[static_cast<std::size_t>(FGapStart)] = std::move(value);
        ++FGapStart;
        --FGapSize;
    }

    // Removes entries first .. first + count - 1; their slots are emptied (T{}).
    void Erase(int first, int count)
    {
        if (count <= 0)
            return;
        MoveGapTo(first + count);
        for (int i = first; i < first + count; ++i)
            FSlots[static_cast<std::size_t>(i)] = T{};
        FGapStart = first;
        FGapSize += count;
    }

    void Clear()
    {
        FSlots.clear();
        FGapStart = 0;
        FGapSize = 0;
    }

private:
    // The slot of entry index.
    std::size_t Slot(int index) const { return static_cast<std::size_t>(index < FGapStart ? index : index + FGapSize); }

    // Moves the gap to lie before entry index (index may be Count()).
    void MoveGapTo(int index)
    {
        const auto begin = FSlots.begin();
        if (index < FGapStart)
            std::move_backward(begin + index, begin + FGapStart, begin + FGapStart + FGapSize);
        else if (index > FGapStart)
            std::move(begin + FGapStart + FGapSize, begin + index + FGapSize, begin + FGapStart);
        FGapStart = index;
    }

    std::vector<T> FSlots;
    // The empty slots FGapStart .. FGapStart + FGapSize - 1 of FSlots.
    int FGapStart = 0;
    int FGapSize = 0;
};

} // namespace dv
