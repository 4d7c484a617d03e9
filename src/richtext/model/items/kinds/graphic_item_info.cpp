/*
 * Holds a picture item's state and shows it on screen and on paper. Sizes come from the stretched
 * width and height, each falling back to the picture's own, and Spacing is added around them.
 * Paint takes the animator first, then the palette copy, then the picture itself; printing goes
 * through PrintToBitmap or, for metafiles, Print. FImageCopy and Animator derive from FImage and
 * can be dropped and made again by UpdatePaletteInfo and UpdateAnimator. The hot picture class at
 * the end changes only the style number and a few property answers.
 */
#include "richtext/model/items/kinds/graphic_item_info.h"

#include "base/delphi_math.h"
#include "platform/canvas.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/metafile.h"
#include "richtext/model/draw/picture_helpers.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/items/page_split.h"

#include <QPainter>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TRect;

const TDVItemClassInfo TDVGraphicItemInfo::ClassInfo{"TDVGraphicItemInfo", &TDVRectItemInfo::ClassInfo,
                                                     &ConstructItem<TDVGraphicItemInfo>};
const TDVItemClassInfo TDVHotGraphicItemInfo::ClassInfo{"TDVHotGraphicItemInfo", &TDVGraphicItemInfo::ClassInfo,
                                                        &ConstructItem<TDVHotGraphicItemInfo>};

TDVGraphicItemInfo::TDVGraphicItemInfo(TCustomDVData *document) : TDVRectItemInfo(document)
{
    StyleNo = dvsPicture;
}

TDVGraphicItemInfo::TDVGraphicItemInfo(TCustomDVData *document, std::unique_ptr<TGraphic> graphic, uint8_t vAlign)
    : TDVRectItemInfo(document), FImage(std::move(graphic))
{
    StyleNo = dvsPicture;
    VAlign = vAlign;
    Spacing = 0;
}

TDVGraphicItemInfo::~TDVGraphicItemInfo() = default;

void TDVGraphicItemInfo::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FImage = std::move(graphic);
    // The copy was made from the old picture, and Paint prefers it to FImage, so keeping it would
    // go on showing the old one.
    FImageCopy.reset();
}

bool TDVGraphicItemInfo::GetBoolProperty(int code) const
{
    switch (code) {
    case dvbpValid:
        return FImage != nullptr;
    case dvbpClickSelect:
    case dvbpDrawingChangesFont:
        return true;
    case dvbpResizable:
        // Icons are the one kind that refuses resizing; an item without a picture also answers
        // true.
        return dynamic_cast<const TIcon *>(FImage.get()) == nullptr;
    case dvbpResizeHandlesOutside:
        return Animator != nullptr;
    default:
        return TDVRectItemInfo::GetBoolProperty(code);
    }
}

bool TDVGraphicItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    // A metafile prints itself as vectors (and so is never cut over pages); every other picture prints
    // through a bitmap.
    if (code == dvbpPrintToBMP)
        return dynamic_cast<const TMetafile *>(FImage.get()) == nullptr;
    return TDVRectItemInfo::GetBoolPropertyEx(code, style);
}

int TDVGraphicItemInfo::GetMinWidth(const TDVDeviceResolution *res, Canvas *, TCustomDVData *) const
{
    // The width includes the spacing on both sides; without a resolution it stays in the item's
    // own pixels.
    return res != nullptr ? ScaleXToDevice(GetWidth(), *res) : GetWidth();
}

// A set width wins even when there is no picture; otherwise a missing picture counts as 0. Width
// and height are decided apart, so one can be stretched while the other stays natural.
int TDVGraphicItemInfo::GetImageWidth(const TDVStyle *) const
{
    if (StretchedWidth > 0)
        return StretchedWidth;
    return FImage != nullptr ? FImage->Width() : 0;
}

int TDVGraphicItemInfo::GetImageHeight(const TDVStyle *) const
{
    if (StretchedHeight > 0)
        return StretchedHeight;
    return FImage != nullptr ? FImage->Height() : 0;
}

int TDVGraphicItemInfo::GetWidth() const
{
    // Spacing lies on both sides: a picture 100 wide with spacing 5 takes 110.
    return GetImageWidth(nullptr) + 2 * Spacing;
}

int TDVGraphicItemInfo::GetHeight() const
{
    return GetImageHeight(nullptr) + 2 * Spacing;
}

void TDVGraphicItemInfo::DrawPicture(Canvas &canvas, const TGraphic &graphic, int x, int y) const
{
    // One set size is enough to stretch. A 100 by 80 picture with StretchedWidth 50, drawn at 10,
    // 10, fills the box from 10, 10 to 60, 90.
    if (IsStretched())
        graphic.StretchDraw(canvas, TRect{x, y, x + GetImageWidth(nullptr), y + GetImageHeight(nullptr)});
    else
        graphic.Draw(canvas, x, y);
}

