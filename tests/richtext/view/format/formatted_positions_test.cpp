#include "formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Item 0 "abc def" wrapped after its space: "abc" on line 0, "def" (from offset 5) on line 1, followed by
// a picture (item 1) on the same line; item 2 "gh " whose trailing space was consumed at the wrap; item 3
// "ij" on the next line.
class WrappedDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.AddText("abc def");
        doc.AddSized(dvsPicture);
        doc.AddText("gh ", 0, false);
        doc.AddText("ij", 0, false);
        doc.Place(0, 1, 3, 5, 5, 30, 12, true);
        doc.Place(0, 5, 3, 5, 17, 30, 12, true);
        doc.Place(1, 0, 1, 35, 17, 10, 10, false);
        doc.Place(2, 1, 2, 45, 17, 20, 12, false);
        doc.Place(3, 1, 2, 5, 29, 20, 12, true);
    }
    FormattedTestDocument doc;
};

struct PositionCase
{
    int ItemNo, Offs, DNo, DOffs;
};

TEST_F(WrappedDocument, ItemPositionsMapToDrawItems)
{
    const PositionCase cases[] = {
        {0, 1, 0, 1},                // start of the first line
        {0, 4, 0, 4},                // before the consumed space: end of "abc"
        {0, 5, 1, 1},                // after the consumed space: start of "def"
        {0, 6, 1, 2},  {0, 8, 1, 4}, // end of the item
        {1, 0, 2, 0},                // non-text item before and after
        {1, 1, 2, 1},  {2, 3, 3, 3}, // end of "gh"
        {2, 4, 4, 1},                // after the space skipped at the end of the item: start of the next line
        {3, 2, 4, 2},                // inside the last draw item of the document
        {-1, 5, -1, 0}               // no position
    };
    for (const PositionCase &c : cases) {
        int dNo = 99;
        int dOffs = 99;
        doc.Item2DrawItem(c.ItemNo, c.Offs, dNo, dOffs);
        EXPECT_EQ(dNo, c.DNo) << "item " << c.ItemNo << " offs " << c.Offs;
        EXPECT_EQ(dOffs, c.DOffs) << "item " << c.ItemNo << " offs " << c.Offs;
    }
}

TEST_F(WrappedDocument, DrawItemPositionsMapBackToItems)
{
    const PositionCase cases[] = {
        {0, 1, 0, 1}, {0, 4, 0, 4}, {0, 5, 1, 1}, {0, 8, 1, 4}, {1, 1, 2, 1}, {2, 3, 3, 3}, {3, 1, 4, 1},
    };
    for (const PositionCase &c : cases) {
        int itemNo = 99;
        int offs = 99;
        doc.DrawItem2Item(c.DNo, c.DOffs, itemNo, offs);
        EXPECT_EQ(itemNo, c.ItemNo) << "draw item " << c.DNo;
        EXPECT_EQ(offs, c.Offs) << "draw item " << c.DNo;
    }
    int itemNo = 0;
    int offs = 0;
    doc.DrawItem2Item(-1, 3, itemNo, offs);
    EXPECT_EQ(itemNo, -1);
}

TEST_F(WrappedDocument, SelectionBoundsGoThroughDrawItemsAndBack)
{
    doc.SetSelectionBounds(2, 0, 4, 5);
    EXPECT_EQ(doc.SelStartDrawItem, 4);
    EXPECT_EQ(doc.SelStartOffs, 1);
    EXPECT_EQ(doc.SelEndDrawItem, 1);
    EXPECT_EQ(doc.SelEndOffs, 1);
    EXPECT_FALSE(doc.IsSelectionForward());

    int s = 0, e = 0, so = 0, eo = 0;
    doc.GetSelectionBoundsItems(s, e, so, eo, false);
    EXPECT_EQ((std::vector<int>{s, so, e, eo}), (std::vector<int>{3, 1, 0, 5}));
    doc.GetSelectionBoundsItems(s, e, so, eo, true);
    EXPECT_EQ((std::vector<int>{s, so, e, eo}), (std::vector<int>{0, 5, 3, 1}));
    doc.GetSelectionBounds(s, e, so, eo, true);
    EXPECT_EQ((std::vector<int>{s, so, e, eo}), (std::vector<int>{1, 1, 4, 1}));
}

