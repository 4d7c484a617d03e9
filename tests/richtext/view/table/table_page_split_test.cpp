/*
 * Checks how a printed table is divided into page parts. StartParts puts one part covering the
 * body rows into PartsList, and BreakLastPartAt then cuts the last part in two, so a caller
 * repeats it until it returns false. Cuts fall between groups of rows joined by spans, and part
 * heights include a repeated heading. CanBreakAt answers beforehand whether the first group fits
 * at all. The layout is filled in by hand, which makes each expected height simple arithmetic.
 */
#include "table_test_document.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/table/table_page_split.h"

#include <gtest/gtest.h>

#include <QString>

#include <string>
#include <vector>

namespace dv {
namespace {

using testing::TableTestDocument;

// A rectangle of slots merged into its top-left cell.
struct Merge
{
    int Row, Col, RowCount, ColCount;
};

// A table of rowHeights.size() rows x 2 columns whose printed layout is set by hand: the rows follow each
// other from top, and bottom lies below the last row.
struct PrintedTable
{
    TableTestDocument Document;
    TDVTableItemInfo *Table;
    std::unique_ptr<TDVTablePrintInfo> Print;

    PrintedTable(const std::vector<int> &rowHeights, const std::vector<Merge> &merges = {}, int headingRows = 0,
                 int top = 0, int bottom = 0)
        : Table(Document.AddTable(static_cast<int>(rowHeights.size()), 2))
    {
        // Merges and heading count are set before the print info is built, because its
        // RepeatHeading depends on both and is read right after construction.
        for (const Merge &m : merges)
            Table->Rows->MergeCells(m.Row, m.Col, false, true, m.RowCount, m.ColCount);
        Table->HeadingRowCount = headingRows;
        Print = std::make_unique<TDVTablePrintInfo>(Table, TDVDeviceResolution{});
        TDVTableItemFormattingInfo &f = Print->PrintFormatting;
        // Heights {20, 20} with top 5 and bottom 7 give row starts 5 and 25 and a total height of
        // 52.
        int y = top;
        for (int h : rowHeights) {
            f.RowStarts.Add(y);
            f.RowHeights.Add(h);
            y += h;
        }
        f.Height = y + bottom;
    }

