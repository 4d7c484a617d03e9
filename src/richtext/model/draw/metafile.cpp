#include "richtext/model/draw/metafile.h"

#include "base/byte_io.h"
#include "platform/canvas.h"
#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_record_types.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/rtf/rtf_metafile_bitmap.h"

#include <QIODevice>
#include <QPaintEngine>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace dv {

namespace {

// The part of an enhanced metafile's header that holds its frame.
constexpr qsizetype EnhancedHeaderSize = 88;
// Hundredths of a millimetre in an inch, and the largest size a metafile may claim (ten metres).
constexpr int64_t MMPerInch = 2540;
constexpr int64_t MaxMMSize = 1000000;
// The picture a metafile shows is at most this many pixels a side, and the one kept for the screen at
// most MaxCachedSide.
constexpr int MaxShownSide = 2048;
constexpr int MaxCachedSide = 4096;

// A field of a header whose size the caller has checked.
template <class T> T MetafileHeaderField(QByteArrayView data, qsizetype offset)
{
    return bv::ReadLE<T>(data, offset).value_or(T{});
}

// The 22-byte header that places a Windows metafile: its extent in logical units of which inch make an inch.
QByteArray PlaceableHeader(int inch, int width, int height)
{
    QByteArray header(bv::platform::PlaceableMetafileHeaderSize, '\0');
    char *data = header.data();
    qToLittleEndian<uint32_t>(bv::platform::PlaceableMetafileKey, data);
    qToLittleEndian<int16_t>(static_cast<int16_t>(width), data + 10);
    qToLittleEndian<int16_t>(static_cast<int16_t>(height), data + 12);
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(inch), data + 14);
    // The checksum is the exclusive or of the ten 16-bit words before it.
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<uint16_t>(data + 2 * i);
    qToLittleEndian<uint16_t>(checksum, data + 20);
    return header;
}

// A window origin or extent record: its size in words, its function, two coordinates.
constexpr uint32_t WindowRecordWords = 5;

// Whether the records set their window's extent before they end; a record whose size does not fit ends
// the search.
bool SetsWindowExtent(QByteArrayView wmf)
{
    using bv::ReadLE;
    for (qsizetype offset = bv::platform::WindowsMetafileHeaderSize;;) {
        const auto words = ReadLE<uint32_t>(wmf, offset);
        const auto function = ReadLE<uint16_t>(wmf, offset + 4);
        if (!words || !function || *words < 3 || *words > static_cast<uint64_t>(wmf.size() - offset) / 2)
            return false;
        if (*function == bv::platform::META_SETWINDOWEXT)
            return true;
        if (*function == bv::platform::META_EOF)
            return false;
        offset += 2 * static_cast<qsizetype>(*words);
    }
}

// The records with a window at 0, 0 of the given extent set before all others, the header's sizes counting
// the two new records: the whole size in 16-bit words at offset 6, the largest record's at 12.
QByteArray WithWindow(QByteArrayView wmf, QSize extent)
{
    QByteArray header = wmf.first(bv::platform::WindowsMetafileHeaderSize).toByteArray();
    char *fields = header.data();
    qToLittleEndian<uint32_t>(qFromLittleEndian<uint32_t>(fields + 6) + 2 * WindowRecordWords, fields + 6);
    qToLittleEndian<uint32_t>(std::max(qFromLittleEndian<uint32_t>(fields + 12), WindowRecordWords), fields + 12);
    bv::ByteWriter window;
    // Each record's coordinates: y, then x.
    const auto windowRecord = [&window](uint16_t function, int y, int x) {
        window.WriteUInt32(WindowRecordWords);
        window.WriteUInt16(function);
        window.WriteInt16(static_cast<int16_t>(y));
        window.WriteInt16(static_cast<int16_t>(x));
    };
    windowRecord(bv::platform::META_SETWINDOWORG, 0, 0);
    windowRecord(bv::platform::META_SETWINDOWEXT, extent.height(), extent.width());
    return header + window.Data() + wmf.sliced(bv::platform::WindowsMetafileHeaderSize).toByteArray();
}

