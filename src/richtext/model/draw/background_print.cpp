/*
 * Prints a background picture by way of a work bitmap in screen pixels that is scaled up as it is
 * copied to the page. DrawScaled fills the page colour where the picture leaves room, then has a
 * ScaledPicturePrinter place the copies through Tile or Stretch. The bitmap is prepared once when
 * its content is the same at each place. A transparent picture without a colour instead has the
 * page content beneath it painted into the bitmap before each copy, and both ways end in Present.
 */
#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/draw/background.h"
#include "richtext/model/draw/canvas_origin_scope.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/picture_helpers.h"

#include <QPainter>

namespace dv {

namespace {

// Draws a graphic on a bitmap with a canvas of its own.
void DrawOnBitmap(TBitmap &bitmap, const TGraphic &graphic, bool stretch)
{
    // The painter ends with this function, canvas first, so the bitmap is no longer being painted
    // on when the caller copies or resizes it.
    QPainter painter(&bitmap.Pixels());
    bv::platform::Canvas canvas(&painter);
    if (stretch)
        graphic.StretchDraw(canvas, bv::platform::TRect{0, 0, bitmap.Width(), bitmap.Height()});
    else
        graphic.Draw(canvas, 0, 0);
}

// The printing of one background picture: a work bitmap B holding the picture over the colour, copied to
// the page once per place.
class ScaledPicturePrinter
{
public:
    ScaledPicturePrinter(bv::platform::Canvas &canvas, const TGraphic &graphic, const TDVDeviceResolution &res,
                         bv::TColor color, bool useStretchDraw, const TDVLogPalette *logPalette,
                         TDVPrintBackgroundSource *document, bool withItemBackground, int dX, int dY)
        : FCanvas(canvas), FGraphic(graphic), FRes(res), FColor(color), FUseStretchDraw(useStretchDraw),
          FLogPalette(logPalette), FDocument(document), FWithItemBackground(withItemBackground), FDX(dX), FDY(dY),
          FUnderlayNeeded(IsTransparentGraphic(graphic) && color == bv::clNone)
    {
        FWork.SetSize(graphic.Width(), graphic.Height());
        // The colour goes into the work bitmap, so a transparent picture shows it through without
        // help from the page.
        if (FColor != bv::clNone)
            FWork.Pixels().fill(bv::platform::ToQColor(FColor));
        // With an underlay needed, the drawing waits for Tile or Stretch, because the picture has
        // to go on top of what PaintUnderlay puts there.
        if (!FUnderlayNeeded)
            DrawOnBitmap(FWork, FGraphic, false);
    }

    // The size of one copy on the page.
    int DeviceWidth() const { return ScaleXToDevice(FWork.Width(), FRes); }
    int DeviceHeight() const { return ScaleYToDevice(FWork.Height(), FRes); }

    // One copy at its own size at (x, y) of the page.
    void Tile(int x, int y)
    {
        // Repeated for each copy: the content beneath differs from place to place, and FWork still
        // holds the previous copy.
        if (FUnderlayNeeded) {
            PaintUnderlay(x, y);
            DrawOnBitmap(FWork, FGraphic, false);
        }
        Present(x, y, FWork.Height(), FWork.Width());
    }

    // The picture stretched over fw x fh printer pixels at (x, y).
    void Stretch(int x, int y, int fw, int fh)
    {
        const int width = ScaleXToScreen(fw, FRes);
        const int height = ScaleYToScreen(fh, FRes);
        // The underlay has to keep its own scale, so here the bitmap takes the screen size of the
        // target and only the picture is stretched into it. Without an underlay the bitmap keeps
        // the picture's size and Present does the stretching. If the printer has six times the
        // screen's resolution, a width of 600 becomes 100.
        if (FUnderlayNeeded) {
            FWork.SetSize(width, height);
            PaintUnderlay(x, y);
            DrawOnBitmap(FWork, FGraphic, true);
            Present(x, y, FWork.Height(), FWork.Width());
        } else {
            Present(x, y, height, width);
        }
    }

private:
    void PaintUnderlay(int x, int y)
    {
        // Positions arrive in printer pixels relative to the painted part; the offset is added
        // before the conversion, as the document expects screen pixels.
        if (FDocument)
            FDocument->FillBitmapWithBackground(ScaleXToScreen(x + FDX, FRes), ScaleYToScreen(y + FDY, FRes), true,
                                                FWithItemBackground, FRes, FWork);
    }

