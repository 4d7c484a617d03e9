/*
 * Keeps one picture from an application-owned image list in the text, and a variant that shows a
 * second picture under the mouse. Items hold a bare pointer to the list, so each registers itself
 * in a program-wide set from construction to destruction, and a dying list clears the pointers
 * through it. Without a list, sizes shrink to the spacing and nothing is painted. In DVF the list
 * is stored by its Tag; on reading, the document supplies the list for that Tag and the indexes
 * are then checked against it.
 */
#include "richtext/model/items/kinds/bullet_item_info.h"

#include "platform/canvas.h"
#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/graphic.h"
#include "richtext/model/items/dvf_extra_properties.h"
#include "richtext/model/items/kinds/dvf_item_record.h"
#include "richtext/model/items/kinds/html_item_helpers.h"
#include "richtext/model/items/kinds/image_list.h"
#include "richtext/model/items/kinds/picture_rtf.h"
#include "richtext/model/items/kinds/rect_item_drawing.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/writers/html_format.h"
#include "richtext/model/writers/html_picture_files.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"

#include <QIODevice>
#include <QPainter>

#include <unordered_set>

namespace dv {

const TDVItemClassInfo TDVBulletItemInfo::ClassInfo{"TDVBulletItemInfo", &TDVRectItemInfo::ClassInfo,
                                                    &ConstructItem<TDVBulletItemInfo>};
const TDVItemClassInfo TDVHotspotItemInfo::ClassInfo{"TDVHotspotItemInfo", &TDVBulletItemInfo::ClassInfo,
                                                     &ConstructItem<TDVHotspotItemInfo>};

namespace {

// Every bullet and hot spot alive, wherever it is (a document, an undo record, a clipboard copy), so that a
// destroyed image list reaches them all. Lives as long as the program: items of static storage may go after
// any static of this file would.
std::unordered_set<TDVBulletItemInfo *> &LivingBullets()
{
    static auto *bullets = new std::unordered_set<TDVBulletItemInfo *>;
    return *bullets;
}

} // namespace

TDVBulletItemInfo::TDVBulletItemInfo(TCustomDVData *document) : TDVRectItemInfo(document)
{
    StyleNo = dvsBullet;
    // Done in the base constructor, so hot spots and copies are registered as well.
    LivingBullets().insert(this);
}

TDVBulletItemInfo::~TDVBulletItemInfo()
{
    // Without this, ImageListDestroyed would write through a pointer to an item that no longer
    // exists.
    LivingBullets().erase(this);
}

void TDVBulletItemInfo::ImageListDestroyed(const TCustomImageList &imageList)
{
    // Only addresses are compared; the list itself, already being destroyed, is not read. The
    // image index stays, so the item can show the same image again once a list is assigned.
    for (TDVBulletItemInfo *bullet : LivingBullets())
        if (bullet->ImageList == &imageList)
            bullet->ImageList = nullptr;
}

int TDVBulletItemInfo::GetImageIndex(bool) const
{
    return ImageIndex;
}

bool TDVBulletItemInfo::GetBoolProperty(int code) const
{
    if (code == dvbpValid)
        return ImageList != nullptr;
    return code == dvbpClickSelect || TDVRectItemInfo::GetBoolProperty(code);
}

int TDVBulletItemInfo::GetMinWidth(const TDVDeviceResolution *res, bv::platform::Canvas *, TCustomDVData *) const
{
    return res != nullptr ? ScaleXToDevice(GetWidth(), *res) : GetWidth();
}

int TDVBulletItemInfo::GetImageWidth(const TDVStyle *) const
{
    return ImageList != nullptr ? ImageList->Width() : 0;
}

int TDVBulletItemInfo::GetImageHeight(const TDVStyle *) const
{
    return ImageList != nullptr ? ImageList->Height() : 0;
}

int TDVBulletItemInfo::GetWidth() const
{
    // A 16-pixel image with Spacing 2 takes 20; without a list only the spacing, here 4, remains.
    return GetImageWidth(nullptr) + 2 * Spacing;
}

int TDVBulletItemInfo::GetHeight() const
{
    return GetImageHeight(nullptr) + 2 * Spacing;
}

void TDVBulletItemInfo::Paint(int x, int y, bv::platform::Canvas &canvas, int state, const TDVStyle *style,
                              TDVDrawLineInfo &)
{
    if (ImageList == nullptr)
        return;
    bv::TColor blend = bv::clNone;
    if ((state & dvisSelected) != 0 && style != nullptr)
        blend = (state & dvisFocused) != 0 ? style->SelColor : style->InactiveSelColor;
    // The image sits inside the spacing. GetImageIndex is virtual, so a hot spot switches to its
    // hot image here without a Paint of its own.
    ImageList->Draw(canvas, x + Spacing, y + Spacing, GetImageIndex((state & dvisHot) != 0), blend);
    // The selection shows as the blend; only the current-item frame is drawn, on the item's edge.
    if ((state & dvisCurrent) != 0 && style != nullptr && style->CurrentItemColor != bv::clNone)
        DrawItemFrameRect(canvas, style->CurrentItemColor, x, y, x + GetWidth(), y + GetHeight());
}

bool TDVBulletItemInfo::PrintToBitmap(QImage &bitmap, bool, TCustomDVData *, TDVColorMode, int, TDVDrawLineInfo *)
{
    if (ImageList != nullptr) {
        QPainter painter(&bitmap);
        bv::platform::Canvas canvas(&painter);
        // The bitmap holds the image alone, so no spacing is added, and the normal image is used
        // even for a hot spot.
        ImageList->Draw(canvas, 0, 0, ImageIndex);
    }
    return true;
}

void TDVBulletItemInfo::GetDVFHeaderExtra(TCustomDVData *, QByteArray &text) const
{
    text = QByteArray::number(ImageList != nullptr ? ImageList->Tag : 0) + ' ' + QByteArray::number(ImageIndex);
}

bool TDVBulletItemInfo::CheckReadImageIndex(int32_t &index, TCustomDVData *document) const
{
    // With no list there is no size to check against, and the index is kept as read.
    if (ImageList == nullptr || index < ImageList->Count())
        return true;
    // The warning is recorded even when the option then repairs the index. With 10 images, index
    // 10 adds it and becomes 0 with the option set; without the option the read fails and the
    // index is left as it was.
    AddDVFWarning(document, dvfwConvLargeImageIdx);
    if ((DocumentDVFOptions(document) & dvfoConvLargeImageIdxToZero) == 0)
        return false;
    index = 0;
    return true;
}

bool TDVBulletItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document)
{
    int tag = 0;
    int index = 0;
    // Both numbers are read before any field changes, so a malformed line leaves the list and the
    // index as they were.
    if (!ReadDVFInteger(line, position, tag) || !ReadDVFInteger(line, position, index))
        return false;
    ImageList = document != nullptr ? document->DVFImageListNeeded(tag) : nullptr;
    ImageIndex = index;
    return CheckReadImageIndex(ImageIndex, document);
}

