#pragma once

// Photo-sized pictures as JPEG and PNG files for tests and benchmarks of how pictures are kept.

#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace dv_test {

// width x height pixels of a soft gradient with a red square in the top-left quarter, transparent on the right
// half when alpha.
inline QImage PhotoPixels(int width, int height, bool alpha)
{
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool square = x < width / 4 && y < height / 4;
            line[x] = square ? qRgb(255, 0, 0) : qRgba(x * 255 / width, y * 255 / height, 160, 255);
            if (alpha && x >= width / 2)
                line[x] = qRgba(0, 0, 0, 0);
        }
    }
    return image;
}

// Those pixels encoded as format ("JPEG" or "PNG").
inline QByteArray PhotoFile(const char *format, int width, int height, bool alpha = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    PhotoPixels(width, height, alpha).save(&buffer, format, 85);
    return bytes;
}

} // namespace dv_test