void TDVGraphicItemInfo::Paint(int x, int y, Canvas &canvas, int state, const TDVStyle *style, TDVDrawLineInfo &)
{
    const int s = Spacing;
    if (Animator != nullptr)
        Animator->DrawFrame(x + s, y + s, canvas);
    else if (FImageCopy != nullptr)
        DrawPicture(canvas, *FImageCopy, x + s, y + s);
    else if (FImage != nullptr) {
        // A picture that cannot draw itself leaves its box empty instead of failing the whole paint.
        try {
            DrawPicture(canvas, *FImage, x + s, y + s);
        } catch (const std::exception &) {
        }
    }
    // Frames are drawn last so that they lie over the picture, and also when there is none. They
    // take the item's outer corner and the spacing separately, unlike the picture, which is
    // already shifted by it.
    DrawItemFrames(canvas, state, style, x, y, GetImageWidth(style), GetImageHeight(style), s);
}

// Draws the picture, or one page part of it, into the bitmap given; a negative part means the
// whole. The bitmap may be replaced by one of another size, so a caller must read its size again
// afterwards.
bool TDVGraphicItemInfo::PrintToBitmap(QImage &bitmap, bool preview, TCustomDVData *, TDVColorMode, int part,
                                       TDVDrawLineInfo *drawItem)
{
    if (FImage == nullptr)
        return false;
    const int top = ImagePartTop(drawItem, part);
    // The palette copy serves the preview only; real printing uses the picture itself.
    const TGraphic &shown = preview && FImageCopy != nullptr ? *FImageCopy : *FImage;
    // True when each size that is set equals the natural one, as with StretchedWidth 100 on a
    // picture 100 wide and no height set. No change of scale is needed then.
    const bool stretchedAsItIs = (StretchedWidth <= 0 || StretchedWidth == FImage->Width()) &&
                                 (StretchedHeight <= 0 || StretchedHeight == FImage->Height());
    if (IsStretched() && ((preview && FImageCopy != nullptr) || stretchedAsItIs)) {
        QPainter painter(&bitmap);
        Canvas canvas(&painter);
        shown.StretchDraw(canvas, TRect{0, top, bitmap.width(), top + bitmap.height()});
        return true;
    }
    if (IsStretched()) {
        // The page painter scales the bitmap to the printed size: it takes the picture's own size, keeping
        // what lay under a transparent picture.
        const int height = part < 0 ? FImage->Height() : bitmap.height();
        QImage resized(FImage->Width(), height, QImage::Format_RGB32);
        resized.fill(Qt::white);
        // The old content is scaled to the new size, so that it still lines up with the picture
        // when the page painter scales the bitmap back. The inner block ends this painter before
        // the image is handed over.
        if (FImage->Transparent() && !bitmap.isNull()) {
            QPainter painter(&resized);
            painter.drawImage(QRect(0, 0, resized.width(), resized.height()), bitmap);
        }
        bitmap = resized;
    }
    // This painter may start only now, because the step above can put another image into bitmap.
    QPainter painter(&bitmap);
    Canvas canvas(&painter);
    // A whole picture given a bitmap smaller than itself (the page shows it smaller, or only a part of it) is
    // drawn into it scaled from the source.
    if (!IsStretched() && part < 0 && (bitmap.width() < FImage->Width() || bitmap.height() < FImage->Height()))
        shown.StretchDraw(canvas, TRect{0, 0, bitmap.width(), bitmap.height()});
    else
        shown.Draw(canvas, 0, top);
    return true;
}

void TDVGraphicItemInfo::Print(Canvas &canvas, int x, int y, int, bool, bool, const TDVDeviceResolution &res,
                               TDVDrawLineInfo *drawItem, int, TDVColorMode, TCustomDVData *)
{
    if (FImage == nullptr)
        return;
    // Spacing is kept in screen pixels and scaled for each axis: 5 pixels at 96 screen and 600
    // device dots per inch become 31.
    const int left = x + bv::MulDiv(Spacing, res.DevicePpiX, res.ScreenPpiX);
    const int top = y + bv::MulDiv(Spacing, res.DevicePpiY, res.ScreenPpiY);
    const TRect box = drawItem != nullptr && ShrunkOnPaper(*this, *drawItem, res)
                          ? PrintedImageBox(*this, *drawItem, left, top, res)
                          : TRect{left, top, left + bv::MulDiv(GetImageWidth(nullptr), res.DevicePpiX, res.ScreenPpiX),
                                  top + bv::MulDiv(GetImageHeight(nullptr), res.DevicePpiY, res.ScreenPpiY)};
    // The clip is narrowed to the picture's box for the drawing and then put back, so that later
    // items on the page are not cut by it.
    const std::optional<TRect> savedClip = canvas.ClipRect();
    canvas.IntersectClipRect(box);
    FImage->StretchDraw(canvas, box);
    canvas.SelectClipRect(savedClip);
}