TEST_F(WrappedDocument, LineBoundsAndItemCoordinates)
{
    int first = 0;
    int last = 0;
    doc.GetLineBounds(3, first, last);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    doc.GetLineBounds(4, first, last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);

    doc.HOffs = 3;
    doc.VOffs = 10;
    int left = 0;
    int top = 0;
    ASSERT_TRUE(doc.GetItemClientCoords(1, left, top));
    EXPECT_EQ(left, 32);
    EXPECT_EQ(top, 7);
    doc.DropFormatting();
    doc.GetItem(1)->DrawItemNo = -1;
    EXPECT_FALSE(doc.GetItemCoords(1, left, top));
}

// Lines with draw items of different tops (baseline alignment): line 0 = 0, 1; line 1 = 2, 3; line 2 = 4;
// line 3 = 5.
class LinesAtY : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 6; ++i)
            doc.AddText("x", 0, i % 2 == 1 && i < 4 ? false : true);
        const int tops[] = {5, 3, 20, 18, 35, 50};
        for (int i = 0; i < 6; ++i)
            doc.Place(i, 1, 1, 0, tops[i], 10, 12, i % 2 == 0 || i > 3);
    }
    FormattedTestDocument doc;
};

TEST_F(LinesAtY, FindDrawItemAtYByMode)
{
    struct Case
    {
        int Y, Mode, Expected;
    };
    const Case cases[] = {
        {0, 1, 0},              // above everything
        {5, 0, 0},              // at the first top
        {19, 0, 2},             // first draw item at or below y after one above it
        {19, 1, 0},             // the line above the one holding y does not exist: 0
        {36, 1, 3},             // last draw item of the line above the line holding y
        {51, 1, 3}, {36, 3, 5}, // first draw item at or below y
        {60, 3, 5},             // none below: the last one
        {60, 0, 5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(doc.FindDrawItemAtY(c.Y, c.Mode), c.Expected) << "y " << c.Y << " mode " << c.Mode;
}

TEST_F(LinesAtY, VisibleItemsFollowTheScrollPosition)
{
    doc.VOffs = 36;
    doc.ClientHeight = 10;
    EXPECT_EQ(doc.GetFirstVisibleItem(), 3);
    EXPECT_EQ(doc.GetLastVisibleItem(), 5);
    doc.DropFormatting();
    EXPECT_EQ(doc.GetFirstVisibleItem(), -1);
    EXPECT_EQ(doc.GetLastVisibleItem(), -1);
    EXPECT_EQ(doc.FindDrawItemAtY(10, 1), 0);
}

TEST(FormattedPoint, FindsTheDrawItemUnderThePointAcrossTallItems)
{
    FormattedTestDocument doc;
    EXPECT_EQ(doc.FindDrawItemAtPoint(1, 1), -1);
    doc.AddText("a");
    doc.AddSized(dvsPicture);
    doc.AddText("b", 0, false);
    doc.AddText("c");
    doc.AddText("d");
    doc.Place(0, 1, 1, 0, 28, 10, 12, true);  // text on the baseline of a tall picture
    doc.Place(1, 0, 1, 10, 0, 20, 40, false); // the picture starts higher up
    doc.Place(2, 1, 1, 30, 28, 10, 12, false);
    doc.Place(3, 1, 1, 0, 40, 10, 12, true);
    doc.Place(4, 1, 1, 0, 52, 10, 12, true);
    struct Case
    {
        int X, Y, Expected;
    };
    const Case cases[] = {
        {5, 30, 0},   // inside draw item 0
        {15, 5, 1},   // top of the tall picture, above the text of its line
        {15, 35, 1},  // bottom of the picture
        {35, 39, 2},  // last pixel row of the text after it
        {35, 40, -1}, // right of the next line's only draw item
        {5, 45, 3},   {5, 60, 4}, {100, 30, -1}, {5, 80, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(doc.FindDrawItemAtPoint(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

} // namespace
} // namespace dv::testing
