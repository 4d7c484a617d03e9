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

// True when the two-pixel border of a kit control shows the keyboard focus: both rings in the
// highlight colour at the top-left corner and in the middle of the bottom edge.
inline bool ShowsFocusBorder(QWidget *control)
{
    const QImage shot = GrabImage(control);
    const int bottom = shot.height() - 1, middle = shot.width() / 2;
    const bv::TColor focus = Rgb(kit::kcHighlight);
    return PixelAt(shot, 0, 0) == focus && PixelAt(shot, 1, 1) == focus && PixelAt(shot, middle, bottom) == focus &&
           PixelAt(shot, middle, bottom - 1) == focus;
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