std::unique_ptr<TDVDrawLineInfo> TDVGraphicItemInfo::CreatePrintingDrawItem(TCustomDVData *document,
                                                                            const TDVDeviceResolution &res)
{
    // Only the height counts here. A picture 300 high stretched to 150 gets a plain draw item,
    // while one set to 300, or with only its width set, goes to the image helper.
    const bool stretchedHeightDiffers = StretchedHeight > 0 && FImage != nullptr && StretchedHeight != FImage->Height();
    if (stretchedHeightDiffers)
        return std::make_unique<TDVDrawLineInfo>();
    return CreateImagePrintingDrawItem(*this, document, res);
}

void TDVGraphicItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    // A source of another kind hands over only what the base class copies.
    if (const auto *picture = dynamic_cast<const TDVGraphicItemInfo *>(&source)) {
        Alt = picture->Alt;
        ImageFileName = picture->ImageFileName;
        StretchedWidth = picture->StretchedWidth;
        StretchedHeight = picture->StretchedHeight;
        NoHTMLImageSize = picture->NoHTMLImageSize;
        // Each item owns its pictures, so both are duplicated rather than shared. FImage is set
        // directly, not through SetGraphic, as the next line replaces the palette copy anyway.
        FImage = picture->FImage != nullptr ? CopyGraphic(*picture->FImage) : nullptr;
        FImageCopy = picture->FImageCopy != nullptr ? CopyGraphic(*picture->FImageCopy) : nullptr;
    }
    TDVRectItemInfo::AssignProperties(source);
}

// Moves a running animator from the source item to this one, leaving the source without it.
// Nothing happens if this item already has an animator or the source is not a picture.
void TDVGraphicItemInfo::TakeOverFrom(TCustomDVItemInfo &source, TCustomDVData *document)
{
    auto *picture = dynamic_cast<TDVGraphicItemInfo *>(&source);
    if (Animator != nullptr || picture == nullptr)
        return;
    Animator = std::move(picture->Animator);
    // The animator still refers to the source item and must be pointed at this one before
    // UpdateAnimator hands it on.
    if (Animator != nullptr)
        Animator->SetItem(nullptr, this);
    UpdateAnimator(document);
}

// Drops what can be made again from FImage before the item goes to undo; the picture itself stays.
void TDVGraphicItemInfo::BeforeMoveToUndo(int itemNo, TCustomDVData *document)
{
    FImageCopy.reset();
    Animator.reset();
    TDVRectItemInfo::BeforeMoveToUndo(itemNo, document);
}

void TDVGraphicItemInfo::UpdateAnimator(TCustomDVData *document)
{
    // The hook gets the present animator by name and may keep, replace or free it. With no hook
    // set the animator is dropped, including one that TakeOverFrom has just moved here.
    if (AnimatorFactoryHook)
        AnimatorFactoryHook(*this, document, Animator);
    else
        Animator.reset();
}

void TDVGraphicItemInfo::UpdatePaletteInfo(TDVPaletteAction action, bool forceCopy, const TDVLogPalette *logPalette)
{
    const bool makesCopies = action == dvpaCreateCopies || action == dvpaCreateCopiesEx;
    // An existing copy survives only a request for copies that is not forced and comes with a
    // palette. With a null palette the method therefore just frees the copy.
    if (!(makesCopies && !forceCopy && logPalette != nullptr))
        FImageCopy.reset();
    if (FImage == nullptr || logPalette == nullptr)
        return;
    // This action changes the picture itself and makes no copy.
    if (action == dvpaAssignPalette) {
        SetGraphicPalette(*FImage, logPalette);
        return;
    }
    // A copy still here was kept on purpose by the test above; a forced request has already
    // dropped it and gets a new one.
    if (!makesCopies || FImageCopy != nullptr)
        return;
    // The extended action turns a JPEG into a plain bitmap copy; other pictures are copied in
    // their own class.
    if (action == dvpaCreateCopiesEx && dynamic_cast<const TJPEGImage *>(FImage.get()) != nullptr)
        FImageCopy = std::make_unique<TBitmap>();
    else
        FImageCopy = NewGraphicOfClass(FImage->GraphicClass());
    FImageCopy->Assign(*FImage);
    // The palette goes to the copy, after it has been filled, so FImage keeps its own.
    SetGraphicPalette(*FImageCopy, logPalette);
    if (auto *bitmap = dynamic_cast<TBitmap *>(FImageCopy.get()))
        bitmap->SetIgnorePalette(true);
}