bool ValidMMSize(int64_t size)
{
    return size > 0 && size <= MaxMMSize;
}

// The size on the screen of a size in hundredths of a millimetre: each side at least 1 pixel; a picture
// whose longer side would pass MaxShownSide is scaled down whole, so that it keeps its proportions.
QSize ShownSize(int mmWidth, int mmHeight)
{
    const auto pixels = [](int64_t mm) { return (mm * GetScreenPixelsPerInch() + MMPerInch / 2) / MMPerInch; };
    int64_t width = pixels(mmWidth);
    int64_t height = pixels(mmHeight);
    if (const int64_t larger = std::max(width, height); larger > MaxShownSide) {
        width = (width * MaxShownSide + larger / 2) / larger;
        height = (height * MaxShownSide + larger / 2) / larger;
    }
    return QSize(static_cast<int>(std::clamp<int64_t>(width, 1, MaxShownSide)),
                 static_cast<int>(std::clamp<int64_t>(height, 1, MaxShownSide)));
}

} // namespace

const TGraphicClass &TMetafile::ClassInfo()
{
    static const TGraphicClass info{QStringLiteral("TMetafile"),
                                    [] { return std::unique_ptr<TGraphic>(std::make_unique<TMetafile>()); }};
    return info;
}

bool TMetafile::Load(QByteArrayView data)
{
    FData.clear();
    FEnhanced = false;
    FInch = 0;
    SetMMSize(0, 0);
    int64_t width = 0;
    int64_t height = 0;
    int inch = 0;
    if (IsEnhancedMetafile(data)) {
        if (data.size() < EnhancedHeaderSize)
            return false;
        // The frame (left, top, right, bottom) in hundredths of a millimetre, both edges inside.
        width = int64_t{MetafileHeaderField<int32_t>(data, 32)} - MetafileHeaderField<int32_t>(data, 24) + 1;
        height = int64_t{MetafileHeaderField<int32_t>(data, 36)} - MetafileHeaderField<int32_t>(data, 28) + 1;
    } else if (data.size() > bv::platform::PlaceableMetafileHeaderSize &&
               MetafileHeaderField<uint32_t>(data, 0) == bv::platform::PlaceableMetafileKey &&
               IsWindowsMetafile(data.sliced(bv::platform::PlaceableMetafileHeaderSize))) {
        // A placeable header without units per inch is read at 1440 (twips).
        inch = MetafileHeaderField<uint16_t>(data, 14);
        if (inch == 0)
            inch = 1440;
        width = (int64_t{MetafileHeaderField<int16_t>(data, 10)} - MetafileHeaderField<int16_t>(data, 6)) * MMPerInch /
                inch;
        height = (int64_t{MetafileHeaderField<int16_t>(data, 12)} - MetafileHeaderField<int16_t>(data, 8)) * MMPerInch /
                 inch;
    } else {
        return false;
    }
    if (!ValidMMSize(width) || !ValidMMSize(height))
        return false;
    FData = data.toByteArray();
    FEnhanced = inch == 0;
    FInch = inch;
    SetMMSize(static_cast<int>(width), static_cast<int>(height));
    return true;
}

void TMetafile::SetMMSize(int mmWidth, int mmHeight)
{
    FMMWidth = mmWidth;
    FMMHeight = mmHeight;
    FShownSize = FData.isEmpty() ? QSize() : ShownSize(mmWidth, mmHeight);
    FImage = QImage();
    FCache = QImage();
}

