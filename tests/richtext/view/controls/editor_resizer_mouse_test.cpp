/*
 * Drives the picture's resizer with mouse calls on the editor: a click selects the picture, a
 * press on a handle and a move stretch the frame, and the release applies the frame's size to the
 * item. The tests cover the finished drag and its undo, a cancelled drag, and the settings that
 * decide whether handles appear.
 */
#include "editor_fixture.h"

#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/edit/item_resizer.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// The picture editor after a click on the picture, so that its resizer shows.
class EditorResizerMouse : public PictureEditorFixture
{
protected:
    void SetUp() override
    {
        PictureEditorFixture::SetUp();
        const dv::TDVDrawLineInfo &d = PictureDrawItem();
        // Draw items lie in document coordinates, so the scroll offsets are taken off to get the
        // client point the mouse calls expect.
        Click(d.Left + d.Width / 2 - Edit().GetHOffs(), d.Top + d.Height / 2 - Edit().GetVOffs());
    }
    void Click(int x, int y)
    {
        Editor->MouseDown(dv::mbLeft, dv::ssLeft, x, y);
        Editor->MouseUp(dv::mbLeft, 0, x, y);
    }
    // The client point of the bottom-right handle.
    QPoint CornerHandle()
    {
        int x = 0, y = 0, dx = 0, dy = 0;
        Edit().Resizer->GetHandlePoint(2, x, y);
        Edit().Resizer->GetHandleShift(2, dx, dy);
        const dv::TDVDrawLineInfo &d = PictureDrawItem();
        return {d.Left + x + dx - Edit().GetHOffs(), d.Top + y + dy - Edit().GetVOffs()};
    }
    // Leaves the button down, so that the caller can look at the running drag and then release or
    // cancel it.
    void Drag(QPoint from, QPoint to)
    {
        Editor->MouseDown(dv::mbLeft, dv::ssLeft, from.x(), from.y());
        Editor->MouseMove(dv::ssLeft, to.x(), to.y());
    }
};

TEST_F(EditorResizerMouse, ClickSelectsThePictureAndAHandleDragResizesIt)
{
    ASSERT_TRUE(Edit().Resizer);
    EXPECT_EQ(Edit().GetSingleSelectedItem(), 1);
    const QPoint handle = CornerHandle();
    int found = -1;
    ASSERT_TRUE(Edit().ResizerHandleAt(handle.x(), handle.y(), found));
    EXPECT_EQ(found, 2);

    Drag(handle, handle + QPoint(20, 15));
    ASSERT_TRUE(Edit().Resizer->Resizing);
    const int frameWidth = Edit().Resizer->FrameRight - Edit().Resizer->FrameLeft;
    const int frameHeight = Edit().Resizer->FrameBottom - Edit().Resizer->FrameTop;
    // The item was 50 wide and the drag goes 20 to the right; the loose bound only shows that the
    // frame grew, and the exact size is read from the frame.
    EXPECT_GT(frameWidth, 60);
    Editor->MouseUp(dv::mbLeft, 0, handle.x() + 20, handle.y() + 15);
    // The item takes the frame's size, the picture inside its spacing.
    EXPECT_EQ(PictureDrawItem().Width, frameWidth);
    EXPECT_EQ(PictureDrawItem().Height, frameHeight);
    // The spacing of 5 on both sides takes 10 off: a frame 70 wide would hold a picture 60 wide.
    EXPECT_EQ(Picture->StretchedWidth, frameWidth - 10);
    EXPECT_EQ(Picture->StretchedHeight, frameHeight - 10);
    EXPECT_TRUE(Editor->Modified);

    Editor->Undo();
    // Zero means not stretched: the picture is 40 wide again and the item 40 + 2 * 5 = 50.
    EXPECT_EQ(Picture->StretchedWidth, 0);
    EXPECT_EQ(PictureDrawItem().Width, 50);
}

TEST_F(EditorResizerMouse, CancelledDragChangesNothing)
{
    ASSERT_TRUE(Edit().Resizer);
    const QPoint handle = CornerHandle();
    Drag(handle, handle + QPoint(20, 15));
    EXPECT_TRUE(Edit().CancelResize());
    // The first call ended the drag, so a second one finds nothing to cancel.
    EXPECT_FALSE(Edit().CancelResize());
    Editor->MouseUp(dv::mbLeft, 0, handle.x() + 20, handle.y() + 15);
    EXPECT_EQ(Picture->StretchedWidth, 0);
    EXPECT_EQ(PictureDrawItem().Width, 50);
    EXPECT_FALSE(Editor->Modified);
    EXPECT_EQ(Editor->UndoAction(), 0);
}

TEST_F(EditorResizerMouse, NoHandlesWhereResizingIsOff)
{
    struct Case
    {
        const char *Name;
        bool ReadOnly;
        dv::TDVEditorOptions Options;
    };
    const Case cases[] = {
        {"read-only", true, dv::DVDefaultEditorOptions},
        {"option", false, dv::DVDefaultEditorOptions | dv::dvoNoImageResize},
    };
    for (const Case &c : cases) {
        Editor->SetReadOnly(c.ReadOnly);
        Editor->SetEditorOptions(c.Options);
        Edit().UpdateResizer();
        EXPECT_FALSE(Edit().Resizer) << c.Name;
    }
    // The outermost document's flag lets a read-only editor resize.
    Editor->SetReadOnly(true);
    // The last case left dvoNoImageResize set, which would keep the handles away whatever the flag
    // says.
    Editor->SetEditorOptions(dv::DVDefaultEditorOptions);
    Editor->DocumentFlags |= dv::dvflReadOnlyEditorDrops;
    Edit().UpdateResizer();
    EXPECT_TRUE(Edit().Resizer);
}

} // namespace
} // namespace dv_test