// Stores a property by number; false means that it was not taken. The transparency settings live
// in the bitmap, not in the item, so they need a TBitmap to be in place before they are set.
bool TDVGraphicItemInfo::SetIntProperty(int number, int value)
{
    auto *bitmap = dynamic_cast<TBitmap *>(FImage.get());
    switch (number) {
    case dvepWidth:
        // The value is stored unchecked; 0 or less simply means the natural size, since readers
        // test for above 0.
        StretchedWidth = value;
        return true;
    case dvepHeight:
        StretchedHeight = value;
        return true;
    case dvepMinHeightOnPage:
        MinHeightOnPage = value;
        return true;
    case dvepNoHTMLImageSize:
        NoHTMLImageSize = value != 0;
        return true;
    case dvepAnimationInterval:
        AnimationInterval = value;
        return true;
    case dvepTransparent:
        if (bitmap == nullptr)
            return false;
        bitmap->SetTransparent(value != 0);
        return true;
    case dvepTransparentMode:
        // Other numbers are refused before the cast, so the bitmap gets only the two known modes.
        if (bitmap == nullptr || (value != tmAuto && value != tmFixed))
            return false;
        bitmap->SetTransparentMode(static_cast<TTransparentMode>(value));
        return true;
    case dvepTransparentColor:
        if (bitmap == nullptr)
            return false;
        bitmap->SetTransparentColor(value);
        return true;
    default:
        return TDVRectItemInfo::SetIntProperty(number, value);
    }
}

// The counterpart of SetIntProperty, with the same numbers. For a transparency property without a
// bitmap it returns false and leaves value untouched.
bool TDVGraphicItemInfo::GetIntProperty(int number, int &value) const
{
    const auto *bitmap = dynamic_cast<const TBitmap *>(FImage.get());
    switch (number) {
    case dvepWidth:
        value = StretchedWidth;
        return true;
    case dvepHeight:
        value = StretchedHeight;
        return true;
    case dvepMinHeightOnPage:
        value = MinHeightOnPage;
        return true;
    case dvepNoHTMLImageSize:
        value = NoHTMLImageSize ? 1 : 0;
        return true;
    case dvepAnimationInterval:
        value = AnimationInterval;
        return true;
    case dvepTransparent:
        if (bitmap == nullptr)
            return false;
        value = bitmap->Transparent() ? 1 : 0;
        return true;
    case dvepTransparentMode:
        if (bitmap == nullptr)
            return false;
        value = bitmap->TransparentMode();
        return true;
    case dvepTransparentColor:
        if (bitmap == nullptr)
            return false;
        value = bitmap->TransparentColor();
        return true;
    default:
        return TDVRectItemInfo::GetIntProperty(number, value);
    }
}

// The two texts are stored as given, empty ones included; saving then leaves an empty one out.
// Other numbers go to the base class.
bool TDVGraphicItemInfo::SetStringProperty(int number, const QByteArray &value)
{
    if (number == dvespAlt)
        Alt = value;
    else if (number == dvespImageFileName)
        ImageFileName = value;
    else
        return TDVRectItemInfo::SetStringProperty(number, value);
    return true;
}

bool TDVGraphicItemInfo::GetStringProperty(int number, QByteArray &value) const
{
    if (number == dvespAlt)
        value = Alt;
    else if (number == dvespImageFileName)
        value = ImageFileName;
    else
        return TDVRectItemInfo::GetStringProperty(number, value);
    return true;
}

TDVHotGraphicItemInfo::TDVHotGraphicItemInfo(TCustomDVData *document) : TDVGraphicItemInfo(document)
{
    // The base constructor has already set the plain picture number, so this must come after it.
    StyleNo = dvsHotPicture;
}

TDVHotGraphicItemInfo::TDVHotGraphicItemInfo(TCustomDVData *document, std::unique_ptr<TGraphic> graphic, uint8_t vAlign)
    : TDVGraphicItemInfo(document, std::move(graphic), vAlign)
{
    StyleNo = dvsHotPicture;
}

bool TDVHotGraphicItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    // These three codes are true whatever the picture or style; others, such as dvbpPrintToBMP,
    // are answered as for a plain picture.
    return code == dvbpJump || code == dvbpAllowsFocus || code == dvbpXORFocus ||
           TDVGraphicItemInfo::GetBoolPropertyEx(code, style);
}

} // namespace dv
