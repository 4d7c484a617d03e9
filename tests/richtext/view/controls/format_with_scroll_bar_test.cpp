#include "../format/test_formatted_document.h"
#include "doc_view_fixture.h"

#include <QScrollBar>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::NormalStyle;

class FormatWithScrollBarTest : public dv_test::DocViewFixture
{
protected:
    // count paragraphs that wrap at the view's width, so that a narrower client area gives other lines.
    void AddWrappingLines(int count)
    {
        for (int i = 0; i < count; ++i)
            Data().AddTextItem("Paragraph " + QByteArray::number(i) + " with words to wrap at the width", NormalStyle,
                               0);
    }

    // The text width the client area leaves now.
    int ClientTextWidth() const { return View->viewport()->width() - View->LeftMargin - View->RightMargin; }
};

// The vertical bar comes and goes within Format(): what Format() leaves is laid out for the client area
// beside the bar, and the events that follow lay out nothing again.
TEST_F(FormatWithScrollBarTest, FormatReturnsLaidOutForTheClientAreaTheBarLeaves)
{
    Show(320, 200);
    QScrollBar *bar = View->verticalScrollBar();
    const int fullWidth = View->viewport()->width();
    ASSERT_FALSE(bar->isVisible());

    struct Case
    {
        const char *name;
        int paragraphs;
        bool barShown;
    };
    const Case cases[] = {{"a document higher than the window", 40, true},
                          {"a document that fits", 2, false},
                          {"higher again", 60, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Data().Clear();
        AddWrappingLines(c.paragraphs);
        View->Format();
        EXPECT_EQ(bar->isVisible(), c.barShown);
        EXPECT_EQ(View->viewport()->width() < fullWidth, c.barShown);
        EXPECT_EQ(Data().DocumentWidth, ClientTextWidth());
        const std::vector<testing::DrawBox> laidOut = testing::DrawBoxes(Data());
        for (const testing::DrawBox &box : laidOut)
            EXPECT_LE(box.Left + box.Width, View->LeftMargin + ClientTextWidth());
        const int documentWidth = Data().DocumentWidth;
        const int documentHeight = Data().DocumentHeight;
        const int range = View->VRange();
        QApplication::processEvents();
        EXPECT_EQ(testing::DrawBoxes(Data()), laidOut);
        EXPECT_EQ(Data().DocumentWidth, documentWidth);
        EXPECT_EQ(Data().DocumentHeight, documentHeight);
        EXPECT_EQ(View->VRange(), range);
        EXPECT_EQ(bar->isVisible(), c.barShown);
    }
}

// A selection lives in draw items. A pass that brings the bar on lays out twice (a trial pass that stops
// below the client area, then the full pass for the width beside the bar); the selection comes through
// whole, also when it reaches past the lines of the trial pass: everything selected, then the text grows.
TEST_F(FormatWithScrollBarTest, ASelectionOutlivesTheBarComingOnWhenTheTextGrows)
{
    Show(640, 300);
    AddWrappingLines(12);
    View->Format();
    ASSERT_FALSE(View->verticalScrollBar()->isVisible());
    ASSERT_TRUE(View->SelectAll());

    Style.TextStyles()[NormalStyle]->Size = 30;
    View->Reformat();

    EXPECT_TRUE(View->verticalScrollBar()->isVisible());
    EXPECT_EQ(Data().DocumentWidth, ClientTextWidth());
    int startItemNo = -1;
    int endItemNo = -1;
    int startOffs = 0;
    int endOffs = 0;
    Data().GetSelectionBoundsItems(startItemNo, endItemNo, startOffs, endOffs, true);
    EXPECT_EQ(startItemNo, 0);
    EXPECT_EQ(endItemNo, 11);
    EXPECT_EQ(startOffs, Data().GetItemStartOffset(0));
    EXPECT_EQ(endOffs, Data().GetItemEndOffset(11));
}

} // namespace
} // namespace dv