QImage TMetafile::Rendered(QSize size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    bv::platform::PlayMetafile(painter, FData, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void TMetafile::MakeImage() const
{
    if (FImage.isNull() && !FData.isEmpty())
        FImage = Rendered(FShownSize);
}

void TMetafile::Paint(QPainter &painter, const QRectF &target) const
{
    // A raster device gets the picture drawn once at its pixel size; vectors go to any other device and
    // through transforms that turn or shear, and where the picture would be too large to keep.
    const QTransform &transform = painter.deviceTransform();
    const bool raster = painter.paintEngine() != nullptr && painter.paintEngine()->type() == QPaintEngine::Raster;
    if (raster && !transform.isRotating()) {
        const QRectF pixels = transform.mapRect(target);
        const QSize size(std::max(1, qRound(pixels.width())), std::max(1, qRound(pixels.height())));
        if (size.width() <= MaxCachedSide && size.height() <= MaxCachedSide) {
            if (size == FShownSize) {
                painter.drawImage(target, Image());
                return;
            }
            if (size != FCache.size())
                FCache = Rendered(size);
            painter.drawImage(target, FCache);
            return;
        }
    }
    bv::platform::PlayMetafile(painter, FData, target);
}

void TMetafile::Draw(bv::platform::Canvas &canvas, int x, int y) const
{
    StretchDraw(canvas, bv::platform::TRect{x, y, x + Width(), y + Height()});
}

void TMetafile::StretchDraw(bv::platform::Canvas &canvas, const bv::platform::TRect &rect) const
{
    if (FData.isEmpty() || rect.Right <= rect.Left || rect.Bottom <= rect.Top)
        return;
    canvas.PaintWith([&](QPainter &painter) { Paint(painter, QRectF(rect.ToQRect())); });
}

bool TMetafile::SetWindowsMetafile(QByteArrayView records, int mmWidth, int mmHeight, QSize extent)
{
    if (!IsWindowsMetafile(records) || !ValidMMSize(mmWidth) || !ValidMMSize(mmHeight)) {
        Load({});
        return false;
    }
    // Records without a window draw in units of their own, which only the picture's extent in those units
    // ties to its size (the placeable header made below would take them as twips).
    const bool windowNeeded = extent.width() > 0 && extent.height() > 0 && extent.width() <= INT16_MAX &&
                              extent.height() <= INT16_MAX && !SetsWindowExtent(records);
    const QByteArray withWindow = windowNeeded ? WithWindow(records, extent) : QByteArray();
    if (windowNeeded)
        records = withWindow;
    // Twips, or fewer units per inch where the size would not fit the header's 16-bit extent.
    const int64_t larger = std::max(mmWidth, mmHeight);
    const int inch = static_cast<int>(std::min<int64_t>(1440, 32767 * MMPerInch / larger));
    const QByteArray header = PlaceableHeader(inch, static_cast<int>(mmWidth * int64_t{inch} / MMPerInch),
                                              static_cast<int>(mmHeight * int64_t{inch} / MMPerInch));
    if (!Load(header + records.toByteArray()))
        return false;
    // The header's units round the size; the size given stays exact.
    SetMMSize(mmWidth, mmHeight);
    return true;
}

QByteArrayView TMetafile::Records() const
{
    return FEnhanced || FData.isEmpty() ? QByteArrayView(FData)
                                        : QByteArrayView(FData).sliced(bv::platform::PlaceableMetafileHeaderSize);
}

void TMetafile::Assign(const TGraphic &source)
{
    const auto *metafile = dynamic_cast<const TMetafile *>(&source);
    if (metafile == nullptr) {
        // Only a metafile gives a metafile its records.
        Load({});
        return;
    }
    // The copy shares the bytes, and the picture when the source has drawn it already.
    FData = metafile->FData;
    FEnhanced = metafile->FEnhanced;
    FInch = metafile->FInch;
    FMMWidth = metafile->FMMWidth;
    FMMHeight = metafile->FMMHeight;
    FShownSize = metafile->FShownSize;
    FImage = metafile->FImage;
    FCache = QImage();
}

bool TMetafile::LoadFromStream(QIODevice &stream)
{
    return Load(stream.readAll());
}

bool TMetafile::SaveToStream(QIODevice &stream) const
{
    return !FData.isEmpty() && stream.write(FData) == FData.size();
}

} // namespace dv
