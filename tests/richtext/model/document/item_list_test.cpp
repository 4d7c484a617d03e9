#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/item_list.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/control_item_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <utility>
#include <vector>

namespace dv {
namespace {

// What the list should hold: the texts and objects in order.
using Model = std::vector<std::pair<QByteArray, const TCustomDVItemInfo *>>;

void ExpectSame(const TDVItemList &list, const Model &model)
{
    ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
    bool placed = false;
    for (int i = 0; i < list.Count(); ++i) {
        const auto &[text, item] = model[static_cast<std::size_t>(i)];
        ASSERT_EQ(list.Text(i), text) << "entry " << i;
        ASSERT_EQ(list.Item(i), item) << "entry " << i;
        if (item != nullptr) {
            EXPECT_EQ(list.IndexOf(item), i);
            placed = placed || item->IsPlacedOnScreen();
        }
    }
    EXPECT_EQ(list.HoldsPlacedItems(), placed);
}

// Inserts, removals, objects taken out and put back at random places, in runs at one place as an editor
// makes them and jumps between places, checked against a plain array after every step.
TEST(ItemList, EditsAnywhereKeepTheEntriesInOrder)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % unsigned(n)); };
        TDVItemList list;
        Model model;
        std::vector<std::unique_ptr<TCustomDVItemInfo>> taken;
        int place = 0;
        for (int step = 0; step < 3000; ++step) {
            const int count = list.Count();
            if (below(8) == 0)
                place = below(count + 1);
            place = std::min(place, count);
            const int action = below(10);
            if (action < 5 || count == 0) {
                std::unique_ptr<TCustomDVItemInfo> item;
                if (below(20) == 0)
                    item = std::make_unique<TDVControlItemInfo>(nullptr);
                else
                    item = std::make_unique<TDVTextItemInfo>(nullptr);
                const QByteArray text = QByteArray::number(step);
                model.insert(model.begin() + place, {text, item.get()});
                if (place == count && below(2) == 0)
                    list.Add(text, std::move(item));
                else
                    list.Insert(place, text, std::move(item));
                ++place;
            } else if (action < 8) {
                const int first = below(count);
                const int n = 1 + below(std::min(count - first, 3));
                model.erase(model.begin() + first, model.begin() + first + n);
                list.Erase(first, n);
                place = first;
            } else if (action == 8) {
                const int at = below(count);
                if (list.Item(at) != nullptr) {
                    taken.push_back(list.TakeItem(at));
                    model[static_cast<std::size_t>(at)].second = nullptr;
                }
            } else {
                const int at = below(count);
                if (list.Item(at) == nullptr && !taken.empty()) {
                    model[static_cast<std::size_t>(at)].second = taken.back().get();
                    list.SetItem(at, std::move(taken.back()));
                    taken.pop_back();
                }
            }
            ExpectSame(list, model);
            if (HasFatalFailure())
                return;
        }
        list.Clear();
        ExpectSame(list, {});
    }
}

// Lists of several blocks (a block holds 1024 entries): runs of inserts and removals that overflow and split
// the first block, cross block ends, empty the first block, bring the list back to one block and to nothing
// and grow it again, checked against a plain array after every run.
TEST(ItemList, RunsAcrossBlocksKeepTheEntriesInOrder)
{
    struct Run
    {
        const char *What;
        int At;
        int Inserted;
        int Erased;
    };
    const Run runs[] = {
        {"append three blocks", 0, 3000, 0},        {"type into the full second block", 1500, 300, 0},
        {"type into the first block", 100, 700, 0}, {"erase across three blocks", 50, 0, 1500},
        {"erase the first block", 0, 0, 900},       {"type at the start", 0, 500, 0},
        {"erase all but five", 2, 0, 2095},         {"append again", 5, 2100, 0},
        {"erase everything", 0, 0, 2105},           {"type into an emptied list", 0, 1200, 0},
        {"erase in the last block", 1100, 0, 90},
    };
    TDVItemList list;
    Model model;
    int made = 0;
    for (const Run &run : runs) {
        SCOPED_TRACE(run.What);
        for (int i = 0; i < run.Inserted; ++i) {
            const int at = run.At + i;
            auto item = std::make_unique<TDVTextItemInfo>(nullptr);
            const QByteArray text = QByteArray::number(made++);
            model.insert(model.begin() + at, {text, item.get()});
            if (at == list.Count())
                list.Add(text, std::move(item));
            else
                list.Insert(at, text, std::move(item));
        }
        if (run.Erased > 0) {
            model.erase(model.begin() + run.At, model.begin() + run.At + run.Erased);
            list.Erase(run.At, run.Erased);
        }
        ExpectSame(list, model);
        if (HasFatalFailure())
            return;
    }
}