int TDVBulletItemInfo::GetDVFExtraPropertyCount() const
{
    // Must agree with SaveDVFExtraProperties: SaveDVF announces this count, plus 1 for the name
    // line, before the lines are written. If the base class counts 1 and both properties here are
    // set, the result is 3.
    return TDVRectItemInfo::GetDVFExtraPropertyCount() + (NoHTMLImageSize ? 1 : 0) + (Alt.isEmpty() ? 0 : 1);
}

void TDVBulletItemInfo::SaveDVFExtraProperties(QIODevice &stream) const
{
    TDVRectItemInfo::SaveDVFExtraProperties(stream);
    if (NoHTMLImageSize)
        WriteDVFIntProperty(stream, dvepNoHTMLImageSize, 1);
    if (!Alt.isEmpty())
        WriteDVFStringProperty(stream, dvespAlt, Alt);
}

void TDVBulletItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    if (const auto *bullet = dynamic_cast<const TDVBulletItemInfo *>(&source)) {
        // Only the pointer is copied; both items then show the same list, and the constructor's
        // registration lets ImageListDestroyed reach the copy too.
        ImageList = bullet->ImageList;
        ImageIndex = bullet->ImageIndex;
        NoHTMLImageSize = bullet->NoHTMLImageSize;
    }
    TDVRectItemInfo::AssignProperties(source);
}

bool TDVBulletItemInfo::ReadDVFLine(const QByteArray &line, TCustomDVData *, int, int lineNo, int, QByteArray &name,
                                    int &, int &)
{
    // Lines come in the order SaveDVF writes them: the name first, then the extra properties. What
    // ReadDVFExtraProperty makes of a line does not affect the result.
    if (lineNo == 0)
        name = line;
    else
        ReadDVFExtraProperty(line);
    return true;
}

void TDVBulletItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name,
                                int, bool forceSameAsPrev) const
{
    WriteItemDVFHeader(stream, *this, document, GetDVFExtraPropertyCount() + 1, paraNo, dvfrtText, forceSameAsPrev,
                       TDVFOptionsRule::ContinuationRule);
    WriteLineToStream(stream, name);
    SaveDVFExtraProperties(stream);
}

