/*
 * Checks the conversion between screen and device pixels, the filling of a resolution record from
 * a paint device, the screen resolution override and the hit test for a box. The horizontal and
 * vertical resolutions differ in most cases, so mixing up the axes changes the result. The
 * override is a global value, which its test puts back.
 */
#include "richtext/model/draw/device_resolution.h"

#include "platform/canvas.h"

#include <QImage>

#include <gtest/gtest.h>

namespace dv {
namespace {

// Gives a factor of 600 / 96 = 6.25 across and 300 / 120 = 2.5 down. The remaining members keep
// their defaults.
TDVDeviceResolution Printer600()
{
    TDVDeviceResolution res;
    res.ScreenPpiX = 96;
    res.ScreenPpiY = 120;
    res.DevicePpiX = 600;
    res.DevicePpiY = 300;
    return res;
}

TEST(DeviceScaling, ConvertsEachAxisByItsOwnResolutionAndRoundsToNearest)
{
    const TDVDeviceResolution res = Printer600();
    EXPECT_EQ(ScaleXToDevice(96, res), 600);
    EXPECT_EQ(ScaleXToDevice(1, res), 6); // 6.25
    EXPECT_EQ(ScaleXToDevice(-1, res), -6);
    EXPECT_EQ(ScaleYToDevice(2, res), 5); // 2.5 rounds away from zero
    EXPECT_EQ(ScaleYToDevice(-2, res), -5);
    EXPECT_EQ(ScaleXToScreen(600, res), 96);
    EXPECT_EQ(ScaleXToScreen(3, res), 0); // 0.48
    EXPECT_EQ(ScaleXToScreen(4, res), 1); // 0.64
    EXPECT_EQ(ScaleYToScreen(300, res), 120);
    // 5 x 120 / 300 is exactly 2, with no rounding involved.
    EXPECT_EQ(ScaleYToScreen(5, res), 2);
}

TEST(DeviceScaling, RectToScreenScalesHorizontalAndVerticalSidesApart)
{
    bv::platform::TRect rect{600, 300, 1200, 900};
    ScaleRectToScreen(rect, Printer600());
    // Left and right are multiplied by 96 / 600, top and bottom by 120 / 300, so 1200 becomes 192
    // and 900 becomes 360.
    EXPECT_EQ(rect, (bv::platform::TRect{96, 120, 192, 360}));
}

TEST(DeviceScaling, CopiesCarryAllSixIntegers)
{
    TDVDeviceResolution res = Printer600();
    res.DeviceLeftMargin = 77;
    res.PrintData = -5;
    const TDVDeviceResolution copy = res;
    EXPECT_EQ(copy, res);
    EXPECT_EQ(copy.DeviceLeftMargin, 77);
    EXPECT_EQ(copy.PrintData, -5);
}

TEST(DeviceScaling, FillTakesTheDeviceFromItsLogicalResolutionAndKeepsTheTrailingIntegers)
{
    QImage page(10, 10, QImage::Format_RGB32);
    // 23622 dots per metre is 599.9988 per inch, so the value has to be rounded: cutting it off
    // would give 599.
    page.setDotsPerMeterX(23622); // 600 ppi
    page.setDotsPerMeterY(11811); // 300 ppi
    TDVDeviceResolution res;
    res.DeviceLeftMargin = 12;
    res.PrintData = 3;
    FillDeviceResolution(res, page);
    EXPECT_EQ(res.DevicePpiX, 600);
    EXPECT_EQ(res.DevicePpiY, 300);
    EXPECT_EQ(res.ScreenPpiX, ScreenLogicalPpiX());
    EXPECT_EQ(res.ScreenPpiY, ScreenLogicalPpiY());
    EXPECT_EQ(res.DeviceLeftMargin, 12);
    EXPECT_EQ(res.PrintData, 3);

    bv::platform::Canvas printer;
    printer.SetPixelsPerInch(720, 360);
    // The record is filled a second time: the device values are replaced, while the left margin
    // set at the start survives both calls.
    FillDeviceResolution(res, printer);
    EXPECT_EQ(res.DevicePpiX, 720);
    EXPECT_EQ(res.DevicePpiY, 360);
    EXPECT_EQ(res.ScreenPpiY, ScreenLogicalPpiY());
    EXPECT_EQ(res.DeviceLeftMargin, 12);
}

TEST(DeviceScaling, ScreenOverrideWinsOnlyWhenAboveZero)
{
    // The override outlives the test, so it is restored at the end. The checks are EXPECT and not
    // ASSERT, so a failed one does not skip that step.
    const int32_t saved = ScreenPPIOverride;
    ScreenPPIOverride = 144;
    EXPECT_EQ(GetScreenPixelsPerInch(), 144);
    ScreenPPIOverride = 0;
    EXPECT_EQ(GetScreenPixelsPerInch(), ScreenLogicalPpiY());
    ScreenPPIOverride = -3;
    EXPECT_EQ(GetScreenPixelsPerInch(), ScreenLogicalPpiY());
    ScreenPPIOverride = saved;
}

TEST(IsPointInBox, IncludesLeftAndTopEdgesAndExcludesRightAndBottom)
{
    struct Case
    {
        int32_t x, y;
        bool inside;
    };
    // The box starts at 10, 20 and measures 30 x 50, so it holds x from 10 to 39 and y from 20 to
    // 69.
    const Case cases[] = {{10, 20, true}, {39, 69, true},  {40, 20, false}, {10, 70, false},
                          {9, 20, false}, {10, 19, false}, {25, 45, true}};
    for (const Case &c : cases)
        EXPECT_EQ(IsPointInBox(c.x, c.y, 10, 20, 30, 50), c.inside) << c.x << "," << c.y;
    // A box of no width holds nothing, not even its own corner.
    EXPECT_FALSE(IsPointInBox(5, 5, 5, 5, 0, 10));
    // Left plus width is 90 above the 32-bit maximum here, so a plain 32-bit sum could not serve
    // as the right edge.
    EXPECT_TRUE(IsPointInBox(INT32_MAX - 1, 0, INT32_MAX - 10, 0, 100, 1)); // no wrap-around past the range
}

} // namespace
} // namespace dv
