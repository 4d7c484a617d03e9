#include "kit/nolt_png_image_list.h"

#include <QFile>
#include <QPainter>
#include <algorithm>

namespace kit {

namespace {

constexpr qsizetype kMinimumData = 2;

} // namespace

QImage KitPngToBitmap32(const QImage &png)
{
    if (png.isNull())
        return {};
    QImage bitmap = png.convertToFormat(QImage::Format_ARGB32);
    // Drawn pixel for pixel, whatever resolution the file states.
    bitmap.setDevicePixelRatio(1.0);
    return bitmap;
}

TNoltPngImageList::TNoltPngImageList(int width, int height) : TImageList(width, height) {}

int TNoltPngImageList::Count() const
{
    return static_cast<int>(FEntries.size());
}

int TNoltPngImageList::AddPng(const QByteArray &data)
{
    FEntries.append(TPngEntry{kUndecoded, data});
    return Count() - 1;
}

int TNoltPngImageList::AddPngFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EKitImageError(QStringLiteral("Cannot read image file %1").arg(path).toStdString());
    return AddPng(file.readAll());
}

int TNoltPngImageList::Decode(int index) const
{
    if (index < 0 || index >= Count())
        return kUnreadable;
    const TPngEntry &entry = FEntries[index];
    if (entry.cacheIndex != kUndecoded)
        return entry.cacheIndex;
    if (entry.data.size() < kMinimumData) {
        entry.cacheIndex = kUnreadable;
        return kUnreadable;
    }
    const QImage bitmap = KitPngToBitmap32(QImage::fromData(entry.data, "PNG"));
    if (bitmap.isNull()) {
        entry.cacheIndex = kUnreadable;
        return kUnreadable;
    }
    FCache.append(bitmap);
    entry.cacheIndex = static_cast<int>(FCache.size()) - 1;
    return entry.cacheIndex;
}

void TNoltPngImageList::DrawAlpha(int index, QPainter &painter, int x, int y, int alpha) const
{
    const int cached = Decode(index);
    if (cached < 0)
        return;
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(painter.opacity() * std::clamp(alpha, 0, 255) / 255.0);
    painter.drawImage(x, y, FCache[cached]);
    painter.restore();
}

QImage TNoltPngImageList::Bitmap32(int index) const
{
    const int cached = Decode(index);
    return cached < 0 ? QImage() : FCache[cached];
}

void TNoltPngImageList::DoDraw(QPainter &painter, int x, int y, int index, bool enabled) const
{
    DrawAlpha(index, painter, x, y, enabled ? 255 : DisabledAlpha);
}

} // namespace kit