bool TDVBulletItemInfo::SetIntProperty(int number, int value)
{
    if (number != dvepNoHTMLImageSize)
        return TDVRectItemInfo::SetIntProperty(number, value);
    // Any value but 0 switches it on, and GetIntProperty reports 1 for it: 5 goes in, 1 comes out.
    NoHTMLImageSize = value != 0;
    return true;
}

bool TDVBulletItemInfo::GetIntProperty(int number, int &value) const
{
    if (number != dvepNoHTMLImageSize)
        return TDVRectItemInfo::GetIntProperty(number, value);
    value = NoHTMLImageSize ? 1 : 0;
    return true;
}

bool TDVBulletItemInfo::SetStringProperty(int number, const QByteArray &value)
{
    if (number != dvespAlt)
        return TDVRectItemInfo::SetStringProperty(number, value);
    Alt = value;
    return true;
}

bool TDVBulletItemInfo::GetStringProperty(int number, QByteArray &value) const
{
    if (number != dvespAlt)
        return TDVRectItemInfo::GetStringProperty(number, value);
    value = Alt;
    return true;
}

bool TDVBulletItemInfo::SaveRTF(QIODevice &stream, TCustomDVData &document, const QByteArray &, TDVRTFTables &tables,
                                int) const
{
    // ImageIndex is used rather than GetImageIndex, so a hot spot is exported with its normal
    // image.
    WriteImageListRTF(stream, ImageList, ImageIndex, document.GetRTFOptions(), tables.TwipsPerPixel);
    return false;
}

QByteArray GetBulletHTMLSizeAttributes(uint16_t saveOptions, int width, int height, bool noHTMLSize, bool cssDialect)
{
    auto number = [&](int value) { return FormatHTMLAttrNumber(value, saveOptions, cssDialect); };
    // The text begins and ends with a blank in each case, so it can follow the tag name directly:
    // 16 by 16 with both options and unquoted numbers gives " border=0 width=16 height=16 ".
    QByteArray text = (saveOptions & dvsoNoBorderAttribute) != 0 ? " border=" + number(0) + ' ' : QByteArray(" ");
    if ((saveOptions & dvsoImageSizes) != 0 && !noHTMLSize)
        text += "width=" + number(width) + " height=" + number(height) + ' ';
    return text;
}

QByteArray TDVBulletItemInfo::GetBulletHTMLAttributes(const TDVStyle *style, uint16_t saveOptions, bool cssDialect,
                                                      int codePage) const
{
    const bool useStyleSheets = cssDialect || (saveOptions & dvsoUseStyleSheets) != 0;
    QByteArray attributes;
    if (useStyleSheets) {
        if (const QByteArray shift = GetVShiftCSS(style); !shift.isEmpty())
            AppendAttribute(attributes, HTMLStyleAttribute(shift).mid(1));
    }
    // With style sheets alt is written even when empty; without them only when there is a text.
    if (!Alt.isEmpty() || useStyleSheets)
        AppendAttribute(attributes,
                        "alt=\"" + HTMLQuotedAttributeText(HTMLAttributeText(Alt, saveOptions, codePage)) + '"');
    const QByteArray hint = FormatHTMLHintAttribute(HTMLAttributeText(Hint(), saveOptions, codePage));
    if (!hint.isEmpty())
        AppendAttribute(attributes, hint);
    if (Spacing > 0) {
        const QByteArray spacing = FormatHTMLAttrNumber(Spacing, saveOptions, cssDialect);
        AppendAttribute(attributes, "hspace=" + spacing + " vspace=" + spacing);
    }
    // Without style sheets, Spacing 2 and nothing else gives " hspace=2 vspace=2 ". An empty
    // result needs no blank, as the size attributes before it already end in one.
    return attributes.isEmpty() ? attributes : ' ' + attributes + ' ';
}

void TDVBulletItemInfo::SaveHTML(QIODevice &stream, TCustomDVData *document, int itemNo, const QByteArray &,
                                 TDVHTMLSaveContext &context) const
{
    if (document == nullptr)
        return;
    // The host is asked first. A location that is present but empty still counts as its answer: no
    // image file is saved and no element is written.
    const std::optional<QByteArray> hostLocation =
        HostImageLocation(document, itemNo, context.Path, context.BackgroundColor);
    const QByteArray location =
        hostLocation ? *hostLocation
                     : SaveBulletImage(*document, ImageList, ImageIndex, nullptr, context.BackgroundColor, context);
    if (!location.isEmpty())
        WriteToStream(stream, HTMLImageElement(location, document->GetStyle(), context.Options, context.CSS,
                                               DocumentCodePage(document)));
}

