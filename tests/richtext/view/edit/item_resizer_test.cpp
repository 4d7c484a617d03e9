/*
 * Drives an item resizer with made-up mouse positions and compares the frame it works out, then
 * paints its handles and frame onto an image and reads pixels back. A drag runs as BeginResize on
 * a handle, MoveResize for the new mouse position and EndResize, which takes over the frame unless
 * CancelResize came first. Mouse positions are client coordinates, while the frame is relative to
 * the item's top-left corner.
 */
#include "platform/canvas.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/edit/item_resizer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <array>

namespace dv {
namespace {

using Frame = std::array<int, 4>;

// A 100 x 60 picture with spacing 0 at document (20, 30), the view scrolled 10 pixels down.
class ItemResizer : public ::testing::Test
{
protected:
    ItemResizer() : drawItem(20, 30, 100, 60, 4, true), item(nullptr) { item.Spacing = 0; }

    static constexpr int ScrollX = 0;
    static constexpr int ScrollY = 10;

    // The client point where a handle is drawn.
    std::pair<int, int> HandleCentre(const TDVItemResizer &resizer, int handle) const
    {
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        resizer.GetHandlePoint(handle, x, y);
        resizer.GetHandleShift(handle, dx, dy);
        // The position is read from the fixture's drawItem and not from the resizer, so the
        // resizer passed in must be built on that same draw item.
        return {drawItem.Left + x + dx - ScrollX, drawItem.Top + y + dy - ScrollY};
    }
    // Grabs handle and moves the mouse by (dx, dy) with the shift set.
    Frame Drag(TDVItemResizer &resizer, int handle, int dx, int dy, int shift)
    {
        const auto [x, y] = HandleCentre(resizer, handle);
        EXPECT_TRUE(resizer.BeginResize(x, y, ScrollY, ScrollX));
        EXPECT_EQ(resizer.ActiveHandle, handle);
        // The press lands 3 pixels inside a large item's edge, yet a right side dragged by 20 ends
        // at 120 and not at 117: movement counts from the press.
        resizer.MoveResize(shift, x + dx, y + dy, ScrollY, ScrollX);
        return {resizer.FrameLeft, resizer.FrameTop, resizer.FrameRight, resizer.FrameBottom};
    }

