// Pictures and embedded objects. A picture group is collected into a TDVRTFPicture while the consumer
// takes pictures, turned into a graphic where this library can show the kind, and reported; an object
// group is collected into a TDVRTFObject while the consumer takes objects. The data is untrusted:
// hexadecimal digits are checked and sizes come from the data itself. A picture whose data is damaged or
// fails to load is never shown half-read: it is reported without a graphic, so that it keeps its place,
// and counted as skipped; the read goes on. A picture of a shppict group has a plain alternative in the
// nonshppict group after it: when that picture is damaged it is left out and the alternative is read in
// its place. A damaged object is dropped and its result read as text.
#include "richtext/model/draw/metafile.h"
#include "richtext/model/rtf/rtf_hex_digit.h"
#include "richtext/model/rtf/rtf_keywords.h"
#include "richtext/model/rtf/rtf_metafile_bitmap.h"
#include "richtext/model/rtf/rtf_reader.h"

#include "base/delphi_math.h"

#include <QtEndian>

namespace dv {

namespace {

constexpr int32_t MM_TEXT = 1;
constexpr int32_t MM_ISOTROPIC = 7;
constexpr int32_t MM_ANISOTROPIC = 8;
constexpr int32_t MaxBitmapSide = 32767;

// A device-dependent bitmap: rows of bits per pixel padded to 16 bits, top row first. Monochrome and
// true-colour layouts do not depend on a device; other depths (palette indices of the screen) give
// nullptr, as does data shorter than the rows.
std::unique_ptr<TBitmap> DeviceBitmap(const TDVRTFPicture &picture, const QByteArray &data)
{
    const int32_t width = picture.SourceWidth;
    const int32_t height = picture.SourceHeight;
    const int32_t bits = picture.BitsPerPixel;
    if (picture.Planes != 1 || (bits != 1 && bits != 24 && bits != 32) || width < 1 || height < 1 ||
        width > MaxBitmapSide || height > MaxBitmapSide)
        return nullptr;
    const qint64 stride = (static_cast<qint64>(width) * bits + 15) / 16 * 2;
    if (stride * height > data.size())
        return nullptr;
    QImage image(width, height, bits == 1 ? QImage::Format_Mono : QImage::Format_RGB32);
    if (image.isNull())
        return nullptr;
    if (bits == 1)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const uchar *>(data.constData() + stride * y);
        if (bits == 1) {
            std::copy_n(row, (width + 7) / 8, image.scanLine(y));
            continue;
        }
        auto *target = reinterpret_cast<QRgb *>(image.scanLine(y));
        const int step = bits / 8;
        for (int x = 0; x < width; ++x)
            target[x] = qRgb(row[x * step + 2], row[x * step + 1], row[x * step]);
    }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

int32_t TwipsToPixels(int32_t twips, int32_t pixelsPerInch)
{
    return bv::Round(static_cast<double>(twips) * pixelsPerInch / 1440);
}

} // namespace

uint8_t TDVRTFReader::StartPicture()
{
    const bool inShpPict = FState->Destination == rtf_ds_ShpPict;
    FState->Destination = rtf_ds_Picture;
    if (!OnNewPicture)
        return rtf_ec_OK;
    if (FPicture) {
        // A picture inside a picture is no part of either.
        FState->Destination = rtf_ds_Skip;
        ++FSkippedParts;
        return rtf_ec_OK;
    }
    FPicture = std::make_unique<TDVRTFPicture>();
    FPicture->FromShpPict = inShpPict;
    FDataByte = 0;
    FDataLowDigit = false;
    return rtf_ec_OK;
}

void TDVRTFReader::ApplyPictureProperty(int32_t code, int32_t value)
{
    if (!FPicture)
        return;
    TDVRTFPicture &picture = *FPicture;
    switch (code) {
    case rtf_ipPicBmp:
        picture.MetafileWithBitmap = value != 0;
        break;
    case rtf_ipPicKind:
        picture.Kind = static_cast<uint8_t>(value);
        break;
    case rtf_ipPicWidth:
        picture.SourceWidth = value;
        break;
    case rtf_ipPicHeight:
        picture.SourceHeight = value;
        break;
    case rtf_ipPicGoalWidth:
        picture.GoalWidth = value;
        break;
    case rtf_ipPicGoalHeight:
        picture.GoalHeight = value;
        break;
    case rtf_ipPicScaleX:
        picture.ScaleX = value;
        break;
    case rtf_ipPicScaleY:
        picture.ScaleY = value;
        break;
    case rtf_ipPicWidthBytes:
        picture.WidthBytes = value;
        break;
    case rtf_ipPicBitsPerPixel:
        picture.BitsPerPixel = value;
        break;
    case rtf_ipPicPlanes:
        picture.Planes = value;
        break;
    case rtf_ipPicMetafile:
        picture.Kind = rtf_pk_WindowsMetafile;
        picture.MetafileMapMode = value >= 1 && value <= 8 ? value : MM_TEXT;
        break;
    case rtf_ipPicDIBitmap:
        // Room for the bitmap file header written in front of the data at the end of the group.
        picture.Kind = rtf_pk_DIBitmap;
        if (picture.Data.size() < TBitmap::FileHeaderSize)
            picture.Data.buffer().resize(TBitmap::FileHeaderSize);
        picture.Data.seek(TBitmap::FileHeaderSize);
        break;
    default:
        break;
    }
}

uint8_t TDVRTFReader::CollectData(uint8_t ch)
{
    QBuffer *data = FState->Destination == rtf_ds_Picture ? (FPicture ? &FPicture->Data : nullptr)
                                                          : (FObject ? &FObject->Data : nullptr);
    if (!data || (FState->Destination == rtf_ds_Picture && FPicture->Damaged))
        return rtf_ec_OK;
    if (FState->InputState == rtf_is_Binary) {
        data->putChar(static_cast<char>(ch));
        return rtf_ec_OK;
    }
    uint8_t digit = 0;
    if (!RTFHexDigitValue(ch, digit)) {
        if (FState->Destination == rtf_ds_Picture) {
            FPicture->Damaged = true;
        } else {
            FObject.reset();
            ++FSkippedParts;
        }
        return rtf_ec_OK;
    }
    FDataByte = static_cast<uint8_t>(FDataByte << 4 | digit);
    if (FDataLowDigit) {
        data->putChar(static_cast<char>(FDataByte));
        FDataByte = 0;
    }
    FDataLowDigit = !FDataLowDigit;
    return rtf_ec_OK;
}

std::unique_ptr<TGraphic> TDVRTFReader::MakePictureGraphic(TDVRTFPicture &picture)
{
    switch (picture.Kind) {
    case rtf_pk_PNG:
        return PNGGraphicClass ? NewGraphicOfClass(*PNGGraphicClass) : nullptr;
    case rtf_pk_JPEG:
        return CreateGraphicOfClass(TJPEGImage::ClassInfo());
    case rtf_pk_DIBitmap: {
        // The data is a bitmap file without its file header: the header goes in front.
        QBuffer &data = picture.Data;
        if (data.size() < TBitmap::FileHeaderSize)
            data.buffer().resize(TBitmap::FileHeaderSize);
        char *header = data.buffer().data();
        header[0] = 'B';
        header[1] = 'M';
        qToLittleEndian<uint32_t>(static_cast<uint32_t>(data.size()), header + 2);
        qToLittleEndian<uint32_t>(0, header + 6);
        qToLittleEndian<uint32_t>(0, header + 10);
        return CreateGraphicOfClass(TBitmap::ClassInfo());
    }
    default:
        // Metafiles get their graphic in LoadPictureGraphic (a TMetafile, or the bitmap one carries); the
        // picture formats of other systems have no graphic class.
        return nullptr;
    }
}

std::unique_ptr<TGraphic> TDVRTFReader::WindowsMetafileGraphic(const TDVRTFPicture &picture, bool sizedInMM) const
{
    // The size in hundredths of a millimetre: the picture's own extent in the metric mapping modes, else its
    // goal size (twips), else its extent taken as pixels.
    const auto mmOf = [&](int32_t source, int32_t goal) -> int64_t {
        if (sizedInMM)
            return source;
        if (goal > 0)
            return int64_t{goal} * 127 / 72;
        return PixelsPerInch > 0 ? int64_t{source} * 2540 / PixelsPerInch : 0;
    };
    const int64_t width = mmOf(picture.SourceWidth, picture.GoalWidth);
    const int64_t height = mmOf(picture.SourceHeight, picture.GoalHeight);
    // In the text mapping mode the extent is in the records' pixels; the two mapping modes of their own
    // scale have no units but the window, and records that set none are taken to draw over the extent.
    const bool ownUnits = picture.MetafileMapMode == MM_TEXT || picture.MetafileMapMode == MM_ISOTROPIC ||
                          picture.MetafileMapMode == MM_ANISOTROPIC;
    const QSize extent = ownUnits ? QSize(picture.SourceWidth, picture.SourceHeight) : QSize();
    auto metafile = std::make_unique<TMetafile>();
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX ||
        !metafile->SetWindowsMetafile(picture.Data.buffer(), static_cast<int>(width), static_cast<int>(height), extent))
        return nullptr;
    return metafile;
}

