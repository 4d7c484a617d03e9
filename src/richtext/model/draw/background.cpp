/*
 * Holds a background picture and paints it on screen in the chosen Style. SetImage, FreeImage and
 * TakeImage change the picture, and UpdatePalette derives FImageCopy from it; a change of picture
 * must rebuild or drop that copy, or painting would go on showing the old one. Draw paints the
 * copy when there is one, while the queries about the picture look at FImage itself.
 */
#include "richtext/model/draw/background.h"

#include "platform/canvas.h"
#include "richtext/model/draw/canvas_origin_scope.h"
#include "richtext/model/draw/picture_helpers.h"

#include <optional>

namespace dv {

namespace {

bool IsCenteredOrCorner(TBackgroundStyle style)
{
    // Relies on the order of TBackgroundStyle: the centred style and the four corners are the
    // values 4 to 8 without a gap.
    return style >= bsCentered && style <= bsBottomRight;
}

// One copy of the picture at (x, y): a TBitmap as an opaque copy of its pixels, any other graphic with its
// transparency.
void PlaceCopy(bv::platform::Canvas &canvas, const TGraphic &graphic, int x, int y)
{
    // Format_RGB32 has no alpha channel, which is what makes the copy opaque.
    if (dynamic_cast<const TBitmap *>(&graphic))
        canvas.Draw(x, y, graphic.Image().convertToFormat(QImage::Format_RGB32));
    else
        graphic.Draw(canvas, x, y);
}

} // namespace

TDVBackground::TDVBackground(bool withPicture)
{
    if (withPicture)
        FImage = std::make_unique<TBitmap>();
}

void TDVBackground::SetImage(const TGraphic &graphic, TDVPaletteAction action, const TDVLogPalette *logPalette)
{
    if (&graphic == FImage.get())
        return;
    // The copy is made before the old picture and its palette copy go, so that graphic may be one of them.
    std::unique_ptr<TGraphic> copy = CopyGraphic(graphic);
    FreeImage();
    FImage = std::move(copy);
    UpdatePalette(action, logPalette);
}

void TDVBackground::SetImage(std::unique_ptr<TGraphic> graphic, TDVPaletteAction action,
                             const TDVLogPalette *logPalette)
{
    if (graphic.get() == FImage.get()) {
        // Already held: the second owner lets go instead of freeing it twice.
        (void)graphic.release();
        return;
    }
    // A nullptr passed while a picture is held simply frees that picture; UpdatePalette then drops
    // the copy and returns.
    FImage = std::move(graphic);
    UpdatePalette(action, logPalette);
}

void TDVBackground::FreeImage()
{
    FImage.reset();
    FImageCopy.reset();
}

std::unique_ptr<TGraphic> TDVBackground::TakeImage()
{
    FImageCopy.reset();
    return std::move(FImage);
}

void TDVBackground::UpdatePalette(TDVPaletteAction action, const TDVLogPalette *logPalette)
{
    // Dropped before the early return, so a copy made from an earlier picture or palette does not
    // survive this call.
    FImageCopy.reset();
    if (!FImage || !logPalette || FImage->Empty())
        return;
    switch (action) {
    case dvpaAssignPalette:
        // Changes the held picture itself, so no copy is needed and painting falls back to FImage.
        SetGraphicPalette(*FImage, logPalette);
        break;
    case dvpaCreateCopies:
    case dvpaCreateCopiesEx: {
        // Only dvpaCreateCopiesEx turns a JPEG into a bitmap; otherwise the copy has the class of
        // the picture.
        const bool jpegToBitmap = action == dvpaCreateCopiesEx && dynamic_cast<const TJPEGImage *>(FImage.get());
        FImageCopy = jpegToBitmap ? NewGraphicOfClass(TBitmap::ClassInfo()) : NewGraphicOfClass(FImage->GraphicClass());
        FImageCopy->Assign(*FImage);
        SetGraphicPalette(*FImageCopy, logPalette);
        if (auto *bitmap = dynamic_cast<TBitmap *>(FImageCopy.get()))
            bitmap->SetIgnorePalette(true);
        break;
    }
    case dvpaDoNothing:
        break;
    }
}

bool TDVBackground::NeedsFullRedraw() const
{
    return HasPicture() && Style != bsNoBitmap && Style != bsTiledAndScrolled;
}

bool TDVBackground::IsEmpty() const
{
    return Style == bsNoBitmap && !HasPicture();
}

bool TDVBackground::HasVisibleImage() const
{
    return Style != bsNoBitmap && HasPicture();
}

bool TDVBackground::IsSemitransparent() const
{
    return HasPicture() && (IsTransparentGraphic(*FImage) || IsCenteredOrCorner(Style));
}

// Nine styles fold into four, so reading a style and setting it back can lose detail: bsTopLeft
// reads as dvbsCentered and comes back as bsCentered.
TDVItemBackgroundStyle TDVBackground::GetItemBackgroundStyle() const
{
    switch (Style) {
    case bsNoBitmap:
        return dvbsColor;
    case bsStretched:
        return dvbsStretched;
    case bsTiled:
    case bsTiledAndScrolled:
        return dvbsTiled;
    default:
        return dvbsCentered;
    }
}

void TDVBackground::SetItemBackgroundStyle(TDVItemBackgroundStyle value)
{
    switch (value) {
    case dvbsColor:
        Style = bsNoBitmap;
        break;
    case dvbsStretched:
        Style = bsStretched;
        break;
    case dvbsTiled:
        Style = bsTiled;
        break;
    case dvbsCentered:
        Style = bsCentered;
        break;
    }
}

void TDVBackground::Draw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect, int hScroll, int vScroll,
                         int left, int top, int width, int height, bv::TColor color, bool clip) const
{
    const TGraphic *g = PaintedImage();
    // Declared outside the if so that the moved origin and the clipping last until the end of the
    // method.
    std::optional<CanvasOriginScope> origin;
    if (clip)
        origin.emplace(canvas, rect);
    // The painted part in coordinates of the background area: with left 100, a rect starting at
    // 150 gives r.Left 50. An area position p is therefore drawn at p - r.Left.
    const bv::platform::TRect r{rect.Left - left, rect.Top - top, rect.Right - left, rect.Bottom - top};
    const bool hasPicture = g && !g->Empty();

    // The colour is skipped under an opaque picture that is stretched or tiled, as that covers the
    // whole part anyway.
    if (color != bv::clNone &&
        (!hasPicture || IsTransparentGraphic(*g) || Style == bsNoBitmap || IsCenteredOrCorner(Style))) {
        canvas.Brush().Style = bv::platform::TBrushStyle::bsSolid;
        canvas.Brush().Color = color;
        canvas.FillRect(bv::platform::TRect{0, 0, r.Width(), r.Height()});
    }
    if (!hasPicture)
        return;

    const int pw = g->Width();
    const int ph = g->Height();
    switch (Style) {
    case bsNoBitmap:
        break;
    case bsStretched:
        g->StretchDraw(canvas, bv::platform::TRect{-r.Left, -r.Top, -r.Left + width, -r.Top + height});
        break;
    case bsTiled:
        // Starts with the tile cut by the left or top edge: with pw 40 and r.Left 50, i begins at
        // 1 and its copy stands at 40 - 50 = -10.
        for (int j = r.Top / ph; j <= r.Bottom / ph; ++j)
            for (int i = r.Left / pw; i <= r.Right / pw; ++i)
                PlaceCopy(canvas, *g, i * pw - r.Left, j * ph - r.Top);
        break;
    case bsTiledAndScrolled:
        // The scroll offset is added to find the tile and taken off again to place it: with
        // hScroll 30, r.Left 50 and pw 40, i begins at 2 and the copy stands at 80 - 30 - 50 = 0.
        for (int j = (vScroll + r.Top) / ph; j <= (vScroll + r.Bottom) / ph; ++j)
            for (int i = (hScroll + r.Left) / pw; i <= (hScroll + r.Right) / pw; ++i)
                PlaceCopy(canvas, *g, i * pw - hScroll - r.Left, j * ph - vScroll - r.Top);
        break;
    case bsCentered:
        // With width 300, pw 100 and r.Left 50 the copy stands at 100 - 50 = 50. A picture larger
        // than the area gets a negative offset and is cut on both sides.
        PlaceCopy(canvas, *g, (width - pw) / 2 - r.Left, (height - ph) / 2 - r.Top);
        break;
    case bsTopLeft:
        PlaceCopy(canvas, *g, -r.Left, -r.Top);
        break;
    case bsTopRight:
        PlaceCopy(canvas, *g, width - pw - r.Left, -r.Top);
        break;
    case bsBottomLeft:
        PlaceCopy(canvas, *g, -r.Left, height - ph - r.Top);
        break;
    case bsBottomRight:
        PlaceCopy(canvas, *g, width - pw - r.Left, height - ph - r.Top);
        break;
    }
}

} // namespace dv