TEST(ItemList, IndicesOutsideTheEntriesRaise)
{
    TDVItemList list;
    list.Add("a", std::make_unique<TDVTextItemInfo>(nullptr));
    list.Insert(0, "b", std::make_unique<TDVTextItemInfo>(nullptr));
    EXPECT_THROW(list.Item(2), EListError);
    EXPECT_THROW(list.Text(-1), EListError);
    EXPECT_THROW(list.Insert(3, "c", nullptr), EListError);
    EXPECT_THROW(list.Erase(1, 2), EListError);
    EXPECT_THROW(list.Erase(-1, 1), EListError);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Text(0), "b");
    EXPECT_EQ(list.Text(1), "a");
}

// The first draw items of the items behind an edit are renumbered lazily: inserts, removals, objects taken
// out (they must carry what they owe) and new objects put into emptied entries (they owe nothing), checked
// against a plain
// array renumbered at once. Only a few items are read per step, so that renumberings pile up between
// reads. A failing seed prints its steps.
TEST(ItemList, RenumberedFirstDrawItemsFollowTheirItems)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::mt19937 random(seed);
        const auto below = [&random](int n) { return n <= 0 ? 0 : static_cast<int>(random() % unsigned(n)); };
        TDVItemList list;
        std::vector<std::pair<const TCustomDVItemInfo *, int>> model; // each item and the number it must read
        std::ostringstream steps;
        const auto newItem = [&](int drawItemNo) {
            auto item = std::make_unique<TDVTextItemInfo>(nullptr);
            item->DrawItemNo = drawItemNo;
            return item;
        };
        const auto expectItem = [&](int at) {
            const auto &[item, drawItemNo] = model[static_cast<std::size_t>(at)];
            ASSERT_EQ(list.Item(at), item) << "seed " << seed << ": " << steps.str();
            if (item != nullptr) {
                ASSERT_EQ(list.Item(at)->DrawItemNo, drawItemNo)
                    << "item " << at << ", seed " << seed << ": " << steps.str();
            }
        };
        for (int step = 0; step < 2000; ++step) {
            const int count = list.Count();
            const int action = below(10);
            if (action < 3 || count == 0) {
                const int at = below(count + 1);
                const int drawItemNo = below(100000);
                steps << "insert at " << at << "; ";
                std::unique_ptr<TCustomDVItemInfo> item = newItem(drawItemNo);
                model.insert(model.begin() + at, {item.get(), drawItemNo});
                list.Insert(at, "", std::move(item));
            } else if (action < 5) {
                const int first = below(count);
                const int n = 1 + below(std::min(count - first, 40));
                steps << "erase " << n << " at " << first << "; ";
                model.erase(model.begin() + first, model.begin() + first + n);
                list.Erase(first, n);
            } else if (action < 7) {
                const int first = below(count);
                const int shift = below(21) - 10;
                steps << "renumber from " << first << " by " << shift << "; ";
                for (int i = first; i < count; ++i)
                    model[static_cast<std::size_t>(i)].second += shift;
                list.MoveDrawItemNumbers(first, shift);
            } else if (action < 8) {
                const int at = below(count);
                if (model[static_cast<std::size_t>(at)].first != nullptr) {
                    steps << "take " << at << "; ";
                    const std::unique_ptr<TCustomDVItemInfo> taken = list.TakeItem(at);
                    ASSERT_EQ(taken->DrawItemNo, model[static_cast<std::size_t>(at)].second)
                        << "seed " << seed << ": " << steps.str();
                    model[static_cast<std::size_t>(at)].first = nullptr;
                } else {
                    // A new object in an entry left empty while the entries were renumbered.
                    const int drawItemNo = below(100000);
                    steps << "put " << at << "; ";
                    std::unique_ptr<TCustomDVItemInfo> item = newItem(drawItemNo);
                    model[static_cast<std::size_t>(at)] = {item.get(), drawItemNo};
                    list.SetItem(at, std::move(item));
                }
            } else {
                for (int k = 0; k < 3; ++k) {
                    const int at = below(count);
                    steps << "read " << at << "; ";
                    expectItem(at);
                }
            }
            if (HasFatalFailure())
                return;
        }
        for (int i = 0; i < list.Count(); ++i)
            expectItem(i);
        if (HasFatalFailure())
            return;
    }
}

} // namespace
} // namespace dv
