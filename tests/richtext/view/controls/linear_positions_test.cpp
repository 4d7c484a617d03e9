/*
 * Checks the mapping between a document's items and one run of character positions, in which a
 * table is flattened cell by cell and breaks part the paragraphs. Positions are turned into a
 * document, item and offset and back, and text ranges and selections use the same numbering. Text
 * offsets count from 1, so "ab" spans 1 to 3, while a table has 0 before it and 1 after it. The
 * expected numbers depend on the global ParaBreakLength, which the last test changes for its own
 * duration.
 */
#include "richtext/view/controls/linear_positions.h"

#include "../format/formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

struct LinearCase
{
    int Linear;
    TCustomDVData *Document;
    int ItemNo, Offs;
};

void ExpectRoundTrips(FormattedTestDocument &root, const std::vector<LinearCase> &cases)
{
    for (const LinearCase &c : cases) {
        int linear = c.Linear;
        // -9 matches no expected value, so an output left unset shows up as a mismatch.
        int offs = -9, itemNo = -9;
        TCustomDVData *document = nullptr;
        // A failed assertion leaves only this helper: the remaining rows are skipped, but the
        // calling test goes on.
        ASSERT_TRUE(LinearToItemPos(root, linear, offs, itemNo, document)) << c.Linear;
        EXPECT_EQ(document, c.Document) << c.Linear;
        EXPECT_EQ(itemNo, c.ItemNo) << c.Linear;
        EXPECT_EQ(offs, c.Offs) << c.Linear;
        int back = -9;
        ASSERT_TRUE(ItemPosToLinear(root, c.Document, back, c.Offs, c.ItemNo)) << c.Linear;
        // ItemPosToLinear counts one paragraph break more than LinearToItemPos: position 4 comes
        // back as 5 with one-character breaks and as 6 with two-character ones.
        EXPECT_EQ(back - ParaBreakLength, c.Linear) << c.Linear;
    }
}

TEST(LinearPositions, ParagraphsAndPictures)
{
    FormattedTestDocument doc;
    doc.AddText("ab");
    doc.AddSized(dvsPicture);
    doc.AddText("cd");
    // The picture takes one position and reads as a space. Position 2 therefore lies between "ab"
    // and the picture, and resolves to the end of the text.
    EXPECT_EQ(GetLinearText(doc, 0, -1), QByteArray("ab \rcd"));
    EXPECT_EQ(GetLinearTextLength(doc), 6);
    ExpectRoundTrips(doc, {{0, &doc, 0, 1},
                           {2, &doc, 0, 3},
                           {3, &doc, 1, 1},
                           {4, &doc, 2, 1}, // after the break
                           {6, &doc, 2, 3}});
    // The last position is 6, behind "cd"; one past it must be refused.
    int linear = 7;
    int offs = 0, itemNo = 0;
    TCustomDVData *document = nullptr;
    EXPECT_FALSE(LinearToItemPos(doc, linear, offs, itemNo, document));
}

// "ab", a table of two cells "x" and "yz", "end": ab \r \r x \r yz \r \r end.
class LinearTable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddText("ab");
        auto item = std::make_unique<CellTableItem>(&doc);
        // Taken here because the move into doc below leaves item empty.
        table = item.get();
        cell1 = table->AddCell(doc);
        cell2 = table->AddCell(doc);
        cell1->AddText("x");
        cell2->AddText("yz");
        // Selections are held by draw item, so every text and the table need one placed before a
        // selection can be set.
        cell1->Place(0, 1, 1, 0, 0, 10, 10, true);
        cell2->Place(0, 1, 2, 0, 0, 20, 10, true);
        doc.AddItem(QByteArray(), std::move(item));
        doc.AddText("end");
        doc.Place(0, 1, 2, 0, 0, 20, 10, true);
        doc.Place(1, 0, 1, 0, 10, 100, 20, true);
        doc.Place(2, 1, 3, 0, 30, 30, 10, true);
    }
    FormattedTestDocument doc;
    CellTableItem *table = nullptr;
    FormattedTestDocument *cell1 = nullptr;
    FormattedTestDocument *cell2 = nullptr;
};

