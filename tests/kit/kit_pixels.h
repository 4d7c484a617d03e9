#pragma once

#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

// Pixel probes and palette set-up for tests of the kit's painting.
namespace kit_test {

inline bv::TColor PixelAt(const QImage &image, int x, int y)
{
    return bv::platform::FromQColor(image.pixelColor(x, y));
}

inline bv::TColor PixelAt(const QImage &image, QPoint at)
{
    return PixelAt(image, at.x(), at.y());
}

// A palette slot as the RGB value painting gives it.
inline bv::TColor Rgb(kit::TKitColor slot)
{
    return bv::platform::ColorToRGB(kit::KitColor(slot));
}

inline bv::TColor Rgb(bv::TColor color)
{
    return bv::platform::ColorToRGB(color);
}

inline QImage GrabImage(QWidget *widget)
{
    QApplication::processEvents();
    return widget->grab().toImage();
}

// The kit palette from one base colour for the lifetime of the scope; the start-up table again
// afterwards.
class ScopedBaseColor
{
public:
    explicit ScopedBaseColor(bv::TColor base) { kit::KitSetBaseColor(base); }
    ~ScopedBaseColor() { kit::KitResetPalette(); }
    ScopedBaseColor(const ScopedBaseColor &) = delete;
    ScopedBaseColor &operator=(const ScopedBaseColor &) = delete;
};

} // namespace kit_test
