#include "platform/metafile/metafile_object_table.h"

#include <gtest/gtest.h>

#include <vector>

using namespace bv::platform;

namespace {

// A pen told apart by its width: the order in which it was made.
MetafileObject Pen(int order)
{
    MetafileObject object;
    object.Type = MetafileObject::Kind::Pen;
    object.Pen.Width = order;
    return object;
}

// What each place of the table holds: the order of its pen, -1 when free.
std::vector<int> Places(const MetafileObjectTable &table, int size)
{
    std::vector<int> places;
    for (int i = 0; i < size; ++i)
        places.push_back(table.At(i) ? static_cast<int>(table.At(i)->Pen.Width) : -1);
    return places;
}

// An operation on the table: make the next pen, or delete the object in a place.
struct Step
{
    bool Makes = true;
    int Place = 0;
};
constexpr Step Make{};
constexpr Step Delete(int place)
{
    return Step{false, place};
}

struct SlotCase
{
    const char *Name;
    int Size;
    std::vector<Step> Steps;
    std::vector<int> Expected;
};

} // namespace

TEST(MetafileObjectTable, PutsEachNewObjectInTheLowestFreePlace)
{
    const SlotCase cases[] = {
        {"fills in order and drops what does not fit", 3, {Make, Make, Make, Make}, {0, 1, 2}},
        {"reuses freed places lowest first, then new ones",
         5,
         {Make, Make, Make, Make, Delete(2), Delete(0), Make, Make, Make},
         {4, 1, 5, 3, 6}},
        {"a place deleted twice is taken once", 3, {Make, Make, Delete(0), Delete(0), Make, Make}, {2, 1, 3}},
        {"deleting a free place, a place not reached or one outside changes nothing",
         4,
         {Make, Delete(2), Delete(7), Delete(-1), Make},
         {0, 1, -1, -1}},
        {"a place freed above the lowest free one waits its turn",
         6,
         {Make, Make, Make, Make, Delete(3), Delete(1), Make, Make, Make},
         {0, 4, 2, 5, 6, -1}},
        {"a table without places keeps nothing", 0, {Make, Make}, {}},
    };
    for (const SlotCase &c : cases) {
        SCOPED_TRACE(c.Name);
        MetafileObjectTable table(c.Size);
        int order = 0;
        for (const Step &step : c.Steps) {
            if (step.Makes)
                table.Add(Pen(order++));
            else
                table.Remove(step.Place);
        }
        EXPECT_EQ(Places(table, c.Size + 2), [&] {
            std::vector<int> expected = c.Expected;
            expected.resize(static_cast<size_t>(c.Size + 2), -1);
            return expected;
        }());
    }
}

TEST(MetafileObjectTable, FillsTheLargestTableAFileCanDeclare)
{
    // 70,000 pens for 65,535 places: the first 65,535 fill them in order, the rest are dropped. Every
    // third place freed from the top down is taken again from the bottom up.
    constexpr int Size = 65535;
    MetafileObjectTable table(Size);
    for (int i = 0; i < 70000; ++i)
        table.Add(Pen(i));
    std::vector<int> expected(Size);
    for (int i = 0; i < Size; ++i)
        expected[static_cast<size_t>(i)] = i;
    ASSERT_EQ(Places(table, Size), expected);
    for (int place = Size - 1; place >= 0; --place)
        if (place % 3 == 0)
            table.Remove(place);
    int order = 100000;
    for (int place = 0; place < Size; place += 3) {
        table.Add(Pen(order));
        expected[static_cast<size_t>(place)] = order++;
    }
    table.Add(Pen(order));
    EXPECT_EQ(Places(table, Size), expected);
}
