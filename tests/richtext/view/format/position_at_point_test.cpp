#include "formatted_test_document.h"

#include <gtest/gtest.h>

namespace dv::testing {
namespace {

// Line 0: "abcd" (item 0) at x 10 and a 20-pixel picture (item 1) after it; line 1: a list marker (item 2)
// and "ef" (item 3). Paragraph style rtlPara reads right to left.
class PointDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.Style.ParaStyles().Add()->BiDiMode = dvbdRightToLeft;
        rtlPara = doc.Style.ParaStyles().Count() - 1;
        cw = doc.CharWidth();
        doc.AddText("abcd");
        doc.AddSized(dvsPicture);
        doc.AddSized(dvsListMarker, true);
        doc.AddText("ef", 0, false);
        doc.Place(0, 1, 4, 10, 5, 4 * cw, 15, true);
        doc.Place(1, 0, 1, PictureLeft(), 0, 20, 20, false);
        doc.Place(2, 0, 1, 10, 20, 8, 15, true);
        doc.Place(3, 1, 2, 18, 20, 2 * cw, 15, false);
    }
    int PictureLeft() const { return 10 + 4 * cw; }
    std::pair<int, int> At(int x, int y, bool exact)
    {
        int dNo = 99;
        int dOffs = 99;
        doc.FindPositionAtPoint(x, y, dNo, dOffs, exact);
        return {dNo, dOffs};
    }
    FormattedTestDocument doc;
    int cw = 0;
    int rtlPara = 0;
};

TEST_F(PointDocument, NearestPositionOnTheLine)
{
    ASSERT_GE(cw, 2);
    struct Case
    {
        int X, Y, DNo, DOffs;
    };
    const Case cases[] = {
        {0, 10, 0, 1},                  // left of the line: start of its first draw item
        {10 + cw + 1, 10, 0, 2},        // just right of the first character boundary
        {10 + 3 * cw - 1, 10, 0, 4},    // just left of the third boundary
        {10 + cw / 2 - 1, 10, 0, 1},    // nearer to the left edge
        {PictureLeft() + 5, 10, 1, 0},  // left half of the picture
        {PictureLeft() + 15, 10, 1, 1}, // right half
        {500, 10, 1, 1},                // right of the line: end of its last draw item
        {12, 25, 3, 1},                 // on the list marker: start of the text after it
        {18 + 2 * cw + 50, 25, 3, 3},   // end of the second line
        {0, 2, 0, 1},                   // above the first draw item's top, within the first line
        {0, 90, 2 + 1, 1},              // below everything: the last line
    };
    for (const Case &c : cases)
        EXPECT_EQ(At(c.X, c.Y, false), std::make_pair(c.DNo, c.DOffs)) << c.X << "," << c.Y;
}

TEST_F(PointDocument, ExactPositionsOnlyInsideDrawItems)
{
    EXPECT_EQ(At(0, 10, true), std::make_pair(-1, -1));
    EXPECT_EQ(At(500, 10, true), std::make_pair(-1, -1));
    EXPECT_EQ(At(10 + cw + 1, 10, true), std::make_pair(0, 2));
    EXPECT_EQ(At(PictureLeft() + 15, 2, true), std::make_pair(1, 1));
    // Exact positions stay on a list marker.
    EXPECT_EQ(At(12, 25, true), std::make_pair(2, 0));
}

TEST_F(PointDocument, RightToLeftParagraphMirrorsPictureHalves)
{
    for (int i = 0; i < 2; ++i)
        doc.GetItem(i)->ParaNo = rtlPara;
    EXPECT_EQ(At(PictureLeft() + 15, 10, false), std::make_pair(1, 0));
    EXPECT_EQ(At(PictureLeft() + 5, 10, false), std::make_pair(1, 1));
}

TEST_F(PointDocument, EmptyDocumentHasNoPosition)
{
    FormattedTestDocument empty;
    int dNo = 5;
    int dOffs = 5;
    empty.FindPositionAtPoint(3, 3, dNo, dOffs, false);
    EXPECT_EQ(dNo, -1);
    EXPECT_EQ(dOffs, -1);
}

} // namespace
} // namespace dv::testing

namespace dv::testing {
namespace {

TEST(PositionInClusters, BoundaryInsideACharacterClusterMovesToItsEnd)
{
    FormattedTestDocument doc;
    TFontInfo *unicodeStyle = doc.Style.TextStyles().Add();
    unicodeStyle->Unicode = true;
    const int styleNo = doc.Style.TextStyles().Count() - 1;
    const int cw = doc.CharWidth();
    // "e" + combining acute + "x": the fixed metrics give every code unit a width.
    const QString text = QStringLiteral("e\u0301x");
    doc.AddTextItem(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2), styleNo, 0);
    ASSERT_TRUE(IsUnicodeItem(doc.GetItemOptions(0)));
    doc.Place(0, 1, 3, 10, 5, 3 * cw, 15, true);
    struct Case
    {
        int X, DOffs;
    };
    const Case cases[] = {{10 + 1, 1}, {10 + cw + 1, 3}, {10 + 2 * cw + 1, 3}, {10 + 3 * cw, 4}};
    for (const Case &c : cases) {
        int dNo = 0;
        int dOffs = 0;
        doc.FindPositionAtPoint(c.X, 10, dNo, dOffs, false);
        EXPECT_EQ(dOffs, c.DOffs) << c.X;
    }
}

} // namespace
} // namespace dv::testing

namespace dv::testing {
namespace {

TEST(PositionInRightToLeftText, CaretBoundariesFollowTheVisualOrder)
{
    FormattedTestDocument doc;
    TFontInfo *hebrew = doc.Style.TextStyles().Add();
    hebrew->Unicode = true;
    hebrew->BiDiMode = dvbdRightToLeft;
    const int styleNo = doc.Style.TextStyles().Count() - 1;
    const int cw = doc.CharWidth();
    const QString text = QStringLiteral("\u05D0\u05D1\u05D2");
    doc.AddTextItem(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2), styleNo, 0);
    doc.Place(0, 1, 3, 10, 5, 3 * cw, 15, true);
    struct Case
    {
        int X, DOffs;
    };
    // The first letter stands rightmost: the caret after it is left of it.
    const Case cases[] = {{10 + 3 * cw - 1, 1}, {10 + 2 * cw + 1, 2}, {10 + cw - 1, 3}, {10 + 1, 4}};
    for (const Case &c : cases) {
        int dNo = 0;
        int dOffs = 0;
        doc.FindPositionAtPoint(c.X, 10, dNo, dOffs, true);
        EXPECT_EQ(dOffs, c.DOffs) << c.X;
    }
}

} // namespace
} // namespace dv::testing
