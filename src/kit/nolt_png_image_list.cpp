/*
 * Stores PNG data as given and turns it into pictures on demand. Adding only appends an entry;
 * drawing asks Bitmap32 for a picture, which goes through Decode. Decode fills FCache and notes in
 * the entry where the result lies, or that there is none, so const drawing calls do change the
 * mutable cache.
 */
#include "kit/nolt_png_image_list.h"

#include "platform/paint_surface.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <algorithm>

namespace kit {

namespace {

constexpr qsizetype kMinimumData = 2;

} // namespace

QImage KitPngToBitmap32(const QImage &png, qreal ratio)
{
    if (png.isNull())
        return {};
    QImage bitmap = png.convertToFormat(QImage::Format_ARGB32);
    bitmap.setDevicePixelRatio(ratio);
    return bitmap;
}

namespace {

QImage DecodePng(const QByteArray &data, qreal ratio)
{
    // This also covers an entry without a double-density PNG: its empty data gives a null picture.
    if (data.size() < kMinimumData)
        return {};
    return KitPngToBitmap32(QImage::fromData(data, "PNG"), ratio);
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKitImageError(QStringLiteral("Cannot read image file %1").arg(path).toStdString());
    return file.readAll();
}

} // namespace

TNoltPngImageList::TNoltPngImageList(int width, int height) : TImageList(width, height) {}

int TNoltPngImageList::Count() const
{
    return static_cast<int>(FEntries.size());
}

int TNoltPngImageList::AddPng(const QByteArray &data, const QByteArray &data2x)
{
    FEntries.append(TPngEntry{kUndecoded, data, data2x});
    return Count() - 1;
}

int TNoltPngImageList::AddPngFile(const QString &path)
{
    const QFileInfo info(path);
    const QString path2x = info.dir().filePath(info.completeBaseName() + QStringLiteral("@2x.") + info.suffix());
    // Both files are read before anything is appended, so an exception leaves the list unchanged.
    const QByteArray data = ReadFile(path);
    return AddPng(data, QFileInfo::exists(path2x) ? ReadFile(path2x) : QByteArray());
}

int TNoltPngImageList::Decode(int index) const
{
    if (index < 0 || index >= Count())
        return kUnreadable;
    const TPngEntry &entry = FEntries[index];
    if (entry.cacheIndex != kUndecoded)
        return entry.cacheIndex;
    const QImage bitmap = DecodePng(entry.data, 1.0);
    if (bitmap.isNull()) {
        // The failure is remembered, so unreadable data is tried only once. The double-density
        // data is not tried at all without a normal picture.
        entry.cacheIndex = kUnreadable;
        return kUnreadable;
    }
    // Cache positions follow the order of first use, not the entry order: if entry 5 is decoded
    // first, it gets position 0.
    FCache.append(TDecoded{bitmap, DecodePng(entry.data2x, 2.0)});
    entry.cacheIndex = static_cast<int>(FCache.size()) - 1;
    return entry.cacheIndex;
}

void TNoltPngImageList::DrawAlpha(int index, QPainter &painter, int x, int y, int alpha) const
{
    const QImage picture = Bitmap32(index, bv::platform::PaintSurfaceRatio(painter));
    if (picture.isNull())
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Scales the painter's own opacity instead of replacing it: 0.5 with alpha 96 gives 0.5 * 96 /
    // 255, about 0.19.
    painter.setOpacity(painter.opacity() * std::clamp(alpha, 0, 255) / 255.0);
    // A picture of more than one pixel per logical pixel is drawn at its logical size.
    painter.drawImage(QPoint(x, y), picture);
    painter.restore();
}

QImage TNoltPngImageList::Bitmap32(int index, qreal ratio) const
{
    const int cached = Decode(index);
    if (cached < 0)
        return {};
    const TDecoded &decoded = FCache[cached];
    return ratio > 1.0 && !decoded.twice.isNull() ? decoded.twice : decoded.normal;
}

void TNoltPngImageList::DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    DrawAlpha(index, painter, x, y, enabled ? 255 : DisabledAlpha);
}

} // namespace kit
