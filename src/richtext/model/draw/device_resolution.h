#pragma once

#include "platform/canvas_types.h"

#include <cstdint>

class QPaintDevice;

namespace bv::platform {
class Canvas;
}

namespace dv {

// The pixels per inch of the screen and of the target device (a printer page, an image), by which every
// length of the library is converted between screen pixels and device pixels. Copying copies all six.
struct TDVDeviceResolution
{
    int32_t ScreenPpiX = 96;
    int32_t ScreenPpiY = 96;
    int32_t DevicePpiX = 96;
    int32_t DevicePpiY = 96;
    // The document's left margin on the device: set by the formatting pass before it looks for tab stops.
    int32_t DeviceLeftMargin = 0;
    // Carried along unchanged by the printing code.
    int32_t PrintData = 0;

    bool operator==(const TDVDeviceResolution &) const = default;
};

// Screen lengths to device lengths and back, rounding to nearest (MulDiv).
int32_t ScaleXToDevice(int32_t value, const TDVDeviceResolution &res);
int32_t ScaleYToDevice(int32_t value, const TDVDeviceResolution &res);
int32_t ScaleXToScreen(int32_t value, const TDVDeviceResolution &res);
int32_t ScaleYToScreen(int32_t value, const TDVDeviceResolution &res);
// Left and Right by ScaleXToScreen, Top and Bottom by ScaleYToScreen.
void ScaleRectToScreen(bv::platform::TRect &rect, const TDVDeviceResolution &res);

// When above 0, GetScreenPixelsPerInch answers this instead of asking the screen. Nothing in the library
// changes it; a host or a test sets it.
extern int32_t ScreenPPIOverride;

// The screen's pixels per inch: ScreenPPIOverride when above 0, else the vertical logical resolution of
// the primary screen (96 without one).
int32_t GetScreenPixelsPerInch();

// The logical resolution of the primary screen in X and Y (96 without a screen); ScreenPPIOverride does
// not apply here.
int32_t ScreenLogicalPpiX();
int32_t ScreenLogicalPpiY();

// Device X and Y from the device's logical resolution, screen X and Y from the screen; the two trailing
// integers are left as they are.
void FillDeviceResolution(TDVDeviceResolution &res, const QPaintDevice &device);
// The same for a canvas: the device resolution is the canvas's pixels per inch.
void FillDeviceResolution(TDVDeviceResolution &res, const bv::platform::Canvas &canvas);

// True when (x, y) lies in the box: inclusive on the left and top edges, exclusive on the right and bottom.
bool IsPointInBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height);

} // namespace dv
