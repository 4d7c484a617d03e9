#pragma once

#include <QImage>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

namespace bv::testing {

// Pixels (device pixels) in a region of the image (logical pixels) whose red, green and blue each lie
// within 40 of a colour's.
inline int CountNear(const QImage &image, QRectF logical, QRgb colour)
{
    const qreal ratio = image.devicePixelRatio();
    const QRect region = QRectF(logical.topLeft() * ratio, logical.size() * ratio).toRect() & image.rect();
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) < 40 && std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                std::abs(qBlue(p) - qBlue(colour)) < 40)
                ++count;
        }
    return count;
}

// Pixels of exactly one colour in a rectangle of device pixels, clipped to the image (right and bottom
// exclusive).
inline int CountExactly(const QImage &image, QRgb colour, int left, int top, int right, int bottom)
{
    int count = 0;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
            count += image.pixel(x, y) == colour ? 1 : 0;
    return count;
}

// Pixels of the whole image darker than mid grey: how much ink a drawing left.
inline int CountInked(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return count;
}

// The share (0 to 1) of the pixels of two images of one size that differ by more than tolerance in red,
// green or blue; 1 for images of different sizes.
inline double DifferingShare(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size() || a.isNull())
        return 1;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance || std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++differing;
        }
    return double(differing) / (double(a.width()) * a.height());
}

// Where the pixels near a colour lie in an image, and how many there are.
struct ColourExtent
{
    QRect Box;
    int Count = 0;
};

inline ColourExtent ExtentOf(const QImage &image, QRgb colour)
{
    ColourExtent extent;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - qRed(colour)) + std::abs(qGreen(p) - qGreen(colour)) +
                    std::abs(qBlue(p) - qBlue(colour)) <
                60) {
                extent.Box |= QRect(x, y, 1, 1);
                ++extent.Count;
            }
        }
    return extent;
}

} // namespace bv::testing