    // Takes height before width, the order DrawGraphicToDevice uses. Both are int, so a swapped
    // call would still compile.
    void Present(int x, int y, int height, int width)
    {
        if (!FLogPalette) {
            DrawGraphicToDevice(FCanvas, x, y, FUseStretchDraw, FWork, FRes, height, width);
            return;
        }
        // The palette is applied to a separate copy, since FWork may be presented again for the
        // next tile and must keep its full colours.
        TBitmap reduced;
        reduced.Assign(FWork);
        reduced.SetPalette(*FLogPalette);
        DrawGraphicToDevice(FCanvas, x, y, FUseStretchDraw, reduced, FRes, height, width);
    }

    // The canvas, picture and resolution are held by reference and the document and palette by
    // plain pointer, so a printer must not outlive the DrawScaled call that makes it.
    bv::platform::Canvas &FCanvas;
    const TGraphic &FGraphic;
    const TDVDeviceResolution &FRes;
    bv::TColor FColor;
    bool FUseStretchDraw;
    const TDVLogPalette *FLogPalette;
    TDVPrintBackgroundSource *FDocument;
    bool FWithItemBackground;
    int FDX;
    int FDY;
    bool FUnderlayNeeded;
    TBitmap FWork;
};

} // namespace

void TDVBackground::DrawScaled(bv::platform::Canvas &canvas, const bv::platform::TRect &destRect,
                               const bv::platform::TRect &fullRect, const TDVDeviceResolution &res, bv::TColor color,
                               bool useStretchDraw, const TDVLogPalette *logPalette, TDVPrintBackgroundSource *document,
                               bool withItemBackground) const
{
    const int dX = destRect.Left - fullRect.Left;
    const int dY = destRect.Top - fullRect.Top;
    CanvasOriginScope origin(canvas, destRect);
    const int w = destRect.Width();
    const int h = destRect.Height();
    const TGraphic *g = PaintedImage();
    const bool hasPicture = g && !g->Empty();

    // Stretched and tiled pictures are left out even when transparent, unlike in Draw, because
    // their work bitmap already carries the colour. The comparison relies on the centred and
    // corner styles being the last enum values.
    if (color != bv::clNone && (!hasPicture || Style == bsNoBitmap || Style >= bsCentered)) {
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.Brush().Color = color;
        canvas.FillRect(bv::platform::TRect{0, 0, w, h});
    }
    if (!hasPicture || Style == bsNoBitmap)
        return;

    ScaledPicturePrinter printer(canvas, *g, res, color, useStretchDraw, logPalette, document, withItemBackground, dX,
                                 dY);
    const int pw = printer.DeviceWidth();
    const int ph = printer.DeviceHeight();
    switch (Style) {
    case bsStretched:
        printer.Stretch(0, 0, fullRect.Width(), fullRect.Height());
        break;
    case bsTiled:
    case bsTiledAndScrolled:
        // A picture that scales to nothing on the device cannot tile the page.
        if (pw <= 0 || ph <= 0)
            break;
        // The inclusive limits cover the remainder: with h 250 and ph 100, j runs from 0 to 2 and
        // the third row is cut off by the clipping.
        for (int j = 0; j <= h / ph; ++j)
            for (int i = 0; i <= w / pw; ++i)
                printer.Tile(i * pw, j * ph);
        break;
    case bsCentered:
        printer.Tile((fullRect.Width() - pw) / 2, (fullRect.Height() - ph) / 2);
        break;
    case bsTopLeft:
        printer.Tile(fullRect.Left, fullRect.Top);
        break;
    case bsTopRight:
        // Subtracting the size on the device puts the picture's far edge on the area's edge: Right
        // 1000 and pw 300 give 700.
        printer.Tile(fullRect.Right - pw, fullRect.Top);
        break;
    case bsBottomLeft:
        printer.Tile(fullRect.Left, fullRect.Bottom - ph);
        break;
    case bsBottomRight:
        printer.Tile(fullRect.Right - pw, fullRect.Bottom - ph);
        break;
    default:
        break;
    }
}

} // namespace dv
