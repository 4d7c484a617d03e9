/*
 * Exercises the owning object list and the integer and colour lists built on plain values.
 * Ownership is watched through a counter that each Tracked raises when built and lowers when
 * destroyed, so a leak or an early free shows as a wrong count.
 */
#include "richtext/model/base/dv_integer_list.h"
#include "richtext/model/base/dv_list.h"

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

struct Tracked
{
    explicit Tracked(int &alive) : FAlive(alive) { ++FAlive; }
    ~Tracked() { --FAlive; }
    // Held by reference, so the counter must be declared before the list or pointer that holds the
    // objects and outlive them.
    int &FAlive;
};

TEST(TDVList, OwnsItsObjectsUntilDetached)
{
    int alive = 0;
    std::unique_ptr<Tracked> detached;
    {
        TDVList<Tracked> list;
        for (int i = 0; i < 3; ++i)
            list.Add(std::make_unique<Tracked>(alive));
        EXPECT_EQ(alive, 3);
        list.Delete(0);
        EXPECT_EQ(alive, 2);
        detached = list.DetachItem(0);
        EXPECT_EQ(list.Count(), 1);
    }
    // The list's end freed only the object it still held.
    EXPECT_EQ(alive, 1);
    detached.reset();
    EXPECT_EQ(alive, 0);
}

TEST(TDVList, RefusesIndicesOutsideTheList)
{
    int alive = 0;
    TDVList<Tracked> list;
    list.Add(std::make_unique<Tracked>(alive));
    EXPECT_THROW(list.Items(1), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.DetachItem(1), EListError);
    EXPECT_THROW(list.Insert(2, std::make_unique<Tracked>(alive)), EListError);
    EXPECT_EQ(alive, 1); // the refused insertion freed its object
    // EXPECT_THROW can't look at the message, so the exception is caught by hand; FAIL covers the
    // case where nothing is thrown.
    try {
        list.Items(5);
        FAIL();
    } catch (const EListError &e) {
        EXPECT_STREQ(e.what(), "List index out of bounds (5)");
    }
    list.Clear();
    EXPECT_EQ(alive, 0);
}

TEST(TDVIntegerList, BuildsFillsAndSorts)
{
    EXPECT_EQ(TDVIntegerList::CreateFilled(3, -1).Values(), (std::vector<int32_t>{-1, -1, -1}));
    EXPECT_EQ(TDVIntegerList::CreateFilled(0, 5).Count(), 0);
    EXPECT_EQ(TDVIntegerList::CreateFilled(-2, 5).Count(), 0);

    TDVIntegerList list;
    // The value comes first and the count second, the reverse of CreateFilled: this asks for no
    // sevens.
    list.InitWith(7, 0);
    EXPECT_EQ(list.Count(), 0);
    list.Add(5);
    list.Add(3);
    // AddUnique returns the position: 5 is already at 0, while 9 is appended after 5 and 3, at 2.
    EXPECT_EQ(list.AddUnique(5), 0);
    EXPECT_EQ(list.AddUnique(9), 2);
    list.Insert(0, INT32_MIN);
    list.Add(INT32_MAX);
    list.Sort();
    EXPECT_EQ(list.Values(), (std::vector<int32_t>{INT32_MIN, 3, 5, 9, INT32_MAX}));
    list.Put(1, 4);
    EXPECT_EQ(list.Get(1), 4);
    EXPECT_THROW(list.Get(5), EListError);

    const TDVIntegerList copy = TDVIntegerList::CreateCopy(list);
    EXPECT_EQ(copy, list);
    // Assigning a list to itself must keep the values, which clearing the target first would lose.
    list.Assign(list);
    EXPECT_EQ(list, copy);
}

TEST(TDVColorList, KeepsDistinctColoursAndSkipsNone)
{
    TDVColorList colors;
    colors.AddColor(bv::clNone);
    EXPECT_EQ(colors.Count(), 0);
    colors.AddColor(bv::clRed);
    colors.AddColor(bv::clWindow);
    colors.AddColor(bv::clRed);
    EXPECT_EQ(colors.Values(), (std::vector<int32_t>{bv::clRed, bv::clWindow}));
}

} // namespace
} // namespace dv