    TDVDrawLineInfo drawItem;
    TDVRectItemInfo item;
};

TEST_F(ItemResizer, HandlesStandInsideALargeItemAndOutsideASmallOne)
{
    struct Case
    {
        int Width, Height;
        bool Outside;
        int Shift;
    };
    // One short side is enough to push the handles out: width 10 does it at height 60, and height
    // 11 at width 100. The last case forces it on a large item through HandlesOutside.
    const Case cases[] = {{100, 60, false, 3}, {10, 60, false, -3}, {100, 11, false, -3}, {100, 60, true, -3}};
    for (const Case &c : cases) {
        drawItem.SetSize(c.Width, c.Height);
        TDVItemResizer resizer(drawItem, 0, item);
        resizer.HandlesOutside = c.Outside;
        int dx = 0;
        int dy = 0;
        resizer.GetHandleShift(2, dx, dy);
        EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(-c.Shift, -c.Shift)) << c.Width << "x" << c.Height;
        resizer.GetHandleShift(7, dx, dy);
        EXPECT_EQ(std::make_pair(dx, dy), std::make_pair(c.Shift, 0)) << c.Width << "x" << c.Height;
    }
}

TEST_F(ItemResizer, HandleAtFindsHandlesWithinThreePixels)
{
    TDVItemResizer resizer(drawItem, 0, item);
    for (int handle = 0; handle < 8; ++handle) {
        const auto [x, y] = HandleCentre(resizer, handle);
        int found = -1;
        // Being 3 pixels off on both axes at once still hits, so the grab area is a square and not
        // a circle; 4 on one axis misses.
        EXPECT_TRUE(resizer.HandleAt(x + 3, y - 3, ScrollY, ScrollX, found));
        EXPECT_EQ(found, handle);
        EXPECT_FALSE(resizer.HandleAt(x + 4, y, ScrollY, ScrollX, found)) << handle;
    }
    // The bottom-right handle of a 100 x 60 item stands 3 pixels inside its corner.
    EXPECT_EQ(HandleCentre(resizer, 2), std::make_pair(20 + 97, 30 + 57 - ScrollY));
    EXPECT_EQ(TDVItemResizer::GetHandleCursor(5), TDVItemResizer::GetHandleCursor(7));
    EXPECT_NE(TDVItemResizer::GetHandleCursor(0), TDVItemResizer::GetHandleCursor(1));
}

TEST_F(ItemResizer, DraggingMovesTheGrabbedSidesWithinTheConstraints)
{
    struct Case
    {
        const char *What;
        int Handle, Dx, Dy, Shift;
        Frame Expected;
    };
    // A side pulled past its opposite stops 2 pixels short of it: 100 - 150 ends at 2, and a top
    // dragged to 100 ends at 58. With proportions kept the larger ratio wins: the top-left corner
    // asks for 110 x 90, 1.1 against 1.5, so the width becomes 150 and the left side -50. With
    // Ctrl the opposite side moves too: 100 + 2 x 20 = 140 wide, hence 84 high, from -12 to 72.
    const Case cases[] = {
        {"right side", 5, 20, 7, 0, {0, 0, 120, 60}},
        {"right side past the left edge", 5, -150, 0, 0, {0, 0, 2, 60}},
        {"top side past the bottom edge", 4, 0, 100, 0, {0, 58, 100, 60}},
        {"right side with Shift keeps proportions", 5, 20, 0, ssShift, {0, 0, 120, 72}},
        {"corner keeps proportions by default", 2, 50, 0, 0, {0, 0, 150, 90}},
        {"top-left corner: the width follows", 0, -10, -30, 0, {-50, -30, 100, 60}},
        {"Ctrl resizes around the centre", 5, 10, 0, ssCtrl, {-10, 0, 110, 60}},
        {"Ctrl on a corner, proportions kept", 2, 20, 0, ssCtrl, {-20, -12, 120, 72}},
    };
    for (const Case &c : cases) {
        TDVItemResizer resizer(drawItem, 0, item);
        EXPECT_EQ(Drag(resizer, c.Handle, c.Dx, c.Dy, c.Shift), c.Expected) << c.What;
    }
}

TEST_F(ItemResizer, ProportionsLeaveThePicturesSpacingOut)
{
    item.Spacing = 10; // content 80 x 40
    TDVItemResizer resizer(drawItem, 0, item);
    // 140 / 80 = 1.75 against 60 / 40 = 1.5: the height follows as 1.75 x 40 = 70 (not 1.4 x 60 = 84).
    EXPECT_EQ(Drag(resizer, 2, 40, 0, 0), (Frame{0, 0, 140, 70}));
}

TEST_F(ItemResizer, EndTakesTheFrameUnlessCancelled)
{
    TDVItemResizer resizer(drawItem, 3, item);
    EXPECT_EQ(resizer.ResizedItemNo, 4);
    Drag(resizer, 5, 30, 0, 0);
    EXPECT_TRUE(resizer.EndResize());
    EXPECT_FALSE(resizer.Resizing);
    EXPECT_EQ(std::make_pair(resizer.ResizerItemWidth, resizer.ResizerItemHeight), std::make_pair(130, 60));

    TDVItemResizer cancelled(drawItem, 3, item);
    Drag(cancelled, 6, 0, 25, 0);
    cancelled.CancelResize();
    EXPECT_FALSE(cancelled.Resizing);
    // After a cancel the answer is false and the size from before the drag stays, so there is
    // nothing to apply.
    EXPECT_FALSE(cancelled.EndResize());
    EXPECT_EQ(std::make_pair(cancelled.ResizerItemWidth, cancelled.ResizerItemHeight), std::make_pair(100, 60));
    EXPECT_FALSE(cancelled.ResizeCancelled);
}

TEST_F(ItemResizer, NoDragStartsAwayFromTheHandles)
{
    TDVItemResizer resizer(drawItem, 0, item);
    // Client (60, 40) is (40, 20) inside the item once scroll and position are worked in, well
    // away from the edges where the handles stand.
    EXPECT_FALSE(resizer.BeginResize(60, 40, ScrollY, ScrollX));
    EXPECT_FALSE(resizer.Resizing);
    resizer.MoveResize(0, 200, 200, ScrollY, ScrollX);
    EXPECT_EQ(resizer.FrameRight, 0);
}

TEST(ResizedContentSize, PictureSpacingComesOffAndOnePixelStays)
{
    TDVRectItemInfo picture(nullptr);
    picture.Spacing = 5;
    struct Case
    {
        int FrameWidth, FrameHeight, Width, Height;
    };
    // In the second case 4 - 2 x 5 would be -6, so the width is held at 1, while 12 - 10 leaves 2.
    const Case cases[] = {{100, 60, 90, 50}, {4, 12, 1, 2}};
    for (const Case &c : cases) {
        int width = 0;
        int height = 0;
        ResizedContentSize(picture, c.FrameWidth, c.FrameHeight, width, height);
        EXPECT_EQ(std::make_pair(width, height), std::make_pair(c.Width, c.Height)) << c.FrameWidth;
    }
}

class ResizerPainting : public ItemResizer
{
protected:
    ResizerPainting() : image(200, 120, QImage::Format_RGB32), painter(&image), canvas(&painter)
    {
        image.fill(Qt::white);
    }
    bool IsBlack(int x, int y) const { return image.pixel(x, y) == qRgb(0, 0, 0); }

    // The order of these three matters: each is built on the one before, and the painter has to be
    // destroyed before the image it paints on.
    QImage image;
    QPainter painter;
    bv::platform::Canvas canvas;
};

TEST_F(ResizerPainting, HandlesAreSixPixelSquares)
{
    TDVItemResizer resizer(drawItem, 0, item);
    resizer.PaintHandles(canvas, ScrollX, ScrollY);
    painter.end();
    for (int handle = 0; handle < 8; ++handle) {
        const auto [x, y] = HandleCentre(resizer, handle);
        // The square runs from 3 pixels before the centre to 2 after it, 6 in all, so x + 3 and y
        // - 4 are the first pixels outside.
        EXPECT_TRUE(IsBlack(x - 3, y - 3) && IsBlack(x + 2, y + 2) && IsBlack(x, y) && IsBlack(x - 1, y)) << handle;
        EXPECT_FALSE(IsBlack(x + 3, y) || IsBlack(x, y - 4)) << handle;
    }
}

TEST_F(ResizerPainting, FrameDrawnTwiceLeavesNoTrace)
{
    TDVItemResizer resizer(drawItem, 0, item);
    Drag(resizer, 2, 20, 0, 0);
    const QImage before = image.copy();
    resizer.DrawFrame(canvas, ScrollX, ScrollY);
    EXPECT_NE(image, before);
    // The frame's top-left corner and a guide line through the moved right side (x = 20 + 120).
    EXPECT_TRUE(IsBlack(20, 30 - ScrollY));
    EXPECT_TRUE(IsBlack(140, 0));
    EXPECT_FALSE(IsBlack(140, 1));
    // Drawing the same frame again takes it off, so the second call needs the same frame and
    // scroll values as the first.
    resizer.DrawFrame(canvas, ScrollX, ScrollY);
    EXPECT_EQ(image, before);
}

} // namespace
} // namespace dv
