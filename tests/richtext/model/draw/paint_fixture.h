#pragma once

#include "platform/canvas.h"
#include "platform/sys_color.h"
#include "richtext/model/draw/graphic.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace dv::paint_test {

// A bitmap of one colour with a differently coloured top-left pixel, so that placements and copies
// show where they start.
inline std::unique_ptr<TBitmap> MarkedBitmap(int width, int height, QRgb fill, QRgb corner)
{
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(width, height);
    bitmap->Pixels().fill(fill);
    bitmap->Pixels().setPixel(0, 0, corner);
    return bitmap;
}

// A white image to paint on through a canvas, with system colours fixed to the Windows defaults.
class PaintTest : public ::testing::Test
{
protected:
    void SetUp() override { bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults); }

    void Reset(int width, int height)
    {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(Qt::white);
    }

    template <class Paint> void PaintWith(Paint paint)
    {
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter);
        paint(canvas);
    }

    // The pixel as 0xRRGGBB.
    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    bool IsInk(int x, int y) const { return At(x, y) != 0xFFFFFF; }

    QImage image{160, 100, QImage::Format_RGB32};
};

} // namespace dv::paint_test
