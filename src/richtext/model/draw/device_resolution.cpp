/*
 * Converts lengths between screen and device pixels and finds the resolutions that the conversion
 * needs. A FillDeviceResolution overload sets both pairs of a TDVDeviceResolution, after which the
 * Scale functions use only that record and never ask the screen again.
 */
#include "richtext/model/draw/device_resolution.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"

#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>

namespace dv {

int32_t ScreenPPIOverride = 0;

namespace {

constexpr int32_t DefaultScreenPpi = 96;

QScreen *PrimaryScreen()
{
    // QScreen needs a QGuiApplication; with a plain QCoreApplication or no application the result
    // is null and callers fall back to 96.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen() : nullptr;
}

} // namespace

int32_t ScaleXToDevice(int32_t value, const TDVDeviceResolution &res)
{
    // At 300 device and 96 screen pixels per inch, 10 becomes 31.25, rounded to 31, and
    // ScaleXToScreen brings it back to 10.
    return bv::MulDiv(value, res.DevicePpiX, res.ScreenPpiX);
}

int32_t ScaleYToDevice(int32_t value, const TDVDeviceResolution &res)
{
    return bv::MulDiv(value, res.DevicePpiY, res.ScreenPpiY);
}

int32_t ScaleXToScreen(int32_t value, const TDVDeviceResolution &res)
{
    return bv::MulDiv(value, res.ScreenPpiX, res.DevicePpiX);
}

int32_t ScaleYToScreen(int32_t value, const TDVDeviceResolution &res)
{
    return bv::MulDiv(value, res.ScreenPpiY, res.DevicePpiY);
}

// Edges are scaled one by one, so rectangles sharing an edge still meet, but a width may differ
// from the scaled width: at 300 to 96, edges 1 and 5 become 0 and 2, while a length of 4 becomes
// 1.
void ScaleRectToScreen(bv::platform::TRect &rect, const TDVDeviceResolution &res)
{
    rect.Left = ScaleXToScreen(rect.Left, res);
    rect.Top = ScaleYToScreen(rect.Top, res);
    rect.Right = ScaleXToScreen(rect.Right, res);
    rect.Bottom = ScaleYToScreen(rect.Bottom, res);
}

int32_t ScreenLogicalPpiX()
{
    const QScreen *screen = PrimaryScreen();
    return screen ? bv::Round(screen->logicalDotsPerInchX()) : DefaultScreenPpi;
}

int32_t ScreenLogicalPpiY()
{
    const QScreen *screen = PrimaryScreen();
    return screen ? bv::Round(screen->logicalDotsPerInchY()) : DefaultScreenPpi;
}

int32_t GetScreenPixelsPerInch()
{
    return ScreenPPIOverride > 0 ? ScreenPPIOverride : ScreenLogicalPpiY();
}

namespace {

void FillResolution(TDVDeviceResolution &res, int deviceX, int deviceY)
{
    res.DevicePpiX = deviceX;
    res.DevicePpiY = deviceY;
    res.ScreenPpiX = ScreenLogicalPpiX();
    res.ScreenPpiY = ScreenLogicalPpiY();
}

} // namespace

void FillDeviceResolution(TDVDeviceResolution &res, const QPaintDevice &device)
{
    FillResolution(res, device.logicalDpiX(), device.logicalDpiY());
}

void FillDeviceResolution(TDVDeviceResolution &res, const bv::platform::Canvas &canvas)
{
    FillResolution(res, canvas.PixelsPerInchX(), canvas.PixelsPerInchY());
}

// With left 10 and width 5, x from 10 to 14 is inside; a zero or negative width or height contains
// no point.
bool IsPointInBox(int32_t x, int32_t y, int32_t left, int32_t top, int32_t width, int32_t height)
{
    // 64-bit sums, so that a box reaching past the integer range does not wrap around.
    return left <= x && x < int64_t{left} + width && top <= y && y < int64_t{top} + height;
}

} // namespace dv
