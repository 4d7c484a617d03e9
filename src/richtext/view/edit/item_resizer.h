#pragma once

#include "richtext/model/styles/font_info_types.h"

#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVItemInfo;
class TDVDrawLineInfo;

// Dragging a corner handle keeps the item's proportions without Shift.
constexpr bool DVResizeProportionalCorners = true;

// The eight handles around a selected picture or embedded control that resize it with the mouse. Handles
// 0..3 are the corners (top-left, top-right, bottom-right, bottom-left), 4..7 the middles of the top, right,
// bottom and left sides. A drag of a handle moves the sides it stands on; the dragged frame is drawn as
// inverted dots by the owner's feedback drawing and gives the new size when the drag ends. Coordinates are
// client pixels with the scroll offsets passed alongside; the frame is relative to the item's top-left.
class TDVItemResizer
{
public:
    TDVItemResizer(TDVDrawLineInfo &drawItem, int drawIndex, TCustomDVItemInfo &item);

    // The draw item's size; the frame's size once a drag has ended.
    int32_t ResizerItemWidth = 0;
    int32_t ResizerItemHeight = 0;
    // The draw item of the item: its left and top place the handles.
    TDVDrawLineInfo *ResizerDrawItem = nullptr;
    int32_t ResizerDrawIndex = -1;
    int32_t ResizedItemNo = -1;
    // A handle is being dragged.
    bool Resizing = false;
    // The drag was cancelled: its end changes nothing.
    bool ResizeCancelled = false;
    // The mouse's distance from the grabbed handle's point when the drag began.
    int32_t GrabDX = 0;
    int32_t GrabDY = 0;
    int32_t FrameLeft = 0;
    int32_t FrameTop = 0;
    int32_t FrameRight = 0;
    int32_t FrameBottom = 0;
    uint8_t ActiveHandle = 0;
    TCustomDVItemInfo *ResizedItem = nullptr;
    // The handles stand outside the item (embedded controls, animated pictures).
    bool HandlesOutside = false;

    // Takes another draw item and item, as the constructor does.
    void Attach(TDVDrawLineInfo &drawItem, int drawIndex, TCustomDVItemInfo &item);

    void PaintHandles(bv::platform::Canvas &canvas, int scrollX, int scrollY) const;
    // The first handle within 3 pixels of the client point in both directions.
    bool HandleAt(int x, int y, int scrollY, int scrollX, int &handle) const;
    static TCursor GetHandleCursor(int handle);
    // Starts dragging the handle under the client point; false when there is none.
    bool BeginResize(int x, int y, int scrollY, int scrollX);
    // Moves the grabbed handle's sides to the client point. shift is a set of the ss* bits of the mouse
    // operations: Ctrl resizes around the centre, Shift keeps the proportions.
    void MoveResize(int shift, int x, int y, int scrollY, int scrollX);
    // Draws the frame and the guide lines through its moving sides; drawing them again erases them.
    void DrawFrame(bv::platform::Canvas &canvas, int scrollX, int scrollY) const;
    // Ends the drag; true when it was not cancelled and the item is to take ResizerItemWidth x
    // ResizerItemHeight.
    bool EndResize();
    // Cancels the drag (its frame must already be erased): the following end changes nothing.
    void CancelResize();

    // The handle's point relative to the item's top-left, and the shift that moves it inside the item (or
    // outside a small item or when HandlesOutside) for drawing and hit testing.
    void GetHandlePoint(int handle, int &x, int &y) const;
    void GetHandleShift(int handle, int &dx, int &dy) const;
    static bool IsCornerHandle(int handle) { return handle >= 0 && handle <= 3; }
    // A handle centred at the client point: a black 6 x 6 frame with two inverted rings inside.
    static void DrawHandle(bv::platform::Canvas &canvas, int x, int y);

private:
    // Which sides the active handle moves.
    struct TMovedSides
    {
        bool Left = false;
        bool Top = false;
        bool Right = false;
        bool Bottom = false;
    };
    TMovedSides MovedSides() const;
    // Keeps the frame at least 2 pixels wide and high, mirrors it around the centre with symmetric and keeps
    // the item's proportions with proportional.
    void ConstrainFrame(const TMovedSides &moved, bool symmetric, bool proportional);
    // The client point of a handle with its shift.
    void ShiftedClientPoint(int handle, int scrollX, int scrollY, int &x, int &y) const;
};

// The size an item takes from a resize frame: a picture's spacing on both sides comes off, at least 1 pixel
// stays.
void ResizedContentSize(const TCustomDVItemInfo &item, int frameWidth, int frameHeight, int &width, int &height);

} // namespace dv
