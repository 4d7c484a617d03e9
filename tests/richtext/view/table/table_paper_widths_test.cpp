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
// what lies above their least widths (their widest words), in proportion; words break only when the least
// widths cannot all fit, every column then giving in proportion to its width.
TEST(TablePaperWidthsTest, ColumnsGiveWidthInTheOrderThatKeepsWordsWhole)
{
    struct Case
    {
        const char *Name;
        std::vector<int> Widths;
        std::vector<TDVColumnNeeds> Needs; // least, natural
        int Room;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {"a table that fits keeps its widths", {100, 100}, {{50, 80}, {50, 80}}, 250, {100, 100}},
        {"the empty column gives first", {100, 300, 100}, {{60, 60}, {10, 0}, {60, 60}}, 400, {100, 200, 100}},
        {"then the room beyond unbroken content, in proportion", {200, 200}, {{50, 80}, {150, 190}}, 300, {108, 192}},
        {"then the room above the least widths, in proportion", {100, 100}, {{50, 100}, {80, 100}}, 150, {64, 86}},
        {"least widths that do not fit give in proportion to the widths",
         {100, 200, 100},
         {{90, 100}, {150, 200}, {90, 100}},
         200,
         {55, 91, 54}},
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
