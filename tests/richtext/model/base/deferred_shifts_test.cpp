#include "richtext/model/base/deferred_shifts.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace dv {
namespace {

using Shifts = TDVDeferredShifts<2>;
using Values = Shifts::Values;

// A list whose entries take shifts up lazily, beside the same list shifted at once.
struct LazyAndEager
{
    Shifts Owed;
    std::vector<Values> Stored; // what the lazy entries hold
    std::vector<Values> Eager;  // what every entry must read

    void Settle(int index)
    {
        Owed.Settle(index, [this](int i, const Values &owed) {
            Stored[static_cast<std::size_t>(i)][0] += owed[0];
            Stored[static_cast<std::size_t>(i)][1] += owed[1];
        });
    }

    // What every entry reads once all that it owes is written, taken from copies so that the lazy state
    // under test stays as it is.
    std::vector<Values> Settled() const
    {
        Shifts owed = Owed;
        std::vector<Values> stored = Stored;
        owed.SettleAll([&stored](int i, const Values &values) {
            stored[static_cast<std::size_t>(i)][0] += values[0];
            stored[static_cast<std::size_t>(i)][1] += values[1];
        });
        return stored;
    }
};

// Shifts of every later entry, reads here and there (single ones and walks over neighbours), insertions,
// removals and entries given new values, in random order; after every step each entry must read what the
// list shifted at once holds. A failing seed prints the steps that led to it.
TEST(DeferredShifts, EntriesReadWhatShiftingAtOnceWouldHaveWritten)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % unsigned(n)); };
        LazyAndEager list;
        std::ostringstream steps;
        int next = 1;
        const auto fresh = [&next] {
            ++next;
            return Values{next * 1000, next};
        };
        for (int step = 0; step < 4000; ++step) {
            const int count = static_cast<int>(list.Eager.size());
            const int action = below(12);
            if (action < 3 || count == 0) {
                const int at = below(count + 1);
                const int n = 1 + below(40);
                steps << "insert " << n << " at " << at << "; ";
                for (int k = 0; k < n; ++k) {
                    const Values values = fresh();
                    list.Stored.insert(list.Stored.begin() + at, values);
                    list.Eager.insert(list.Eager.begin() + at, values);
                }
                list.Owed.Inserted(at, n);
            } else if (action < 5) {
                const int first = below(count);
                const int n = 1 + below(std::min(count - first, 50));
                steps << "remove " << n << " at " << first << "; ";
                list.Stored.erase(list.Stored.begin() + first, list.Stored.begin() + first + n);
                list.Eager.erase(list.Eager.begin() + first, list.Eager.begin() + first + n);
                list.Owed.Removed(first, n);
            } else if (action < 7) {
                const int first = below(count);
                const Values by{below(41) - 20, below(5) - 2};
                steps << "shift from " << first << " by " << by[0] << "," << by[1] << "; ";
                for (int i = first; i < count; ++i) {
                    list.Eager[static_cast<std::size_t>(i)][0] += by[0];
                    list.Eager[static_cast<std::size_t>(i)][1] += by[1];
                }
                list.Owed.Shift(first, by);
            } else if (action < 9) {
                const int at = below(count);
                steps << "read " << at << "; ";
                list.Settle(at);
                ASSERT_EQ(list.Stored[static_cast<std::size_t>(at)], list.Eager[static_cast<std::size_t>(at)])
                    << "seed " << seed << ": " << steps.str();
            } else if (action < 10) {
                const int first = below(count);
                const int last = std::min(count - 1, first + below(80));
                steps << "walk " << first << ".." << last << "; ";
                for (int i = first; i <= last; ++i) {
                    list.Settle(i);
                    ASSERT_EQ(list.Stored[static_cast<std::size_t>(i)], list.Eager[static_cast<std::size_t>(i)])
                        << "seed " << seed << ": " << steps.str();
                }
            } else {
                const int first = below(count);
                const int last = std::min(count - 1, first + below(10));
                steps << "renew " << first << ".." << last << "; ";
                for (int i = first; i <= last; ++i) {
                    const Values values = fresh();
                    list.Stored[static_cast<std::size_t>(i)] = values;
                    list.Eager[static_cast<std::size_t>(i)] = values;
                }
                list.Owed.Forget(first, last);
            }
            ASSERT_EQ(list.Owed.Count(), static_cast<int>(list.Eager.size())) << "seed " << seed << ": " << steps.str();
            ASSERT_EQ(list.Settled(), list.Eager) << "seed " << seed << ": " << steps.str();
        }
    }
}

TEST(DeferredShifts, ScatteredReadsNeverLeaveMoreThanABoundedNumberOfRuns)
{
    // A shift at the front, then reads spread over the whole list (a binary search does this): each read
    // settles a block; once the runs would pass the bound, everything is settled and nothing stays owed.
    LazyAndEager list;
    const int count = 100000;
    list.Stored.assign(count, Values{});
    list.Owed.Inserted(0, count);
    list.Owed.Shift(1, {5, 1});
    bool emptied = false;
    for (int k = 0; k < 200 && !emptied; ++k) {
        const int at = 1 + (k * 7919) % (count - 1);
        list.Settle(at);
        ASSERT_EQ(list.Stored[static_cast<std::size_t>(at)], (Values{5, 1}));
        emptied = list.Owed.Empty();
    }
    EXPECT_TRUE(emptied);
    EXPECT_EQ(list.Stored[0], (Values{0, 0}));
    for (int i = 1; i < count; ++i)
        ASSERT_EQ(list.Stored[static_cast<std::size_t>(i)], (Values{5, 1})) << i;
}

} // namespace
} // namespace dv
