#include "editor_fixture.h"

#include <QPixmap>

#include <gtest/gtest.h>

namespace dv {
namespace {

// The control as a screen of ratio device pixels per pixel shows it.
QImage Rendered(QWidget &control, qreal ratio)
{
    QPixmap pixmap(control.size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::magenta);
    control.render(&pixmap);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// Of the 2 x 2 blocks of device pixels (at even coordinates) that hold ink, how many and how many of them
// are not one colour. An enlarged 100 % picture has none of the latter.
struct InkBlocks
{
    int Inked = 0;
    int Mixed = 0;
};

InkBlocks CountInkBlocks(const QImage &image)
{
    InkBlocks blocks;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb pixels[4] = {image.pixel(x, y), image.pixel(x + 1, y), image.pixel(x, y + 1),
                                    image.pixel(x + 1, y + 1)};
            bool inked = false;
            bool mixed = false;
            for (const QRgb pixel : pixels) {
                inked = inked || qGray(pixel) < 128;
                mixed = mixed || pixel != pixels[0];
            }
            blocks.Inked += inked ? 1 : 0;
            blocks.Mixed += inked && mixed ? 1 : 0;
        }
    return blocks;
}

// Text in real fonts, in a view and in an editor, shown at 200 %: the glyphs' edges have the screen's own
// pixels (the picture is not the 100 % one enlarged), while at 100 % nothing changes.
class HighDensityPaintTest : public dv_test::EditorFixture
{
protected:
    void ShowText(dv::TCustomDocView &control)
    {
        control.SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        for (int i = 0; i < 6; ++i)
            control.DVData().AddTextItem("Sharp glyph edges, line " + QByteArray::number(i), dv_test::NormalStyle, 0);
        control.resize(320, 160);
        control.show();
        control.HandleNeeded();
        control.Format();
        QApplication::processEvents();
    }
};

TEST_F(HighDensityPaintTest, TheViewAndTheEditorPaintTextAtTheScreensDevicePixels)
{
    View = std::make_unique<TDocView>();
    View->SetStyle(&Style);
    ShowText(*View);
    ShowText(*Editor);
    for (dv::TCustomDocView *control :
         {static_cast<dv::TCustomDocView *>(View.get()), static_cast<dv::TCustomDocView *>(Editor.get())}) {
        SCOPED_TRACE(control == View.get() ? "view" : "editor");
        const QImage at100 = Rendered(*control, 1.0);
        const QImage at200 = Rendered(*control, 2.0);
        ASSERT_EQ(at200.size(), at100.size() * 2);
        const QImage enlarged = at100.scaled(at100.size() * 2, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        EXPECT_EQ(CountInkBlocks(enlarged).Mixed, 0);

        const InkBlocks blocks = CountInkBlocks(at200);
        EXPECT_GT(blocks.Inked, 500);
        EXPECT_GT(blocks.Mixed, blocks.Inked / 3);
        EXPECT_NE(at200, enlarged);
        // The same text in the same places: the 200 % picture reduced is close to the 100 % one.
        const QImage reduced = at200.scaled(at100.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        int far = 0;
        for (int y = 0; y < at100.height(); ++y)
            for (int x = 0; x < at100.width(); ++x)
                far += std::abs(qGray(reduced.pixel(x, y)) - qGray(at100.pixel(x, y))) > 128 ? 1 : 0;
        EXPECT_LT(far, at100.width() * at100.height() / 100);
    }
}

} // namespace
} // namespace dv
