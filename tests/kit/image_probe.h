#pragma once

#include "base/color.h"
#include "kit_pixels.h"
#include "platform/sys_color.h"

#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <vector>

// Painting into a small image and reading it back, for tests of drawing code.
namespace kit_test {

constexpr bv::TColor kPaper = bv::RGBColor(1, 2, 3);
constexpr bv::TColor kFirst = bv::RGBColor(200, 0, 0);
constexpr bv::TColor kSecond = bv::RGBColor(0, 0, 200);

// An image of the given size filled with the paper colour, then painted by draw.
inline QImage Draw(int width, int height, const std::function<void(QPainter &)> &draw)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(bv::platform::ToQColor(kPaper));
    QPainter painter(&image);
    draw(painter);
    return image;
}

// Rows of the image as letters: '.' paper, 'a' first colour, 'b' second colour, '?' other.
inline std::vector<std::string> Map(const QImage &image)
{
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
        std::string row;
        for (int x = 0; x < image.width(); ++x) {
            const bv::TColor c = PixelAt(image, x, y);
            row += c == kPaper ? '.' : c == kFirst ? 'a' : c == kSecond ? 'b' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

} // namespace kit_test
