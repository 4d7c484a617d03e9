#pragma once

#include "base/color.h"
#include "platform/canvas_types.h"
#include "richtext/model/draw/graphic.h"

#include <cstdint>
#include <memory>

namespace bv::platform {
class Canvas;
}

namespace dv {

struct TDVDeviceResolution;

// How a background picture is laid out in its area.
enum TBackgroundStyle : uint8_t {
    bsNoBitmap = 0,
    bsStretched = 1,
    bsTiled = 2,
    bsTiledAndScrolled = 3, // tiles that move with the scrolled text
    bsCentered = 4,
    bsTopLeft = 5,
    bsTopRight = 6,
    bsBottomLeft = 7,
    bsBottomRight = 8
};

// The background styles that tables and cells offer.
enum TDVItemBackgroundStyle : uint8_t { dvbsColor = 0, dvbsStretched = 1, dvbsTiled = 2, dvbsCentered = 3 };

// What a document does with pictures when it draws in palette mode.
enum TDVPaletteAction : uint8_t {
    dvpaDoNothing = 0,
    dvpaAssignPalette = 1,
    dvpaCreateCopies = 2,
    dvpaCreateCopiesEx = 3
};

// The printable document behind a printed background: it paints into a bitmap what lies under a place
// of the page, so that a transparent picture can be printed over it.
class TDVPrintBackgroundSource
{
public:
    virtual ~TDVPrintBackgroundSource() = default;
    // Paints into bitmap what lies under (x, y) (screen pixels); itemRelative places it relative to the
    // item being printed, withItemBackground includes that item's own background.
    virtual void FillBitmapWithBackground(int x, int y, bool itemRelative, bool withItemBackground,
                                          const TDVDeviceResolution &res, TBitmap &bitmap) = 0;
};

// The background of a view, a table or a table cell: an optional picture laid out in one of nine styles
// over a colour that each paint call passes.
class TDVBackground
{
public:
    // withPicture: an empty TBitmap becomes the picture (the view asks for one; tables and cells do not).
    explicit TDVBackground(bool withPicture);
    TDVBackground(const TDVBackground &) = delete;
    TDVBackground &operator=(const TDVBackground &) = delete;
    TDVBackground(TDVBackground &&) noexcept = default;
    TDVBackground &operator=(TDVBackground &&) noexcept = default;

    TBackgroundStyle Style = bsNoBitmap;

    TGraphic *GetImage() const { return FImage.get(); }
    // The picture painting uses: the palette copy when there is one.
    const TGraphic *PaintedImage() const { return FImageCopy ? FImageCopy.get() : FImage.get(); }
    const TGraphic *PaletteCopy() const { return FImageCopy.get(); }

    // Holds a copy of graphic (a new graphic of its class through the factory hook), then rebuilds the
    // palette copy. Nothing when graphic is already the picture.
    void SetImage(const TGraphic &graphic, TDVPaletteAction action, const TDVLogPalette *logPalette);
    // Holds graphic itself from now on, then rebuilds the palette copy. Nothing when graphic is already the
    // picture.
    void SetImage(std::unique_ptr<TGraphic> graphic, TDVPaletteAction action, const TDVLogPalette *logPalette);
    // Frees the picture and the palette copy.
    void FreeImage();
    // Hands the picture over to the caller (nullptr without one) and frees the palette copy.
    std::unique_ptr<TGraphic> TakeImage();
    // Rebuilds the palette copy for the document's palette action and logical palette.
    void UpdatePalette(TDVPaletteAction action, const TDVLogPalette *logPalette);

    // The picture stays put while the text scrolls, so the view must repaint rather than move pixels.
    bool NeedsFullRedraw() const;
    // No style and no picture (or an empty one): tables and cells then free their background.
    bool IsEmpty() const;
    bool HasVisibleImage() const;
    // A picture that lets what lies under it show: transparent, or centred or in a corner.
    bool IsSemitransparent() const;
    TDVItemBackgroundStyle GetItemBackgroundStyle() const;
    void SetItemBackgroundStyle(TDVItemBackgroundStyle value);

    // Paints the part rect of the background area (left, top, width, height) on a screen canvas whose
    // origin stands at rect's top-left: with clip the routine moves the origin there and clips to rect,
    // otherwise the caller has done so (an off-screen bitmap of rect's size, for example).
    void Draw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int hScroll, int vScroll, int left,
              int top, int width, int height, bv::TColor color, bool clip) const;

    // Paints destRect of a printed page. fullRect gives the size of the whole background area and its
    // corners in the frame whose origin is destRect's top-left; res turns picture pixels into printer
    // pixels. document paints what lies under a transparent picture printed without a colour (nothing is
    // painted under it without one).
    void DrawScaled(bv::platform::Canvas &canvas, const bv::platform::TRect &destRect,
                    const bv::platform::TRect &fullRect, const TDVDeviceResolution &res, bv::TColor color,
                    bool useStretchDraw, const TDVLogPalette *logPalette, TDVPrintBackgroundSource *document,
                    bool withItemBackground) const;

private:
    bool HasPicture() const { return FImage && !FImage->Empty(); }

    std::unique_ptr<TGraphic> FImageCopy; // made for palette mode
    std::unique_ptr<TGraphic> FImage;
};

} // namespace dv
