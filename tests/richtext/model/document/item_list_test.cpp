#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/item_list.h"
#include "richtext/model/items/custom_item_info.h"
#include "richtext/model/items/kinds/control_item_info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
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

} // namespace
} // namespace dv