bool TDVRTFReader::LoadPictureGraphic(TDVRTFPicture &picture, std::unique_ptr<TGraphic> &graphic)
{
    const QByteArray &data = picture.Data.buffer();
    switch (picture.Kind) {
    case rtf_pk_WindowsMetafile: {
        const bool sizedInMM = picture.SourceWidth > 0 && picture.SourceHeight > 0 &&
                               (picture.MetafileMapMode == MM_ISOTROPIC || picture.MetafileMapMode == MM_ANISOTROPIC);
        if (sizedInMM) {
            picture.DisplayWidth = bv::Round(picture.SourceWidth / 2540.0 * PixelsPerInch);
            picture.DisplayHeight = bv::Round(picture.SourceHeight / 2540.0 * PixelsPerInch);
        }
        if (!IsWindowsMetafile(data))
            return false; // not a metafile: "Invalid metafile"
        if (ExtractMetafileBitmaps)
            graphic = ExtractWindowsMetafileBitmap(data);
        if (!graphic)
            graphic = WindowsMetafileGraphic(picture, sizedInMM);
        break;
    }
    case rtf_pk_EnhancedMetafile:
        if (!IsEnhancedMetafile(data))
            return false;
        if (ExtractMetafileBitmaps)
            graphic = ExtractEnhancedMetafileBitmap(data);
        if (!graphic) {
            auto metafile = std::make_unique<TMetafile>();
            picture.Data.seek(0);
            if (!metafile->LoadFromStream(picture.Data))
                return false;
            graphic = std::move(metafile);
        }
        break;
    case rtf_pk_Bitmap:
        graphic = DeviceBitmap(picture, data);
        break;
    default:
        if (graphic) {
            picture.Data.seek(0);
            if (!graphic->LoadFromStream(picture.Data))
                return false;
        }
        break;
    }
    if (picture.GoalWidth != 0 && picture.GoalHeight != 0) {
        picture.DisplayWidth = TwipsToPixels(picture.GoalWidth, PixelsPerInch);
        picture.DisplayHeight = TwipsToPixels(picture.GoalHeight, PixelsPerInch);
    }
    return true;
}

