/*
 * Holds pictures as pixels, streams them in the format of their class and makes new ones through a
 * class registry and a replaceable factory hook. TGraphic reads and writes with Qt's image
 * classes, and its subclasses supply the format name and the length rules. Pixels are reached
 * through Image(), which lets a compressed picture decode its file at that moment. Code that
 * touches FImage directly in such a class has to keep the file bytes, the pending flag and the
 * cache key in step with it.
 */
#include "richtext/model/draw/graphic.h"

#include "base/byte_io.h"
#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/draw/metafile.h"

#include <QBuffer>
#include <QIODevice>
#include <QImageReader>
#include <QImageWriter>
#include <QtEndian>
#include <vector>

namespace dv {

namespace {

// Gives each class a plain function whose address fits TGraphicClass::Create.
template <class Graphic> std::unique_ptr<TGraphic> ConstructGraphic()
{
    return std::make_unique<Graphic>();
}

} // namespace

void TGraphic::Assign(const TGraphic &source)
{
    FImage = source.Image();
}

void TGraphic::Draw(bv::platform::Canvas &canvas, int x, int y) const
{
    // Empty() asks only for the size, so the test does not decode a pending picture; DrawnImage()
    // does.
    if (!Empty())
        canvas.Draw(x, y, DrawnImage());
}

void TGraphic::StretchDraw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) const
{
    if (!Empty())
        canvas.StretchDraw(rect, DrawnImage());
}

bool TGraphic::SaveToStream(QIODevice &stream) const
{
    QImageWriter writer(&stream, StreamFormat());
    return writer.write(Image());
}

bool TGraphic::LoadFromStream(QIODevice &stream)
{
    QImageReader reader(&stream, StreamFormat());
    FImage = reader.read();
    return !FImage.isNull();
}

QByteArray TGraphic::WriteData() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    SaveToStream(buffer);
    if (!DataHasLength())
        return buffer.data();
    QByteArray data(4, '\0');
    // For 100 bytes of picture data the prefix is 100, or 104 where the length counts itself; the
    // result is 104 bytes long either way.
    const qsizetype length = buffer.data().size() + (LengthCountsItself() ? 4 : 0);
    qToLittleEndian<quint32>(static_cast<quint32>(length), data.data());
    return data + buffer.data();
}

bool TGraphic::ReadData(QByteArrayView data)
{
    FImage = QImage();
    if (DataHasLength()) {
        const std::optional<uint32_t> prefix = bv::ReadLE<uint32_t>(data, 0);
        if (!prefix)
            return false;
        uint32_t length = *prefix;
        if (LengthCountsItself()) {
            // A length that counts itself is at least 4; a smaller one would wrap around in the
            // unsigned subtraction below.
            if (length < 4)
                return false;
            length -= 4;
        }
        // The prefix has been read, so at least 4 bytes are there and the difference is not
        // negative.
        if (length > static_cast<quint32>(data.size() - 4))
            return false;
        // Bytes behind the stated length are ignored.
        data = data.sliced(4, length);
    }
    QByteArray bytes = data.toByteArray();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return LoadFromStream(buffer);
}

void TGraphic::SetPalette(const TDVLogPalette &palette)
{
    if (Empty() || palette.isEmpty())
        return;
    // Image() decodes a pending file first. The converted pixels have another cache key, so a
    // compressed picture is then encoded anew when saved instead of writing its old file back.
    FImage = Image().convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

const TGraphicClass &TBitmap::ClassInfo()
{
    static const TGraphicClass info{QStringLiteral("TBitmap"), &ConstructGraphic<TBitmap>};
    return info;
}

void TBitmap::SetSize(int width, int height)
{
    if (width <= 0 || height <= 0) {
        FImage = QImage();
        return;
    }
    FImage = QImage(width, height, QImage::Format_RGB32);
    FImage.fill(Qt::white);
}

void TBitmap::SetTransparentMode(TTransparentMode value)
{
    // The colour is read before the mode changes; in fixed mode the current bottom-left colour is
    // stored and later drawing no longer alters it.
    FTransparentColor = value == tmAuto ? bv::clDefault : TransparentColor();
    FTransparentMode = value;
}

bv::TColor TBitmap::TransparentColor() const
{
    if (FTransparentColor != bv::clDefault)
        return FTransparentColor;
    return Empty() ? bv::clDefault : bv::platform::FromQColor(FImage.pixelColor(0, FImage.height() - 1));
}

void TBitmap::SetTransparentColor(bv::TColor value)
{
    FTransparentColor = value;
    FTransparentMode = value == bv::clDefault ? tmAuto : tmFixed;
}

QImage TBitmap::DrawnImage() const
{
    if (!FTransparent || Empty())
        return FImage.convertToFormat(QImage::Format_RGB32);
    // rgb() gives the key with full alpha, so the loop sets the alpha bits of each pixel before
    // comparing: 0x00FFFFFF matches a white key of 0xFFFFFFFF. Matching pixels become 0, which is
    // fully transparent.
    const QRgb key = bv::platform::ToQColor(TransparentColor()).rgb();
    QImage drawn = FImage.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x)
            if ((line[x] | 0xFF000000u) == key)
                line[x] = 0;
    }
    return drawn;
}

