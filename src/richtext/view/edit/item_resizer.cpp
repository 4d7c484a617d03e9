/*
 * Places eight handles around a selected item, finds the one under the mouse and turns a drag of
 * it into a new size. BeginResize records the handle and the mouse's offset from it, MoveResize
 * computes the frame, and EndResize turns the frame into the item's size unless CancelResize came
 * first. The frame is relative to the item's top-left while mouse and drawing use client pixels,
 * so scroll offsets are added or taken off on the way. DrawFrame inverts pixels, so the same frame
 * has to be drawn again to erase it before the drag moves on or is cancelled.
 */
#include "richtext/view/edit/item_resizer.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/draw/draw_line_info.h"
#include "richtext/model/items/rect_item_info.h"
#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/edit/inverted_outline.h"

#include <algorithm>
#include <cstdlib>

namespace dv {

namespace {

// The screen cursors of the sizing shapes and of the drag.
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;

// Distance of the handles from the item's edges, and the hit tolerance around a handle.
constexpr int HandleInset = 3;
// Counted both ways from the handle's point, so the sensitive area is 7 x 7 pixels.
constexpr int HandleTolerance = 3;
// Items narrower or lower than this get their handles outside.
constexpr int SmallItemSize = 12;
// Length of the guide lines through the moving sides of the frame.
constexpr int GuideLineLength = 1000;

// Where each handle stands (0 the left or top edge, 1 the middle, 2 the right or bottom edge) and which way
// its shift moves it (towards the inside for a positive shift).
struct THandlePlace
{
    int8_t X, Y, ShiftX, ShiftY;
};
// The order is the handle numbering that GetHandleCursor and IsCornerHandle rely on: corners
// first, clockwise from the top left, then the top, right, bottom and left middles.
constexpr THandlePlace HandlePlaces[8] = {{0, 0, 1, 1}, {2, 0, -1, 1}, {2, 2, -1, -1}, {0, 2, 1, -1},
                                          {1, 0, 0, 1}, {2, 1, -1, 0}, {1, 2, 0, -1},  {0, 1, 1, 0}};

int PlaceOnSide(int where, int size)
{
    return where == 0 ? 0 : (where == 1 ? size / 2 : size);
}

// A picture's spacing around its image; 0 for other items.
int ItemSpacing(const TCustomDVItemInfo &item)
{
    const auto *rect = dynamic_cast<const TDVRectItemInfo *>(&item);
    return rect != nullptr ? rect->GetSpacing() : 0;
}

} // namespace

TDVItemResizer::TDVItemResizer(TDVDrawLineInfo &drawItem, int drawIndex, TCustomDVItemInfo &item)
{
    Attach(drawItem, drawIndex, item);
}

// Both objects are only pointed to, so the resizer must be attached again or replaced when a
// relayout replaces the draw item. The size is copied and does not follow later changes.
void TDVItemResizer::Attach(TDVDrawLineInfo &drawItem, int drawIndex, TCustomDVItemInfo &item)
{
    ResizerDrawItem = &drawItem;
    ResizerDrawIndex = drawIndex;
    ResizerItemWidth = drawItem.Width;
    ResizerItemHeight = drawItem.Height;
    ResizedItemNo = drawItem.ItemNo;
    ResizedItem = &item;
    HandlesOutside = item.GetBoolProperty(dvbpResizeHandlesOutside);
}

void TDVItemResizer::GetHandlePoint(int handle, int &x, int &y) const
{
    x = PlaceOnSide(HandlePlaces[handle].X, ResizerItemWidth);
    y = PlaceOnSide(HandlePlaces[handle].Y, ResizerItemHeight);
}

void TDVItemResizer::GetHandleShift(int handle, int &dx, int &dy) const
{
    // One small dimension is enough to move the handles outside, where they do not cover the item
    // or crowd each other.
    const bool inside = !HandlesOutside && ResizerItemWidth >= SmallItemSize && ResizerItemHeight >= SmallItemSize;
    const int s = inside ? HandleInset : -HandleInset;
    dx = HandlePlaces[handle].ShiftX * s;
    dy = HandlePlaces[handle].ShiftY * s;
}

void TDVItemResizer::ShiftedClientPoint(int handle, int scrollX, int scrollY, int &x, int &y) const
{
    int dx = 0;
    int dy = 0;
    GetHandlePoint(handle, x, y);
    GetHandleShift(handle, dx, dy);
    x += ResizerDrawItem->Left + dx - scrollX;
    y += ResizerDrawItem->Top + dy - scrollY;
}

TCursor TDVItemResizer::GetHandleCursor(int handle)
{
    static constexpr TCursor cursors[8] = {crSizeNWSE, crSizeNESW, crSizeNWSE, crSizeNESW,
                                           crSizeNS,   crSizeWE,   crSizeNS,   crSizeWE};
    return handle >= 0 && handle < 8 ? cursors[handle] : crSizeNWSE;
}

// The caller sets pen and brush first. The inverted rings are 4 and 2 pixels wide and fill the
// frame, so the handle contrasts with what lies under it.
void TDVItemResizer::DrawHandle(bv::platform::Canvas &canvas, int x, int y)
{
    canvas.Rectangle(x - 3, y - 3, x + 3, y + 3);
    InvertOutline(canvas, x - 2, y - 2, x + 2, y + 2, false);
    InvertOutline(canvas, x - 1, y - 1, x + 1, y + 1, false);
}

void TDVItemResizer::PaintHandles(bv::platform::Canvas &canvas, int scrollX, int scrollY) const
{
    canvas.Pen() = {bv::clBlack, 1, bv::platform::TPenStyle::psSolid};
    // With a clear brush the rectangle leaves its inside alone, so the rings invert the document's
    // own pixels.
    canvas.Brush().Style = bv::platform::TBrushStyle::bsClear;
    for (int handle = 0; handle < 8; ++handle) {
        int x = 0;
        int y = 0;
        ShiftedClientPoint(handle, scrollX, scrollY, x, y);
        DrawHandle(canvas, x, y);
    }
}

// The scroll offsets come as Y, X here and in the mouse methods, but as X, Y in the drawing ones;
// both are int, so the compiler will not notice a swap. handle is written only on a hit. Corners
// are tried first and win where areas overlap.
bool TDVItemResizer::HandleAt(int x, int y, int scrollY, int scrollX, int &handle) const
{
    for (int h = 0; h < 8; ++h) {
        int hx = 0;
        int hy = 0;
        ShiftedClientPoint(h, scrollX, scrollY, hx, hy);
        if (std::abs(hx - x) <= HandleTolerance && std::abs(hy - y) <= HandleTolerance) {
            handle = h;
            return true;
        }
    }
    return false;
}

bool TDVItemResizer::BeginResize(int x, int y, int scrollY, int scrollX)
{
    int handle = 0;
    if (!HandleAt(x, y, scrollY, scrollX, handle))
        return false;
    int px = 0;
    int py = 0;
    GetHandlePoint(handle, px, py);
    Resizing = true;
    ActiveHandle = static_cast<uint8_t>(handle);
    // The offset includes the handle's shift, so the frame does not jump on the first move. With
    // the item at 50, width 100 and no scrolling, grabbing the right side at 147 gives 147 - 50 -
    // 100 = -3; moving to 157 then puts the side at 157 + 3 - 50 = 110.
    GrabDX = x + scrollX - ResizerDrawItem->Left - px;
    GrabDY = y + scrollY - ResizerDrawItem->Top - py;
    FrameLeft = 0;
    FrameTop = 0;
    FrameRight = ResizerItemWidth;
    FrameBottom = ResizerItemHeight;
    ResizeCancelled = false;
    return true;
}

// A corner moves two sides and a middle handle one; place 1 stands for no side in that direction.
TDVItemResizer::TMovedSides TDVItemResizer::MovedSides() const
{
    const THandlePlace &place = HandlePlaces[ActiveHandle];
    return {place.X == 0, place.Y == 0, place.X == 2, place.Y == 2};
}

void TDVItemResizer::MoveResize(int shift, int x, int y, int scrollY, int scrollX)
{
    if (!Resizing)
        return;
    // Each move starts again from the draw item's size, so the frame depends on the current mouse
    // point and keys, not on earlier moves.
    FrameLeft = 0;
    FrameTop = 0;
    FrameRight = ResizerDrawItem->Width;
    FrameBottom = ResizerDrawItem->Height;
    const int fx = x + scrollX - GrabDX - ResizerDrawItem->Left;
    const int fy = y + scrollY - GrabDY - ResizerDrawItem->Top;
    const TMovedSides moved = MovedSides();
    if (moved.Left)
        FrameLeft = fx;
    if (moved.Right)
        FrameRight = fx;
    if (moved.Top)
        FrameTop = fy;
    if (moved.Bottom)
        FrameBottom = fy;
    // While DVResizeProportionalCorners is true, Shift makes a difference only for the middle
    // handles.
    const bool proportional = (shift & ssShift) != 0 || (DVResizeProportionalCorners && IsCornerHandle(ActiveHandle));
    ConstrainFrame(moved, (shift & ssCtrl) != 0, proportional);
}

void TDVItemResizer::ConstrainFrame(const TMovedSides &moved, bool symmetric, bool proportional)
{
    // At least 2 pixels each way: the moved side stops short of the other.
    if (FrameLeft >= FrameRight - 1) {
        // A left side dragged to 120 with the right side at 100 stops at 98.
        if (moved.Left)
            FrameLeft = FrameRight - 2;
        else if (moved.Right)
            FrameRight = FrameLeft + 2;
    }
    if (FrameTop >= FrameBottom - 1) {
        if (moved.Top)
            FrameTop = FrameBottom - 2;
        else if (moved.Bottom)
            FrameBottom = FrameTop + 2;
    }
    const int w = ResizerDrawItem->Width;
    const int h = ResizerDrawItem->Height;
    // The opposite side mirrors the grabbed one around the centre: at width 100, a right side at
    // 110 puts the left side at -10.
    if (symmetric) {
        if (moved.Left)
            FrameRight = w - FrameLeft;
        if (moved.Top)
            FrameBottom = h - FrameTop;
        if (moved.Right)
            FrameLeft = w - FrameRight;
        if (moved.Bottom)
            FrameTop = h - FrameBottom;
    }
    if (!proportional)
        return;
    const int spacing = ItemSpacing(*ResizedItem);
    const int c = w - 2 * spacing;
    const int d = h - 2 * spacing;
    // Without any content size there is no proportion to keep, and the divisions below need
    // nonzero values.
    if (c < 1 || d < 1)
        return;
    const double rx = static_cast<double>(FrameRight - FrameLeft) / c;
    const double ry = static_cast<double>(FrameBottom - FrameTop) / d;
    // The side that changed less in proportion follows the other; the grabbed sides stay under the mouse.
    auto follow = [symmetric](int target, int &low, int &high, bool lowMoved) {
        // The larger ratio wins and the other dimension grows to match. An item of 100 x 50
        // without spacing, dragged to 120 x 55, has ratios 1.2 and 1.1, so the height is to be 60
        // and t is 5.
        const int t = target - (high - low);
        if (symmetric) {
            low -= t / 2;
            high += t / 2;
        } else if (lowMoved) {
            low -= t;
        } else {
            high += t;
        }
    };
    if (rx > ry)
        follow(bv::Round(rx * d), FrameTop, FrameBottom, moved.Top);
    else
        follow(bv::Round(c * ry), FrameLeft, FrameRight, moved.Left);
}

// Erasing needs the same frame, scroll offsets and active handle as the drawing did.
void TDVItemResizer::DrawFrame(bv::platform::Canvas &canvas, int scrollX, int scrollY) const
{
    const int left = ResizerDrawItem->Left + FrameLeft - scrollX;
    const int top = ResizerDrawItem->Top + FrameTop - scrollY;
    const int right = ResizerDrawItem->Left + FrameRight - scrollX;
    const int bottom = ResizerDrawItem->Top + FrameBottom - scrollY;
    InvertOutline(canvas, left, top, right, bottom, true);
    const TMovedSides moved = MovedSides();
    if (moved.Left || moved.Right) {
        const int x = moved.Left ? left : right;
        // Guide lines run from the client area's edge, not from the item, so they ignore the
        // item's position along their length.
        InvertLine(canvas, x, 0, x, GuideLineLength, true);
    }
    if (moved.Top || moved.Bottom) {
        const int y = moved.Top ? top : bottom;
        InvertLine(canvas, 0, y, GuideLineLength, y, true);
    }
}

// Call it only to finish a drag begun by BeginResize, as it does not check Resizing itself. A
// cancelled drag leaves the size untouched, and the cancel mark is cleared for the next one.
bool TDVItemResizer::EndResize()
{
    const bool apply = !ResizeCancelled;
    if (apply) {
        ResizerItemWidth = FrameRight - FrameLeft;
        ResizerItemHeight = FrameBottom - FrameTop;
    }
    Resizing = false;
    ResizeCancelled = false;
    return apply;
}

void TDVItemResizer::CancelResize()
{
    // Later MoveResize calls do nothing once this is false.
    Resizing = false;
    ResizeCancelled = true;
}

void ResizedContentSize(const TCustomDVItemInfo &item, int frameWidth, int frameHeight, int &width, int &height)
{
    const int spacing = ItemSpacing(item);
    // A frame of 110 with spacing 5 leaves 100; a frame of 8 would leave -2 and becomes 1.
    width = std::max(frameWidth - 2 * spacing, 1);
    height = std::max(frameHeight - 2 * spacing, 1);
}

} // namespace dv