bool TDVRTFReader::LoadGraphicOf(TDVRTFPicture &picture, std::unique_ptr<TGraphic> &graphic)
{
    try {
        graphic = MakePictureGraphic(picture);
        if (LoadPictureGraphic(picture, graphic))
            return true;
    } catch (const std::exception &) {
        // A graphic class that refuses its data by throwing: damaged as any other refusal.
    }
    graphic.reset();
    return false;
}

uint8_t TDVRTFReader::EndPicture()
{
    // Text before the picture ends its run where the picture stands.
    uint8_t result = DeliverPending(true);
    if (result != rtf_ec_OK)
        return result;
    std::unique_ptr<TDVRTFPicture> picture = std::move(FPicture);
    if (!FState->FieldPictureIncluded && picture) {
        std::unique_ptr<TGraphic> graphic;
        if (!picture->Damaged)
            picture->Damaged = !LoadGraphicOf(*picture, graphic);
        if (picture->Damaged)
            ++FSkippedParts;
        if (picture->Damaged && picture->FromShpPict) {
            // Left out: the plain alternative in the nonshppict group is read in its place.
            FShpPictInserted = false;
        } else {
            picture->Data.seek(0);
            bool inserted = false;
            result = FirePicture(picture.get(), graphic, QString(), inserted);
            if (picture->FromShpPict)
                FShpPictInserted = inserted;
            if (inserted)
                FPosition = rtf_ts_ContinuePara;
            if (result == rtf_ec_OK && !inserted && FState->FieldPicture)
                result = OfferPicture(FState->FieldPicture, QString());
        }
    }
    FState->FieldPicture.reset();
    return result;
}

