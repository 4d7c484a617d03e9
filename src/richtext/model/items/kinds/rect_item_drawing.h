#pragma once

#include "base/color.h"
#include "platform/canvas_types.h"

#include <memory>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TCustomDVData;
class TCustomDVItemInfo;
class TDVNonTextItemInfo;
class TDVDrawLineInfo;
class TDVRectItemInfo;
class TDVStyle;
struct TDVDeviceResolution;

// Draw-state bits that item painting receives.
constexpr int dvisSelected = 1;
constexpr int dvisCurrent = 2;
constexpr int dvisHot = 4;
constexpr int dvisFocused = 0x40;

// The frames of a rectangular item around its image of width x height with spacing s at (x, y): the
// current-item frame (style's CurrentItemColor) one pixel outside the item, and the selection frame (SelColor
// with the focus, else InactiveSelColor) on the item's edge. Colours of clNone draw no frame.
void DrawItemFrames(bv::platform::Canvas &canvas, int state, const TDVStyle *style, int x, int y, int width, int height,
                    int s);

// A rectangle outline: solid 1-pixel pen of color, clear brush.
void DrawItemFrameRect(bv::platform::Canvas &canvas, bv::TColor color, int left, int top, int right, int bottom);

// The top of a picture or control image on the bitmap of one page part: minus the part's image top when
// the draw item is cut over pages and part is 0 or above, else 0.
int ImagePartTop(const TDVDrawLineInfo *drawItem, int part);

// The layout for paper shrank the draw item of a picture or control below the item's full size on the device
// (the size it lays out otherwise), to fit it into the lines of its paragraph.
bool ShrunkOnPaper(const TDVNonTextItemInfo &item, const TDVDrawLineInfo &drawItem, const TDVDeviceResolution &res);

// The box (device pixels) a shrunk picture or control prints its image into, its image's top-left corner at
// (x, y): the draw item less the spacing on every side.
bv::platform::TRect PrintedImageBox(const TCustomDVItemInfo &item, const TDVDrawLineInfo &drawItem, int x, int y,
                                    const TDVDeviceResolution &res);

// The printing draw item of a picture or control: a plain one when the item prints directly or has no
// minimum height on page, else one that may be cut over pages, sized to the device.
std::unique_ptr<TDVDrawLineInfo> CreateImagePrintingDrawItem(TDVRectItemInfo &item, TCustomDVData *document,
                                                             const TDVDeviceResolution &res);

} // namespace dv
