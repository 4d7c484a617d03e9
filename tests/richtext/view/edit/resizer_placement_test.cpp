#include "../format/formatted_test_document.h"
#include "caret_test_fixture.h"
#include "richtext/view/edit/item_resizer.h"
#include "richtext/view/edit/style_apply_state.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A picture that can be resized with the mouse.
class ResizablePicture : public dv::testing::SizedItem
{
public:
    using SizedItem::SizedItem;
    bool GetBoolProperty(int code) const override
    {
        return code == dv::dvbpResizable || SizedItem::GetBoolProperty(code);
    }
};

// "ab", a resizable 40 x 30 picture and "cd" in one paragraph.
class ResizerPlacement : public CaretFixture
{
protected:
    void SetUp() override
    {
        Data().AddTextItem("ab", NormalStyle, 0);
        auto picture = std::make_unique<ResizablePicture>(&Data(), dv::dvsPicture);
        picture->Width = 40;
        picture->Height = 30;
        picture->ParaNo = -1;
        Data().AddItem(QByteArray(), std::move(picture));
        Data().AddTextItem("cd", NormalStyle, -1);
        Show();
        View->Format();
    }
    void Select(int startItemNo, int startOffs, int endItemNo, int endOffs)
    {
        Edit().SetSelectionBounds(startItemNo, endItemNo, startOffs, endOffs);
        Edit().UpdateResizer();
    }
};

TEST_F(ResizerPlacement, APictureSelectedWholeGetsTheResizer)
{
    Select(1, 0, 1, 1);
    ASSERT_TRUE(Edit().Resizer);
    EXPECT_EQ(Edit().Resizer->ResizedItemNo, 1);
    EXPECT_EQ(Edit().Resizer->ResizerItemWidth, Edit().DrawItem(Edit().Resizer->ResizerDrawIndex).Width);

    // A resized item shows no caret.
    Host.Calls.clear();
    Edit().UpdateCaret(false, false, false);
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"Hide"}));
}

TEST_F(ResizerPlacement, NoResizerWithoutAWholePictureOrWhenNotAllowed)
{
    Select(0, 1, 1, 1); // text and the picture
    EXPECT_FALSE(Edit().Resizer);
    Select(1, 0, 1, 0); // before the picture only
    EXPECT_FALSE(Edit().Resizer);
    Host.ResizingAllowed = false;
    Select(1, 0, 1, 1);
    EXPECT_FALSE(Edit().Resizer);
    Host.ResizingAllowed = true;
    Style.ParaStyles()[0]->Options.Include(dv::dvpaoReadOnly);
    Select(1, 0, 1, 1);
    EXPECT_FALSE(Edit().Resizer);
}

TEST_F(ResizerPlacement, SelectionEndsAtTheNeighboursEdgesCountAsThePictureAlone)
{
    Select(0, 3, 2, 1); // from after "ab" to before "cd"
    ASSERT_TRUE(Edit().Resizer);
    EXPECT_EQ(Edit().Resizer->ResizedItemNo, 1);
    Select(1, 0, 2, 2); // the picture and "c"
    EXPECT_FALSE(Edit().Resizer);
}

TEST_F(ResizerPlacement, RestylingInProgressKeepsTheResizerAsItIs)
{
    Select(1, 0, 1, 1);
    ASSERT_TRUE(Edit().Resizer);
    Edit().State |= dv::dvstStyleReformatting;
    Select(0, 1, 0, 2);
    EXPECT_TRUE(Edit().Resizer);
    Edit().State &= ~dv::dvstStyleReformatting;
    Edit().UpdateResizer();
    EXPECT_FALSE(Edit().Resizer);
}

TEST_F(ResizerPlacement, ANewLayoutGivesTheResizerItsNewDrawItem)
{
    Select(1, 0, 1, 1);
    ASSERT_TRUE(Edit().Resizer);
    const int dNo = Edit().Resizer->ResizerDrawIndex;
    // Laying the paragraph out again after an edit makes new draw items; the one the resizer holds is gone.
    Edit().Resizer->ResizerDrawItem = nullptr;
    Edit().CheckResizer();
    ASSERT_TRUE(Edit().Resizer);
    EXPECT_EQ(Edit().Resizer->ResizerDrawItem, &Edit().DrawItem(dNo));
    // An index beyond the draw items (the layout lost lines) is made again too.
    Edit().Resizer->ResizerDrawIndex = Edit().DrawItemCount();
    Edit().CheckResizer();
    EXPECT_EQ(Edit().Resizer->ResizerDrawIndex, dNo);
}

} // namespace
} // namespace dv_test