uint8_t TDVRTFReader::FirePicture(TDVRTFPicture *picture, std::unique_ptr<TGraphic> &graphic, const QString &fileName,
                                  bool &inserted)
{
    // A picture is content as text is: one that begins a cell's paragraph, with no text before it, opens the
    // table as the paragraph's first character would, so it goes into the cell and not before the table.
    SyncTables(true);
    if (graphic)
        CallGraphicImportHook(*graphic);
    try {
        StartParagraphContent();
        OnNewPicture(this, picture, graphic, static_cast<TDVRTFPosition>(FPosition), fileName, inserted);
    } catch (...) {
        return rtf_ec_HandlerException;
    }
    FListText.reset();
    FFieldShowsNothing = false;
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::OfferPicture(std::unique_ptr<TGraphic> &graphic, const QString &fileName)
{
    bool inserted = false;
    const uint8_t result = FirePicture(nullptr, graphic, fileName, inserted);
    FPosition = rtf_ts_ContinuePara;
    return result;
}

uint8_t TDVRTFReader::StartObject()
{
    FObjectInserted = false;
    if (!OnNewObject) {
        FState->Destination = rtf_ds_Main;
        return rtf_ec_OK;
    }
    FObject = std::make_unique<TDVRTFObject>();
    FState->Destination = rtf_ds_Object;
    return rtf_ec_OK;
}

void TDVRTFReader::ApplyObjectProperty(int32_t code, int32_t value)
{
    if (!FObject)
        return;
    if (code == rtf_ipObjectType)
        FObject->ObjectType = value;
    else if (code == rtf_ipObjectWidth)
        FObject->Width = value;
    else if (code == rtf_ipObjectHeight)
        FObject->Height = value;
}

uint8_t TDVRTFReader::StartObjectData()
{
    // Object data is collected only inside an object taken by the consumer.
    if (!FObject || FState->Destination != rtf_ds_Object) {
        FState->Destination = rtf_ds_Skip;
        return rtf_ec_OK;
    }
    FState->Destination = rtf_ds_ObjData;
    FDataByte = 0;
    FDataLowDigit = false;
    return rtf_ec_OK;
}

uint8_t TDVRTFReader::EndObjectData()
{
    const uint8_t result = DeliverPending(true);
    if (result != rtf_ec_OK || !FObject)
        return result;
    FObject->Data.seek(0);
    bool inserted = false;
    try {
        StartParagraphContent();
        OnNewObject(this, FObject.get(), static_cast<TDVRTFPosition>(FPosition), inserted);
    } catch (...) {
        return rtf_ec_HandlerException;
    }
    FObjectInserted = inserted;
    FPosition = rtf_ts_ContinuePara;
    return rtf_ec_OK;
}

} // namespace dv
