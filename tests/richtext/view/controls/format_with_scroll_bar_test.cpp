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

} // namespace
} // namespace dv
