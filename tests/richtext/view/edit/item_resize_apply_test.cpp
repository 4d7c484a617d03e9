/*
 * Resizes items through the editor and checks the picture's stored stretch size, its laid-out
 * width, the change notices to the host and the undo list. The size handed to ResizeItem is that
 * of the whole frame, so the picture gets what is left after its spacing. A call that answers
 * false must leave no stretch size, notice or undo group behind.
 */
#include "caret_test_fixture.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/kinds/graphic_item_info.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// "ab" and a 40 x 30 picture with a spacing of 5 in one paragraph.
class ItemResizeApply : public CaretFixture
{
protected:
    void SetUp() override
    {
        Data().AddTextItem("ab", NormalStyle, 0);
        auto bitmap = std::make_unique<dv::TBitmap>();
        bitmap->SetSize(40, 30);
        auto picture = std::make_unique<dv::TDVGraphicItemInfo>(&Data(), std::move(bitmap), 0);
        picture->Spacing = 5;
        picture->ParaNo = -1;
        // The document takes ownership in AddItem, so the plain pointer is fetched before the
        // move.
        Picture = picture.get();
        Data().AddItem(QByteArray(), std::move(picture));
        Show();
        View->Format();
    }
    int PictureDrawWidth() { return Edit().DrawItem(Edit().GetFirstDrawItemOfItem(1)).Width; }

    dv::TDVGraphicItemInfo *Picture = nullptr;
};

TEST_F(ItemResizeApply, PictureTakesTheFrameLessItsSpacingAsOneUndoableChange)
{
    const int groups = Edit().UndoList().Count();
    EXPECT_TRUE(Edit().ResizeItem(1, 100, 60));
    // Spacing comes off both sides: 100 - 2 x 5 = 90 and 60 - 2 x 5 = 50.
    EXPECT_EQ(Picture->StretchedWidth, 90);
    EXPECT_EQ(Picture->StretchedHeight, 50);
    EXPECT_EQ(PictureDrawWidth(), 100);
    EXPECT_EQ(Host.Changes, 1);
    ASSERT_EQ(Edit().UndoList().Count(), groups + 1);
    EXPECT_EQ(Edit().UndoList().Last()->GroupKind, dv::dvugItemModification);

    Undo();
    EXPECT_EQ(Picture->StretchedWidth, 0);
    EXPECT_EQ(Picture->StretchedHeight, 0);
    // With no stretch size the bitmap's own width counts again: 40 + 2 x 5 = 50.
    EXPECT_EQ(PictureDrawWidth(), 50);
}

TEST_F(ItemResizeApply, NothingChangesWhenRefusedOrNotAPicture)
{
    Host.AllowChange = false;
    EXPECT_FALSE(Edit().ResizeItem(1, 100, 60));
    Host.AllowChange = true;
    EXPECT_FALSE(Edit().ResizeItem(0, 100, 60));
    EXPECT_EQ(Picture->StretchedWidth, 0);
    EXPECT_EQ(Host.Changes, 0);
    EXPECT_EQ(Edit().UndoList().Count(), 0);
}

} // namespace
} // namespace dv_test
