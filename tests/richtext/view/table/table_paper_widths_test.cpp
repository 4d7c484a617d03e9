#include "richtext/model/base/dv_integer_list.h"
#include "richtext/view/table/table_paper_widths.h"

#include <gtest/gtest.h>

#include <vector>

namespace dv {
namespace {

std::vector<int> Values(const TDVIntegerList &list)
{
    std::vector<int> values;
    for (int i = 0; i < list.Count(); ++i)
        values.push_back(list[i]);
    return values;
}

// Columns narrowed to the line: first what lies beyond their unbroken content (empty columns first), then
// what lies above their widest words, in proportion; words break only when they cannot all fit, and when
// even the least widths do not fit the columns share the line in proportion to them.
TEST(TablePaperWidthsTest, ColumnsGiveWidthInTheOrderThatKeepsWordsWhole)
{
    struct Case
    {
        const char *Name;
        std::vector<int> Widths;
        std::vector<TDVColumnNeeds> Needs; // least, word, natural
        int Room;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {"a table that fits keeps its widths", {100, 100}, {{20, 50, 80}, {20, 50, 80}}, 250, {100, 100}},
        {"the empty column gives first",
         {100, 300, 100},
         {{20, 60, 60}, {10, 0, 0}, {20, 60, 60}},
         400,
         {100, 200, 100}},
        {"then the room beyond unbroken content, in proportion",
         {200, 200},
         {{20, 50, 80}, {20, 150, 190}},
         300,
         {108, 192}},
        {"then the room above the widest words, in proportion",
         {100, 100},
         {{20, 50, 100}, {20, 80, 100}},
         150,
         {64, 86}},
        {"words break only when they cannot all fit", {100, 100}, {{20, 90, 100}, {20, 90, 100}}, 120, {60, 60}},
        {"least widths that do not fit give in proportion to the widths",
         {100, 100, 100},
         {{20, 90, 100}, {40, 90, 100}, {20, 90, 100}},
         41,
         {10, 20, 11}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TDVIntegerList widths;
        for (int w : c.Widths)
            widths.Add(w);
        ShrinkColumnsToLine(widths, c.Needs, c.Room);
        EXPECT_EQ(Values(widths), c.Expected);
    }
}

} // namespace
} // namespace dv
