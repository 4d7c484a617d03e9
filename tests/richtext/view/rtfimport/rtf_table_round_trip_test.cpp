/*
 * Builds tables in memory, writes them with the library's own RTF writer and reads the result
 * back, checking that sizes, spans, empty lines and neighbouring tables survive. The path is a
 * TableTestDocument as source, WrittenRtf to get the bytes, then ImportTable or Import into an
 * ImportDocument, which is compared through Grid or ItemKinds. Each test sets the system colour
 * source before it builds or writes anything. Merging has to come before the cells are filled,
 * because covered slots no longer have a cell.
 */
#include "../table/table_test_document.h"
#include "rtf_table_test_helpers.h"

#include "platform/sys_color.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/writers/rtf_writer.h"
#include "support/first_difference.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::Grid;
using testing::ImportDocument;
using testing::ImportTable;
using testing::ItemKinds;
using Lines = std::vector<std::string>;

// The library's own RTF of document.
using testing::WrittenRtf;

// Positive sizes are pixels and negative ones percentages. The two kinds are mixed in one row
// here, and both must come back unchanged, without rounding through twips.
TEST(RTFTableRoundTrip, OwnTablesComeBackWithTheirSizesAndSpans)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    testing::TableTestDocument source;
    TDVTableItemInfo &written = *source.AddTable(2, 3);
    written.BestWidth = -80;
    written.GetCell(0, 0)->BestWidth = 120;
    written.GetCell(0, 0)->BestHeight = 30;
    written.GetCell(0, 2)->BestWidth = -25;
    // The merge starts at row 1, column 0 and covers one row and two columns. The edge it hides is
    // still used by the row above, so the grid keeps three columns.
    written.Rows->MergeCells(1, 0, false, true, 1, 2);
    written.GetCell(0, 0)->SetItemTextRaw(0, "A");
    written.GetCell(1, 0)->SetItemTextRaw(0, "B");

    ImportDocument target;
    const TDVTableItemInfo *table = ImportTable(target, WrittenRtf(source));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(Grid(*table), (Lines{"A _ _", "B{1,2} - _"}));
    EXPECT_EQ(table->BestWidth, -80);
    EXPECT_EQ(table->GetCell(0, 0)->BestWidth, 120);
    EXPECT_EQ(table->GetCell(0, 0)->BestHeight, 30);
    EXPECT_EQ(table->GetCell(0, 2)->BestWidth, -25);
}

// Each of the five cells ends in a different way: text and a break item, a break item alone, an
// empty paragraph, an empty line, and a break item right after a nested table. A break item shows
// as "<-1>".
TEST(RTFTableRoundTrip, EmptyLinesAndLinesAtTheEndOfACellComeBackAsTheyWere)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    testing::TableTestDocument source;
    TDVTableItemInfo &written = *source.AddTable(1, 5);
    written.GetCell(0, 0)->SetItemTextRaw(0, "A");
    written.GetCell(0, 0)->AddItem(QByteArray(), std::make_unique<TDVBreakItemInfo>(written.GetCell(0, 0)));
    // A new cell already holds one text item. Clear removes it so that the break is the sole item
    // and no empty paragraph precedes it.
    written.GetCell(0, 1)->Clear();
    written.GetCell(0, 1)->AddItem(QByteArray(), std::make_unique<TDVBreakItemInfo>(written.GetCell(0, 1)));
    written.GetCell(0, 2)->SetItemTextRaw(0, "B");
    written.GetCell(0, 2)->AddTextItem("", 0, 0);
    written.GetCell(0, 3)->SetItemTextRaw(0, "C");
    written.GetCell(0, 3)->AddTextItem("", 0, 0);
    // This turns the second item from a new paragraph (P) into a new line of the same paragraph
    // (L), which sets this cell apart from the one before.
    written.GetCell(0, 3)->GetItem(1)->SetLineBreakBefore(true);
    TDVTableCellData &lineAfterTable = *written.GetCell(0, 4);
    lineAfterTable.SetItemTextRaw(0, "D");
    // The nested table and the break are constructed with the cell they are added to as their
    // parent.
    lineAfterTable.AddItem(QByteArray(), std::make_unique<TDVTableItemInfo>(1, 1, &lineAfterTable));
    lineAfterTable.AddItem(QByteArray(), std::make_unique<TDVBreakItemInfo>(&lineAfterTable));

    ImportDocument target;
    const TDVTableItemInfo *table = ImportTable(target, WrittenRtf(source));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(ItemKinds(*table->GetCell(0, 0)), (Lines{"A|P", "<-1>|P"}));
    EXPECT_EQ(ItemKinds(*table->GetCell(0, 1)), (Lines{"<-1>|P"}));
    EXPECT_EQ(ItemKinds(*table->GetCell(0, 2)), (Lines{"B|P", "|P"}));
    EXPECT_EQ(ItemKinds(*table->GetCell(0, 3)), (Lines{"C|P", "|L"}));
    EXPECT_EQ(ItemKinds(*table->GetCell(0, 4)), (Lines{"D|P", "<-60>|P", "<-1>|P"}));
}

