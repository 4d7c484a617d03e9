#include "test_formatted_document.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::TestFormattedDocument;

// Item 0: a wrapping paragraph with indents 10 + 6 and a first-line indent of 4 (counted: it is 1 or more);
// items 1 and 2: one line of a paragraph that does not wrap, indented by 8, 60 + 12 pixels of text.
class MinWidthTest : public ::testing::Test
{
protected:
    MinWidthTest()
    {
        TParaInfo &wrapping = Doc.AddParaStyle();
        wrapping.LeftIndent = 10;
        wrapping.RightIndent = 6;
        wrapping.FirstIndent = 4;
        TParaInfo &noWrap = Doc.AddParaStyle();
        noWrap.LeftIndent = 8;
        noWrap.Options.Include(dvpaoNoWrap);
        Doc.AddText("abc", 2);
        Doc.AddText("abcdefghij", 3);
        Doc.AddText("xy", -1);
    }

    TestFormattedDocument Doc;
};

TEST_F(MinWidthTest, LinesAndTheDocument)
{
    int paraStart = -1;
    EXPECT_EQ(Doc.GetLineIndentWidth(0, paraStart, nullptr, nullptr), 20);
    EXPECT_EQ(Doc.GetLineMinWidthDefault(0), 20 + 20); // a text item needs 20 pixels at least
    EXPECT_EQ(Doc.GetLineMinWidthOnCanvas(2), 8 + 60 + 12);
    EXPECT_EQ(Doc.GetMinWidthOfItemsDefault(0, 0), 40);
    EXPECT_EQ(Doc.GetMinDocumentWidth(nullptr, &Doc.LayoutCanvas), 80);
    // On a device of twice the screen resolution indents and item minimums double; text is measured on the
    // canvas as it is.
    TDVDeviceResolution printer;
    printer.DevicePpiX = printer.DevicePpiY = 192;
    EXPECT_EQ(Doc.GetMinDocumentWidth(&printer, &Doc.LayoutCanvas), 16 + 72);
    paraStart = -1;
    EXPECT_EQ(Doc.GetLineMinWidth(0, paraStart, &printer, &Doc.LayoutCanvas), 40 + 40);
}

TEST_F(MinWidthTest, ChangesCoverTheLinesTheyTouch)
{
    EXPECT_EQ(Doc.GetMinWidthOfChange(0, 0), 40);
    EXPECT_EQ(Doc.GetMinWidthOfChange(1, 1), 80);
    EXPECT_EQ(Doc.GetMinWidthOfChange(0, 2), 80);
    EXPECT_EQ(Doc.GetMinWidthOfChange(2, 1), 0);
}

} // namespace
} // namespace dv