void TBitmap::Assign(const TGraphic &source)
{
    TGraphic::Assign(source);
    // A source of another class has no such settings, and this bitmap keeps its own.
    if (const auto *bitmap = dynamic_cast<const TBitmap *>(&source)) {
        FTransparent = bitmap->FTransparent;
        FIgnorePalette = bitmap->FIgnorePalette;
        FTransparentMode = bitmap->FTransparentMode;
        FTransparentColor = bitmap->FTransparentColor;
    }
}

bool TCompressedImage::Transparent() const
{
    // Answers from the header's pixel format, so that asking does not force a decode.
    if (FPending)
        return QImage::toPixelFormat(FFileFormat).alphaUsage() == QPixelFormat::UsesAlpha;
    return TGraphic::Transparent();
}

void TCompressedImage::ForgetFile()
{
    FFileBytes.clear();
    FFileSize = QSize();
    FFileFormat = QImage::Format_Invalid;
    FPending = false;
    FFileImageKey = 0;
}

void TCompressedImage::SetImage(const QImage &image)
{
    // Must come with the new pixels: were the picture still pending, the next Image() would decode
    // the old file over them.
    ForgetFile();
    TGraphic::SetImage(image);
}

void TCompressedImage::Assign(const TGraphic &source)
{
    const auto *compressed = dynamic_cast<const TCompressedImage *>(&source);
    // ClassInfo() returns one static object per class, so comparing addresses compares classes.
    // File bytes of another format cannot be taken over, only the pixels.
    if (compressed == nullptr || &compressed->GraphicClass() != &GraphicClass()) {
        ForgetFile();
        TGraphic::Assign(source);
        return;
    }
    // The same file: a copy decodes it only when its own pixels are asked for.
    FImage = compressed->FImage;
    FFileBytes = compressed->FFileBytes;
    FFileSize = compressed->FFileSize;
    FFileFormat = compressed->FFileFormat;
    FPending = compressed->FPending;
    // Copies of a QImage share its cache key, so the copy too recognises its pixels as those of
    // the file.
    FFileImageKey = compressed->FFileImageKey;
}

void TCompressedImage::MakeImage() const
{
    if (!FPending)
        return;
    // Cleared before decoding, so a file that fails to decode is tried once and not at every
    // request.
    FPending = false;
    QByteArray bytes = FFileBytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, StreamFormat());
    FImage = reader.read();
    FFileImageKey = FImage.cacheKey();
}

bool TCompressedImage::SaveToStream(QIODevice &stream) const
{
    // A pending picture has pixels nobody has changed. A decoded one is compared by key, and
    // different pixels are encoded by the base class.
    if (!FFileBytes.isEmpty() && (FPending || FImage.cacheKey() == FFileImageKey))
        return stream.write(FFileBytes) == FFileBytes.size();
    return TGraphic::SaveToStream(stream);
}