    // The parts as "start+count:height" separated by spaces.
    std::string Parts() const
    {
        std::string text;
        for (int i = 0; i < Print->PartsList.Count(); ++i) {
            const auto &part = static_cast<const TDVTablePrintPart &>(*Print->PartsList.GetPart(i));
            if (!text.empty())
                text += ' ';
            text +=
                std::to_string(part.StartRow) + '+' + std::to_string(part.RowCount) + ':' + std::to_string(part.Height);
        }
        return text;
    }
};

const std::vector<int> TenRowsOf20(10, 20);

TEST(TablePageSplitTest, WithoutRowSplittingTheTableIsOnePart)
{
    PrintedTable t(TenRowsOf20);
    // Plain assignment replaces all options, so the one that allows splitting between rows is off.
    // StartParts then returns false and leaves the list empty.
    t.Table->PrintOptions = dvtoWhiteBackground;
    EXPECT_FALSE(t.Print->StartParts());
    EXPECT_TRUE(t.Print->PartsList.IsEmpty());
}

TEST(TablePageSplitTest, FirstPartCoversTheRowsAfterTheRepeatedHeading)
{
    struct Case
    {
        const char *Name;
        int HeadingRows;
        std::vector<Merge> Merges;
        bool Repeat;
        const char *Parts;
    };
    // A repeated heading is left out of the row range but counted in the height: 9 body rows and 1
    // heading row make 200. A span from row 0 into row 1 ties the heading to the body, so it is
    // not repeated and the part starts at row 0. With every row a heading no body is left, hence
    // no part.
    const std::vector<Case> cases = {
        {"no heading", 0, {}, false, "0+10:200"},
        {"one heading row", 1, {}, true, "1+9:200"},
        {"heading joined to the body by a span", 1, {{0, 1, 2, 1}}, false, "0+10:200"},
        {"heading count past the rows is capped", 12, {}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PrintedTable t(TenRowsOf20, c.Merges, c.HeadingRows);
        EXPECT_EQ(t.Print->RepeatHeading, c.Repeat);
        // An empty expected string also means that StartParts must return false.
        EXPECT_EQ(t.Print->StartParts(), *c.Parts != '\0');
        EXPECT_EQ(t.Parts(), c.Parts);
    }
}

TEST(TablePageSplitTest, CutsGoBetweenRowsThatFitStrictly)
{
    struct Case
    {
        const char *Name;
        std::vector<int> Heights;
        std::vector<Merge> Merges;
        int HeadingRows;
        int Top, Bottom;
        int Available;
        const char *Parts;
    };
    // With 100 available, four rows end at 80 and fit, while the fifth ends at exactly 100 and
    // does not. A repeated heading takes 20 from each part, so three body rows give 80 and the
    // remaining six give 140. Borders of 5 and 7 add 12 to each part: 4 * 20 + 12 = 92. If the
    // first group alone is too tall it still becomes a part, so that splitting always moves
    // forward.
    const std::vector<Case> cases = {
        {"a row fits while its bottom lies above the limit", TenRowsOf20, {}, 0, 0, 0, 100, "0+4:80 4+6:120"},
        {"one more pixel takes one more row", TenRowsOf20, {}, 0, 0, 0, 101, "0+5:100 5+5:100"},
        {"a span over rows 3 and 4 moves the cut above row 3",
         TenRowsOf20,
         {{3, 0, 2, 1}},
         0,
         0,
         0,
         100,
         "0+3:60 3+7:140"},
        {"spans chained over rows 2 to 5 move the cut above row 2",
         TenRowsOf20,
         {{2, 0, 2, 1}, {3, 1, 3, 1}},
         0,
         0,
         0,
         100,
         "0+2:40 2+8:160"},
        {"every part holds the heading row", TenRowsOf20, {}, 1, 0, 0, 100, "1+3:80 4+6:140"},
        {"every part holds the border above and below", TenRowsOf20, {}, 0, 5, 7, 100, "0+4:92 4+6:132"},
        {"a first row taller than the page is a part of its own",
         {150, 20, 20, 20},
         {},
         0,
         0,
         0,
         100,
         "0+1:150 1+3:60"},
        {"a first block taller than the page is a part of its own",
         {80, 40, 20, 20},
         {{0, 0, 2, 1}},
         0,
         0,
         0,
         100,
         "0+2:120 2+2:40"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PrintedTable t(c.Heights, c.Merges, c.HeadingRows, c.Top, c.Bottom);
        // The parts must be started first, since BreakLastPartAt works on the last entry of the
        // list.
        ASSERT_TRUE(t.Print->StartParts());
        EXPECT_TRUE(t.Print->BreakLastPartAt(c.Available));
        EXPECT_EQ(t.Parts(), c.Parts);
    }
}

TEST(TablePageSplitTest, SplittingRepeatsOnTheLastPartUntilItFits)
{
    PrintedTable t(TenRowsOf20);
    ASSERT_TRUE(t.Print->StartParts());
    EXPECT_TRUE(t.Print->BreakLastPartAt(100));
    // The second call sees just the remainder 4+6:120 and cuts it into 4+4:80 and 8+2:40; the
    // first part is left as it was.
    EXPECT_TRUE(t.Print->BreakLastPartAt(100));
    EXPECT_EQ(t.Parts(), "0+4:80 4+4:80 8+2:40");
    // The last part fits: nothing to cut.
    EXPECT_FALSE(t.Print->BreakLastPartAt(100));
    EXPECT_EQ(t.Parts(), "0+4:80 4+4:80 8+2:40");
    // Paginating again starts from one part.
    ASSERT_TRUE(t.Print->StartParts());
    EXPECT_EQ(t.Parts(), "0+10:200");
}

TEST(TablePageSplitTest, NothingIsCutOffAPartThatCannotBeDivided)
{
    {
        SCOPED_TRACE("a part of one row");
        PrintedTable t({150, 150});
        ASSERT_TRUE(t.Print->StartParts());
        ASSERT_TRUE(t.Print->BreakLastPartAt(100));
        // The last part is now row 1 alone. It is taller than the 100 available, but false tells
        // the caller to stop, because one row is not divided.
        EXPECT_FALSE(t.Print->BreakLastPartAt(100));
        EXPECT_EQ(t.Parts(), "0+1:150 1+1:150");
    }
    {
        SCOPED_TRACE("every row joined by one span");
        PrintedTable t({60, 60, 60}, {{0, 0, 3, 1}});
        ASSERT_TRUE(t.Print->StartParts());
        // The span in column 0 makes the three rows one group, so no cut is possible although 180
        // exceeds 100.
        EXPECT_FALSE(t.Print->BreakLastPartAt(100));
        EXPECT_EQ(t.Parts(), "0+3:180");
    }
}

TEST(TablePageSplitTest, SplittingBeforeTheFirstPartIsAnInternalError)
{
    PrintedTable t(TenRowsOf20);
    // Catching by hand, instead of just expecting a throw, lets the test compare the message too.
    try {
        t.Print->BreakLastPartAt(100);
        FAIL() << "no error";
    } catch (const EDocViewError &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), "Internal printing error");
    }
}

TEST(TablePageSplitTest, TheFirstBlockMustFitStrictlyToStartOnAPage)
{
    struct Case
    {
        const char *Name;
        std::vector<Merge> Merges;
        int HeadingRows;
        int Available;
        bool Fits;
    };
    // The room must exceed the height of the first group plus any repeated heading: 20 needs 21,
    // and two joined rows, or a heading and one row, need 41.
    const std::vector<Case> cases = {
        {"one row with one pixel to spare", {}, 0, 21, true},
        {"one row exactly as high as the room", {}, 0, 20, false},
        {"rows 0 and 1 joined by a span", {{0, 0, 2, 1}}, 0, 40, false},
        {"rows 0 and 1 joined, one pixel to spare", {{0, 0, 2, 1}}, 0, 41, true},
        {"the heading row comes with the first row", {}, 1, 40, false},
        {"the heading row and the first row, one pixel to spare", {}, 1, 41, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        PrintedTable t(TenRowsOf20, c.Merges, c.HeadingRows);
        EXPECT_EQ(t.Print->CanBreakAt(c.Available), c.Fits);
    }
    // With all ten rows in the heading there is no body row to place, so even ample room gives
    // false.
    PrintedTable allHeading(TenRowsOf20, {}, 10);
    EXPECT_FALSE(allHeading.Print->CanBreakAt(1000));
}

TEST(TablePageSplitTest, SpanGroupsFollowChainedRowSpans)
{
    // Column 0 joins rows 1-2, column 1 joins rows 2-4.
    TableTestDocument document;
    TDVTableItemInfo *table = document.AddTable(6, 2);
    table->Rows->MergeCells(1, 0, false, true, 2, 1);
    table->Rows->MergeCells(2, 1, false, true, 3, 1);
    // Row 1 reaches row 4 in two steps: column 0 ties it to row 2, and column 1 ties row 2 to row
    // 4. Rows 0 and 5 touch no span and are groups of their own.
    const std::vector<std::pair<int, int>> lastOf = {{0, 0}, {1, 4}, {2, 4}, {5, 5}};
    for (auto [row, last] : lastOf)
        EXPECT_EQ(table->LastRowOfSpanGroup(row), last) << "row " << row;
    // The same chain is followed upwards: row 4 leads to row 2 through column 1, and from there to
    // row 1 through column 0.
    const std::vector<std::pair<int, int>> firstOf = {{0, 0}, {1, 1}, {3, 1}, {4, 1}, {5, 5}};
    for (auto [row, first] : firstOf)
        EXPECT_EQ(table->FirstRowOfSpanGroup(row), first) << "row " << row;
}

} // namespace
} // namespace dv