TEST_F(LinearTable, BreaksAroundEveryCell)
{
    EXPECT_EQ(GetLinearText(doc, 0, -1), QByteArray("ab\r\rx\ryz\r\rend"));
    EXPECT_EQ(GetLinearTextLength(doc), 13);
    // One more than the 6 characters between positions 3 and 9, which is the size of one paragraph
    // break.
    EXPECT_EQ(LinearLengthOfItem(doc, 1), 7);
    ExpectRoundTrips(doc, {{2, &doc, 0, 3},
                           {3, &doc, 1, 0}, // before the table
                           {4, cell1, 0, 1},
                           {6, cell2, 0, 1},
                           {8, cell2, 0, 3},
                           {9, &doc, 1, 1}, // after the table
                           {10, &doc, 2, 1},
                           {13, &doc, 2, 4}});
    // The break before a cell resolves to the end of what comes before it.
    int linear = 5;
    int offs = 0, itemNo = 0;
    TCustomDVData *document = nullptr;
    ASSERT_TRUE(LinearToItemPos(doc, linear, offs, itemNo, document));
    EXPECT_EQ(document, cell1);
    EXPECT_EQ(offs, 2);
}

TEST_F(LinearTable, TextRanges)
{
    struct Case
    {
        // A Length of -1 reads to the end, and one that is too large is cut there: 100 from
        // position 6 gives 7 characters.
        int Start, Length;
        QByteArray Text;
    };
    const Case cases[] = {
        {0, 0, ""},  {0, 2, "ab"},    {1, 3, "b\r\r"}, {2, 3, "\r\rx"}, {4, 1, "x"}, {6, 100, "yz\r\rend"},
        {7, 1, "z"}, {10, -1, "end"}, {12, -1, "d"},   {13, -1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetLinearText(doc, c.Start, c.Length), c.Text) << c.Start << "+" << c.Length;
}

TEST_F(LinearTable, SelectionsAsLinearRanges)
{
    int start = -1;
    int length = -1;
    GetLinearSelection(doc, start, length);
    EXPECT_EQ(std::make_pair(start, length), std::make_pair(0, 0));

    // Both item numbers come first, then both offsets. Offset 3 of "end" is position 12 and offset
    // 1 is position 10, hence a length of -2.
    doc.SetSelectionBounds(2, 2, 3, 1); // backwards: "en" from its end
    GetLinearSelection(doc, start, length);
    EXPECT_EQ(std::make_pair(start, length), std::make_pair(12, -2));

    // Inside one cell: the cell is selected; across the cell's edge nothing changes.
    SetLinearSelection(doc, 6, 2);
    EXPECT_EQ((std::vector<int>{cell2->SelStartDrawItem, cell2->SelStartOffs, cell2->SelEndOffs}),
              (std::vector<int>{0, 1, 3}));
    // Positions 4 to 7 run from "x" into "yz", so the call is ignored and cell2 keeps the
    // selection made above.
    SetLinearSelection(doc, 4, 3);
    EXPECT_EQ(cell1->SelStartDrawItem, -1);
    EXPECT_EQ(cell2->SelEndOffs, 3);

    // With an editor open in the cell, its selection is the control's.
    doc.Chosen = cell2;
    GetLinearSelection(doc, start, length);
    EXPECT_EQ(std::make_pair(start, length), std::make_pair(6, 2));
}

TEST(LinearPositions, TwoCharacterBreaks)
{
    // Each break now takes two positions, so "cd" starts at 4 instead of 3.
    ParaBreakLength = 2;
    FormattedTestDocument doc;
    doc.AddText("ab");
    doc.AddText("cd");
    EXPECT_EQ(GetLinearText(doc, 0, -1), QByteArray("ab\r\ncd"));
    EXPECT_EQ(GetLinearTextLength(doc), 6);
    ExpectRoundTrips(doc, {{2, &doc, 0, 3}, {4, &doc, 1, 1}, {6, &doc, 1, 3}});
    // The setting is global, and the other tests count on one-character breaks.
    ParaBreakLength = 1;
}

} // namespace
} // namespace dv::testing