// Merged cells come back with every column edge, also an edge where no cell of any row ends, only cells spanning
// it; the table read back is written again as it was read.
TEST(RTFTableRoundTrip, MergedCellsComeBackWithEveryColumnEdge)
{
    // Row and Col name the top left slot of the merged cell, RowCount and ColCount its size in
    // slots.
    struct Merge
    {
        int Row, Col, RowCount, ColCount;
    };
    struct Case
    {
        const char *Name;
        int RowCount, ColCount;
        std::vector<Merge> Merges;
        Lines Grid;
    };
    // In "two columns spanned in every row" the first inner edge lies inside A and inside C, so no
    // cell ends there; lost, it would leave two columns instead of three. In the case with four
    // columns the edges after the second and third column are hidden in this way by both A and C.
    const Case cases[] = {
        {"spans over edges other rows end cells at",
         3,
         3,
         {{0, 0, 1, 2}, {1, 2, 2, 1}},
         {"A{1,2} - B", "C D E{2,1}", "F G -"}},
        {"two columns spanned in every row", 2, 3, {{0, 0, 1, 2}, {1, 0, 1, 2}}, {"A{1,2} - B", "C{1,2} - D"}},
        {"a block of two rows and columns, the row below spanning its columns",
         3,
         3,
         {{0, 0, 2, 2}, {2, 0, 1, 2}},
         {"A{2,2} - B", "- - C", "D{1,2} - E"}},
        {"two edges inside the cell of each row", 2, 4, {{0, 0, 1, 4}, {1, 1, 1, 3}}, {"A{1,4} - - -", "B C{1,3} - -"}},
        {"a block at the right over an edge the row below spans",
         3,
         3,
         {{0, 1, 2, 2}, {2, 0, 1, 3}},
         {"A B{2,2} -", "C - -", "D{1,3} - -"}},
    };
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    for (const Case &test : cases) {
        SCOPED_TRACE(test.Name);
        testing::TableTestDocument source;
        TDVTableItemInfo &written = *source.AddTable(test.RowCount, test.ColCount);
        for (const Merge &merge : test.Merges)
            written.Rows->MergeCells(merge.Row, merge.Col, false, true, merge.RowCount, merge.ColCount);
        // Letters are handed out row by row to the cells that remain after merging. Covered slots
        // are skipped without using up a letter, which is why the expected grids run on from A
        // without gaps.
        char text = 'A';
        for (int r = 0; r < test.RowCount; ++r)
            for (int c = 0; c < test.ColCount; ++c)
                if (TDVTableCellData *cell = written.GetCell(r, c))
                    cell->SetItemTextRaw(0, QByteArray(1, text++));

        ImportDocument first;
        const TDVTableItemInfo *read = ImportTable(first, WrittenRtf(source));
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(Grid(*read), test.Grid);
        // The second reading is compared with the RTF written from the first reading, not with
        // that of the source. This checks that reading and writing settle after one round, without
        // asking for the same bytes as the first writing.
        const QByteArray again = WrittenRtf(first);
        ImportDocument second;
        ASSERT_NE(ImportTable(second, again), nullptr);
        EXPECT_EQ(bvtest::FirstDifference(WrittenRtf(second), again), "") << "the RTF of the second reading, then "
                                                                             "of the first";
    }
}

// Two tables one right after the other, at the top and inside a cell, stay two tables: rows written right
// after rows would make one table of them.
TEST(RTFTableRoundTrip, TablesOneAfterTheOtherStayApart)
{
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    testing::TableTestDocument source;
    source.AddTextItem("Before", 0, 0);
    // The tables have three columns and one, so rows that ended up in the wrong table would show
    // in the grids.
    TDVTableItemInfo &three = *source.AddTable(1, 3);
    TDVTableItemInfo &one = *source.AddTable(1, 1);
    for (int c = 0; c < 3; ++c)
        three.GetCell(0, c)->SetItemTextRaw(0, QByteArray(1, static_cast<char>('A' + c)));
    TDVTableCellData &cell = *one.GetCell(0, 0);
    cell.SetItemTextRaw(0, "D");
    // The same situation one level down: two tables of different width with no text between them,
    // inside a cell.
    cell.AddItem(QByteArray(), std::make_unique<TDVTableItemInfo>(1, 2, &cell));
    cell.AddItem(QByteArray(), std::make_unique<TDVTableItemInfo>(1, 1, &cell));
    source.AddTextItem("After", 0, 0);

    ImportDocument target;
    TDVRTFReaderProperties options;
    ASSERT_EQ(Import(target, WrittenRtf(source), options), 0);
    ASSERT_EQ(ItemKinds(target), (Lines{"Before|P", "<-60>|P", "<-60>|P", "After|P"}));
    // FindTable would give the first table alone, so the items are taken by index. The check of
    // the item kinds above has to pass first: it ensures that items 1 and 2 exist and are tables.
    const auto &first = dynamic_cast<const TDVTableItemInfo &>(*target.GetItem(1));
    const auto &second = dynamic_cast<const TDVTableItemInfo &>(*target.GetItem(2));
    EXPECT_EQ(Grid(first), (Lines{"A B C"}));
    ASSERT_EQ(Grid(second).size(), 1u);
    EXPECT_EQ(ItemKinds(*second.GetCell(0, 0)), (Lines{"D|P", "<-60>|P", "<-60>|P"}));
}

} // namespace
} // namespace dv