bool TCompressedImage::LoadFromStream(QIODevice &stream)
{
    ForgetFile();
    FImage = QImage();
    QByteArray bytes = stream.readAll();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, StreamFormat());
    const QSize size = reader.canRead() ? reader.size() : QSize();
    // Qt gives the limit in megabytes and 0 means none. At 256 the limit is 268435456 bytes: 8000
    // x 8000 pixels at 4 bytes stay below it, 10000 x 7000 do not. The 64-bit product keeps large
    // header sizes from overflowing.
    const qint64 limit = qint64{QImageReader::allocationLimit()} << 20;
    if (size.isEmpty() || (limit > 0 && qint64{size.width()} * size.height() * 4 > limit)) {
        // No size in the header, or one too large to decode: the pixels are read now (a picture too large
        // is refused as it would be when shown), and the file is kept only when they could be read.
        buffer.seek(0);
        // Named explicitly, as a virtual call would come back to this method.
        if (!TGraphic::LoadFromStream(buffer))
            return false;
        FFileBytes = bytes;
        FFileImageKey = FImage.cacheKey();
        return true;
    }
    FFileBytes = bytes;
    FFileSize = size;
    FFileFormat = reader.imageFormat();
    // From here Size() and Transparent() answer from the header until MakeImage runs.
    FPending = true;
    return true;
}

const TGraphicClass &TJPEGImage::ClassInfo()
{
    static const TGraphicClass info{QStringLiteral("TJPEGImage"), &ConstructGraphic<TJPEGImage>};
    return info;
}

const TGraphicClass &TIcon::ClassInfo()
{
    static const TGraphicClass info{QStringLiteral("TIcon"), &ConstructGraphic<TIcon>};
    return info;
}

const TGraphicClass &TPngImage::ClassInfo()
{
    static const TGraphicClass info{QStringLiteral("TPngImage"), &ConstructGraphic<TPngImage>};
    return info;
}

namespace {

std::vector<const TGraphicClass *> &KnownClasses()
{
    // The list is built at the first call, so it is ready even for a registration made during
    // static initialisation.
    static std::vector<const TGraphicClass *> classes{&TBitmap::ClassInfo(), &TJPEGImage::ClassInfo(),
                                                      &TIcon::ClassInfo(), &TPngImage::ClassInfo(),
                                                      &TMetafile::ClassInfo()};
    return classes;
}

} // namespace

void RegisterGraphicClass(const TGraphicClass &graphicClass)
{
    // The first class of a name stays and a later one is ignored, whatever its case. Only the
    // address is stored, so the object passed in must outlive the list's use.
    if (!FindGraphicClass(graphicClass.Name))
        KnownClasses().push_back(&graphicClass);
}

const TGraphicClass *FindGraphicClass(const QString &name)
{
    for (const TGraphicClass *known : KnownClasses())
        if (known->Name.compare(name, Qt::CaseInsensitive) == 0)
            return known;
    return nullptr;
}

std::unique_ptr<TGraphic> CreateGraphicOfClass(const TGraphicClass &graphicClass)
{
    return graphicClass.Create();
}

std::function<std::unique_ptr<TGraphic>(const TGraphicClass &)> GraphicFactoryHook = CreateGraphicOfClass;
std::function<void(TGraphic &)> GraphicImportHook;

std::unique_ptr<TGraphic> NewGraphicOfClass(const TGraphicClass &graphicClass)
{
    // The hook is tested first because calling an empty std::function throws.
    std::unique_ptr<TGraphic> graphic = GraphicFactoryHook ? GraphicFactoryHook(graphicClass) : nullptr;
    // A hook that makes nothing leaves the job to the class itself rather than to every caller.
    return graphic ? std::move(graphic) : CreateGraphicOfClass(graphicClass);
}

std::unique_ptr<TGraphic> CopyGraphic(const TGraphic &graphic)
{
    // A host's hook may make another class than the one asked for; Assign then takes over the
    // pixels and what both classes share.
    std::unique_ptr<TGraphic> copy = NewGraphicOfClass(graphic.GraphicClass());
    copy->Assign(graphic);
    return copy;
}

void CallGraphicImportHook(TGraphic &graphic)
{
    if (GraphicImportHook)
        GraphicImportHook(graphic);
}

void InitializeDrawingHelpers()
{
    // Replaces hooks a host has set, so a host sets its own after this call.
    GraphicFactoryHook = CreateGraphicOfClass;
    GraphicImportHook = nullptr;
}

} // namespace dv
