#include "../format/test_formatted_document.h"
#include "doc_view_fixture.h"

#include "richtext/model/items/kinds/tab_item_info.h"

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

    // A tab at the end of the last paragraph that counts the layouts reaching it: every complete layout sizes
    // it once, a trial pass that stops below the client area does not.
    class CountingTab : public TDVTabItemInfo
    {
    public:
        CountingTab(TCustomDVData *document, int &count) : TDVTabItemInfo(document), Count(count) {}
        void UpdateSize(int availableWidth, TDVDrawLineInfo &drawItem, uint8_t lineState1, uint8_t lineState2,
                        int &descent, int &shift, const TDVDeviceResolution *res, TCustomDVData *document,
                        bv::platform::Canvas *canvas, bool keepControlSizes) override
        {
            ++Count;
            TDVTabItemInfo::UpdateSize(availableWidth, drawItem, lineState1, lineState2, descent, shift, res, document,
                                       canvas, keepControlSizes);
        }
        int &Count;
    };
    void AddCountingTab(int &count)
    {
        auto tab = std::make_unique<CountingTab>(&Data(), count);
        tab->ParaNo = -1;
        Data().AddItem(QByteArray(), std::move(tab));
    }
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

// A host reads a document into a view that was never shown, formats it at the view's size, then shows it:
// the format takes the client area the view shows with (its frame, and the vertical bar when the text is
// higher), so that showing it keeps the layout and lays out nothing again. A view resized while hidden lays
// out once more when shown, for its new width.
TEST_F(FormatWithScrollBarTest, AViewFormattedBeforeItIsShownKeepsItsLayoutWhenShown)
{
    struct Case
    {
        const char *name;
        int paragraphs;
        bool handleFirst;
        int resizedWidth;
        int layouts;
    };
    const Case cases[] = {{"a document higher than the view", 40, false, 0, 1},
                          {"a document that fits", 2, false, 0, 1},
                          {"a view whose window was made before", 40, true, 0, 1},
                          {"a view resized after the format", 40, false, 400, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        View = std::make_unique<dv::TDocView>();
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        View->SetStyle(&Style);
        AddWrappingLines(c.paragraphs);
        int layouts = 0;
        AddCountingTab(layouts);
        // At this width paragraphs from the tenth on fit on one line beside no bar and take two beside the bar.
        View->resize(290, 200);
        if (c.handleFirst) {
            View->HandleNeeded();
            layouts = 0;
        }
        View->Format();
        const std::vector<testing::DrawBox> formatted = testing::DrawBoxes(Data());
        if (c.resizedWidth > 0)
            View->resize(c.resizedWidth, 200);
        View->show();
        QApplication::processEvents();

        EXPECT_EQ(layouts, c.layouts);
        EXPECT_EQ(View->verticalScrollBar()->isVisible(), c.paragraphs > 2);
        EXPECT_EQ(Data().DocumentWidth, ClientTextWidth());
        if (c.resizedWidth == 0) {
            EXPECT_EQ(testing::DrawBoxes(Data()), formatted);
        }
        for (const testing::DrawBox &box : testing::DrawBoxes(Data()))
            EXPECT_LE(box.Left + box.Width, View->LeftMargin + ClientTextWidth());
    }
}

} // namespace
} // namespace dv
