/*
 * Paints a paragraph border as one to three nested rectangles, side by side as the visibility
 * flags allow. Draw and DrawScaled return early without a style, move a copy of the text rectangle
 * out by the offsets and hand it to DrawLines with widths in target pixels. DrawLines itself does
 * not test for dvbNone and would draw a single line for it, so that check belongs to its callers.
 */
#include "platform/canvas.h"
#include "richtext/model/draw/border.h"
#include "richtext/model/draw/device_resolution.h"

namespace dv {

namespace {

// The pen colour of border lines: the colour modes of printing, with every line black in the two
// black-and-white modes.
bv::TColor BorderLineColor(bv::TColor color, TDVColorMode colorMode)
{
    // Unlike ColorForColorMode, the black-and-white modes turn even literal white into black here,
    // so a white border becomes visible on paper.
    switch (colorMode) {
    case dvcmPrinterColor:
        return PrinterSystemColor(color);
    case dvcmGrayScale:
        return ColorToGray(PrinterSystemColor(color));
    case dvcmBlackAndWhite:
    case dvcmBlackOnWhite:
        return bv::clBlack;
    case dvcmColor:
        break;
    }
    return color;
}

// A line drawn both ways, so that both of its end points are painted.
void LineBothWays(bv::platform::Canvas &canvas, int x1, int y1, int x2, int y2)
{
    canvas.MoveTo(x1, y1);
    canvas.LineTo(x2, y2);
    canvas.MoveTo(x2, y2);
    canvas.LineTo(x1, y1);
}

} // namespace

void TDVBorder::Draw(const bv::platform::TRect &rect, bv::platform::Canvas &canvas) const
{
    if (Style == dvbNone)
        return;
    bv::platform::TRect r = rect;
    BorderOffsets.InflateRect(r);
    DrawLines(r, canvas, Width, InternalWidth, 1, dvcmColor);
}

void TDVBorder::DrawScaled(const bv::platform::TRect &rect, bv::platform::Canvas &canvas,
                           const TDVDeviceResolution &res, TDVColorMode colorMode) const
{
    if (Style == dvbNone)
        return;
    bv::platform::TRect r = rect;
    BorderOffsets.InflateRectScaled(r, res);
    // Widths and gap use the vertical scale for all sides, so vertical and horizontal lines get
    // the same thickness when the device's X and Y resolutions differ.
    DrawLines(r, canvas, ScaleYToDevice(Width, res), ScaleYToDevice(InternalWidth, res), ScaleYToDevice(1, res),
              colorMode);
}

void TDVBorder::DrawLines(bv::platform::TRect r, bv::platform::Canvas &canvas, int32_t w, int32_t iw, int32_t onePixel,
                          TDVColorMode colorMode) const
{
    bv::platform::TPen &pen = canvas.Pen();
    pen.Style = bv::platform::TPenStyle::psInsideFrame;
    pen.Color = BorderLineColor(Color, colorMode);
    int lineCount = 1;
    if (Style == dvbDouble || Style == dvbThickInside || Style == dvbThickOutside)
        lineCount = 2;
    else if (Style == dvbTriple)
        lineCount = 3;
    // k counts down from the innermost line to 1, the outermost, so the thick line is k 2 for
    // dvbThickInside and k 1 for dvbThickOutside.
    for (int k = lineCount; k >= 1; --k) {
        const bool thick = (k == 1 && Style == dvbThickOutside) || (k == 2 && Style == dvbThickInside);
        pen.Width = thick ? 2 * w : w;
        if (VisibleBorders.Top)
            LineBothWays(canvas, r.Left, r.Top, r.Right, r.Top);
        if (VisibleBorders.Right)
            LineBothWays(canvas, r.Right, r.Top, r.Right, r.Bottom);
        if (VisibleBorders.Bottom)
            LineBothWays(canvas, r.Right, r.Bottom, r.Left, r.Bottom);
        if (VisibleBorders.Left)
            LineBothWays(canvas, r.Left, r.Bottom, r.Left, r.Top);
        // With a gap of 1 and onePixel 1 the next rectangle lies 2 pixels further out, leaving one
        // pixel free between one-pixel lines.
        const int32_t grow = onePixel + iw;
        r = {r.Left - grow, r.Top - grow, r.Right + grow, r.Bottom + grow};
        // Beside a line of width 2 the sides need unequal steps. With gap and onePixel 1,
        // dvbThickOutside moves Right from 100 to 103 but Left from 10 to 8; dvbThickInside moves
        // Left to 7 and Right to 102.
        if (w == 1 && Style == dvbThickOutside) {
            r.Right += onePixel;
            r.Bottom += onePixel;
        } else if (w == 1 && Style == dvbThickInside) {
            r.Left -= onePixel;
            r.Top -= onePixel;
        }
    }
    // Only the width is reset; the canvas pen keeps the style and colour set above.
    pen.Width = 1;
}

} // namespace dv