QByteArray TDVBulletItemInfo::HTMLImageElement(const QByteArray &location, const TDVStyle *style, uint16_t saveOptions,
                                               bool cssDialect, int codePage) const
{
    // The location is inserted as text, never read as a format.
    return "<img" +
           GetBulletHTMLSizeAttributes(saveOptions, GetImageWidth(style), GetImageHeight(style), NoHTMLImageSize,
                                       cssDialect) +
           GetBulletHTMLAttributes(style, saveOptions, cssDialect, codePage) + "src=\"" +
           HTMLQuotedAttributeText(location) + '"' + GetEmptyElementEnd(saveOptions, cssDialect) + '>';
}

void WriteImageListRTF(QIODevice &stream, const TCustomImageList *imageList, int imageIndex, uint8_t rtfOptions,
                       double twipsPerPixel)
{
    // An index can be out of range here although reading checks it: it passes unchecked when no
    // list was at hand, and a list set later may be shorter.
    if (imageList == nullptr || imageIndex < 0 || imageIndex >= imageList->Count())
        return;
    TBitmap bitmap;
    bitmap.SetSize(imageList->Width(), imageList->Height());
    {
        // The inner block ends the painter before the bitmap is read below.
        QPainter painter(&bitmap.Pixels());
        bv::platform::Canvas canvas(&painter);
        imageList->Draw(canvas, 0, 0, imageIndex);
    }
    if ((rtfOptions & dvrtfSaveBitmapDefault) != 0) {
        WritePictureRTF(stream, &bitmap, 0, rtfOptions, 0, twipsPerPixel);
        return;
    }
    // On this path the group's braces and \pict are written here, around what the metafile writer
    // adds.
    stream.write("{\\pict");
    WriteDrawnMetafileRTF(stream, bitmap, false, twipsPerPixel);
    stream.write("}");
}

TDVHotspotItemInfo::TDVHotspotItemInfo(TCustomDVData *document) : TDVBulletItemInfo(document)
{
    StyleNo = dvsHotspot;
}

int TDVHotspotItemInfo::GetImageIndex(bool hot) const
{
    return hot ? HotImageIndex : ImageIndex;
}

bool TDVHotspotItemInfo::GetBoolPropertyEx(int code, const TDVStyle *style) const
{
    switch (code) {
    case dvbpJump:
    case dvbpAllowsFocus:
    case dvbpXORFocus:
        return true;
    case dvbpHotColdJump:
        // True only when the mouse changes the picture: indexes 3 and 3 give false, 3 and 4 true.
        return HotImageIndex != ImageIndex;
    default:
        return TDVBulletItemInfo::GetBoolPropertyEx(code, style);
    }
}

void TDVHotspotItemInfo::GetDVFHeaderExtra(TCustomDVData *document, QByteArray &text) const
{
    TDVBulletItemInfo::GetDVFHeaderExtra(document, text);
    // Tag 2 with images 5 and 6 gives "2 5 6".
    text += ' ' + QByteArray::number(HotImageIndex);
}

bool TDVHotspotItemInfo::ReadDVFHeaderExtra(const QByteArray &line, int &position, TCustomDVData *document)
{
    if (!TDVBulletItemInfo::ReadDVFHeaderExtra(line, position, document))
        return false;
    if (AtDVFLineEnd(line, position)) {
        // A record with only two fields shows one image in both states. ImageIndex has been
        // checked by now, so an index reset to 0 carries over.
        HotImageIndex = ImageIndex;
        return true;
    }
    int hot = 0;
    if (!ReadDVFInteger(line, position, hot))
        return false;
    HotImageIndex = hot;
    return CheckReadImageIndex(HotImageIndex, document);
}

void TDVHotspotItemInfo::AssignProperties(const TCustomDVItemInfo &source)
{
    if (const auto *hotspot = dynamic_cast<const TDVHotspotItemInfo *>(&source))
        HotImageIndex = hotspot->HotImageIndex;
    TDVBulletItemInfo::AssignProperties(source);
}

void TDVHotspotItemInfo::SaveDVF(QIODevice &stream, TCustomDVData *document, int, int paraNo, const QByteArray &name,
                                 int, bool forceSameAsPrev) const
{
    // The count is a fixed 1 for the name line, so any line added to this record has to be counted
    // here too.
    WriteItemDVFHeader(stream, *this, document, 1, paraNo, dvfrtText, forceSameAsPrev,
                       TDVFOptionsRule::ContinuationRule);
    WriteLineToStream(stream, name);
}

} // namespace dv
