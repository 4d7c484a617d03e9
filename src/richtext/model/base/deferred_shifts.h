#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace dv {

// Shifts that the entries of a list owe and that are not yet written into them.
//
// An edit moves everything behind it: the positions of the later lines grow by a height, the later item
// numbers by the number of items inserted. Writing that into every later entry costs a visit to each of
// them (a cache miss per entry in a long document). Instead the list records the shift here and writes
// what an entry owes into it when the entry is read next; an entry never read again is never visited.
//
// What is owed is N integers (one per shifted field). The entries form runs that owe the same; the list
// reports its insertions and removals so that the runs follow their entries. An entry is settled together
// with the others of its aligned block of BlockSize entries that owe the same, so that a walk over
// neighbouring entries splits the runs once per block, not once per entry. When reads scattered over the
// list have cut the runs into more than MaxRuns pieces, everything owed is written at once.
template <std::size_t N> class TDVDeferredShifts
{
public:
    using Values = std::array<int, N>;
    static constexpr int BlockSize = 32;
    static constexpr std::size_t MaxRuns = 64;

    bool Empty() const { return FRuns.empty(); }
    // The number of entries of the list.
    int Count() const { return FCount; }

    // Entries first .. Count() - 1 owe values more.
    void Shift(int first, const Values &values)
    {
        if (first < 0 || first >= FCount || values == Values{})
            return;
        SplitAt(first);
        for (Run &run : FRuns)
            if (run.From >= first)
                Add(run.Owed, values);
        Merge();
    }

    // Writes what entry index owes (and what the entries of its block in the same run owe) through
    // apply(entryIndex, owed), and forgets it.
    template <class Apply> void Settle(int index, Apply apply)
    {
        const int r = RunAt(index);
        if (r < 0 || FRuns[static_cast<std::size_t>(r)].Owed == Values{})
            return;
        const Values owed = FRuns[static_cast<std::size_t>(r)].Owed;
        const int first = std::max(FRuns[static_cast<std::size_t>(r)].From, index - index % BlockSize);
        const int end = std::min(RunEnd(r), index - index % BlockSize + BlockSize);
        for (int i = first; i < end; ++i)
            apply(i, owed);
        SetOwed(first, end, Values{});
        if (FRuns.size() > MaxRuns)
            SettleAll(apply);
    }

    // Writes everything owed through apply(entryIndex, owed) and forgets it.
    template <class Apply> void SettleAll(Apply apply)
    {
        for (std::size_t r = 0; r < FRuns.size(); ++r)
            if (FRuns[r].Owed != Values{})
                for (int i = FRuns[r].From; i < RunEnd(static_cast<int>(r)); ++i)
                    apply(i, FRuns[r].Owed);
        FRuns.clear();
    }

    // count entries came in before entry index (index may be Count()); they owe nothing.
    void Inserted(int index, int count)
    {
        if (count <= 0)
            return;
        SplitAt(index);
        for (Run &run : FRuns)
            if (run.From >= index)
                run.From += count;
        FCount += count;
        const int before = RunAt(index);
        if (before >= 0 && FRuns[static_cast<std::size_t>(before)].Owed != Values{})
            FRuns.insert(FRuns.begin() + (before + 1), Run{index, Values{}});
        Merge();
    }

    // Entries first .. first + count - 1 went out of the list.
    void Removed(int first, int count)
    {
        if (count <= 0)
            return;
        std::vector<Run> kept;
        kept.reserve(FRuns.size());
        for (const Run &run : FRuns) {
            const int from = run.From <= first ? run.From : std::max(first, run.From - count);
            // Of the runs that now start at the same entry, the last one holds what that entry owes.
            if (!kept.empty() && kept.back().From == from)
                kept.back() = Run{from, run.Owed};
            else
                kept.push_back(Run{from, run.Owed});
        }
        FRuns = std::move(kept);
        FCount -= count;
        Merge();
    }

    // Entries first .. last hold new values that owe nothing.
    void Forget(int first, int last)
    {
        if (!FRuns.empty() && first <= last)
            SetOwed(first, last + 1, Values{});
    }

    void Clear()
    {
        FRuns.clear();
        FCount = 0;
    }

private:
    // Entries From .. the next run's From - 1 (or the last entry) owe Owed.
    struct Run
    {
        int From;
        Values Owed;
    };

    static void Add(Values &to, const Values &values)
    {
        for (std::size_t k = 0; k < N; ++k)
            to[k] += values[k];
    }

    // The run that holds entry index; -1 when index lies before every run (it owes nothing).
    int RunAt(int index) const
    {
        const auto after =
            std::upper_bound(FRuns.begin(), FRuns.end(), index, [](int i, const Run &run) { return i < run.From; });
        return static_cast<int>(after - FRuns.begin()) - 1;
    }

    int RunEnd(int r) const
    {
        const auto next = static_cast<std::size_t>(r) + 1;
        return next < FRuns.size() ? FRuns[next].From : FCount;
    }

    // Makes a run start at entry index, owing what the run holding it owed.
    void SplitAt(int index)
    {
        if (index >= FCount)
            return;
        const int r = RunAt(index);
        if (r >= 0 && FRuns[static_cast<std::size_t>(r)].From == index)
            return;
        const Values owed = r >= 0 ? FRuns[static_cast<std::size_t>(r)].Owed : Values{};
        FRuns.insert(FRuns.begin() + (r + 1), Run{index, owed});
    }

    // Entries first .. end - 1 owe values.
    void SetOwed(int first, int end, const Values &values)
    {
        end = std::min(end, FCount);
        if (first >= end)
            return;
        SplitAt(end);
        SplitAt(first);
        for (Run &run : FRuns)
            if (run.From >= first && run.From < end)
                run.Owed = values;
        Merge();
    }

    // Joins neighbouring runs that owe the same, drops a leading run that owes nothing and runs past the end.
    void Merge()
    {
        std::size_t out = 0;
        Values previous{};
        for (const Run &run : FRuns) {
            if (run.From >= FCount)
                break;
            if (run.Owed == previous)
                continue;
            FRuns[out++] = run;
            previous = run.Owed;
        }
        FRuns.resize(out);
    }

    std::vector<Run> FRuns; // ordered by From, each From once
    int FCount = 0;
};

} // namespace dv
