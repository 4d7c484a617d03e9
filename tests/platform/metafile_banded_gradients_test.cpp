// Gradients as exporters write them: bands of flat colour side by side, and a shape filled with such bands
// by inverting passes (the bands inverted on, the shape filled black, the bands inverted off again).
#include "platform/metafile/metafile_player.h"

#include "support/metafile_writer.h"
#include "support/pixel_count.h"
#include "support/played_metafile.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace bv::platform;
using namespace bv::testing;

namespace {

constexpr int InvertingR2Not = 6, InvertingR2XorPen = 7, InvertingR2CopyPen = 13;

// Records of a Windows metafile for a grey band across a white box 100 x 60 (96 to the inch).
WmfWriter GreyBandPicture()
{
    WmfWriter wmf(QRect(0, 0, 100, 60), 96);
    wmf.CreatePen(5, 0, BlackPixel).SelectObject(0).CreateBrush(0xFF808080).SelectObject(1);
    wmf.Rectangle(QRect(0, 20, 100, 20));
    return wmf;
}

void AddPolygon(WmfWriter &wmf, std::initializer_list<QPoint> corners)
{
    MetafileFields points;
    points.I16(static_cast<int>(corners.size()));
    for (const QPoint corner : corners)
        points.I16(corner.x()).I16(corner.y());
    wmf.RecordBytes(0x0324, points.Bytes());
}

void AddTriangle(WmfWriter &wmf)
{
    AddPolygon(wmf, {QPoint(5, 55), QPoint(50, 3), QPoint(95, 55)});
}

QImage PlayedAt(const QByteArray &metafile, qreal ratio)
{
    QImage image(QSize(100, 60) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(PlayMetafile(painter, metafile, QRectF(0, 0, 100, 60)), MetafilePlayback::Played);
    return image;
}

} // namespace

// A shape with slanted sides painted twice in an inverting mode leaves every pixel as it was, its edges too,
// at any device pixel ratio.
TEST(MetafileBandedGradients, PaintingTwiceRestoresEveryPixel)
{
    for (const int mode : {InvertingR2XorPen, InvertingR2Not}) {
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(::testing::Message() << "mode " << mode << " ratio " << ratio);
            WmfWriter wmf = GreyBandPicture();
            const QImage before = PlayedAt(wmf.Bytes(), ratio);
            wmf.CreateBrush(0xFFFF4000).SelectObject(2).Record(0x0104, {mode});
            AddTriangle(wmf);
            AddTriangle(wmf);
            EXPECT_EQ(DifferingShare(PlayedAt(wmf.Bytes(), ratio), before, 0), 0);
        }
    }
}

// Inverted on, masked by a black shape, inverted off: the colour stays inside the mask only, and outside it
// the picture is untouched.
TEST(MetafileBandedGradients, MasksAColourByABlackShape)
{
    WmfWriter wmf = GreyBandPicture();
    const QImage before = PlayedAt(wmf.Bytes(), 1);
    wmf.CreateBrush(0xFFFF4000).SelectObject(2).Record(0x0104, {InvertingR2XorPen});
    AddTriangle(wmf);
    wmf.Record(0x0104, {InvertingR2CopyPen}).CreateBrush(BlackPixel).SelectObject(3).Rectangle(QRect(30, 30, 40, 30));
    wmf.SelectObject(2).Record(0x0104, {InvertingR2XorPen});
    AddTriangle(wmf);
    const QImage image = PlayedAt(wmf.Bytes(), 1);
    EXPECT_EQ(DifferingShare(image.copy(0, 0, 100, 30), before.copy(0, 0, 100, 30), 0), 0);
    EXPECT_EQ(DifferingShare(image.copy(0, 30, 30, 30), before.copy(0, 30, 30, 30), 0), 0);
    EXPECT_EQ(DifferingShare(image.copy(70, 30, 30, 30), before.copy(70, 30, 30, 30), 0), 0);
    EXPECT_EQ(CountNear(image, QRectF(45, 40, 10, 10), 0xFFFF4000), 100);
}

// Bands a third of a pixel tall, drawn one after another over a box, fill every pixel of it fully: no
// lighter seams where two bands meet inside a pixel.
TEST(MetafileBandedGradients, AbuttingBandsLeaveNoSeams)
{
    for (const qreal ratio : {1.0, 1.5}) {
        SCOPED_TRACE(::testing::Message() << "ratio " << ratio);
        WmfWriter wmf(QRect(0, 0, 300, 180), 288);
        wmf.CreatePen(5, 0, BlackPixel).SelectObject(0).CreateBrush(0xFF2040C0).SelectObject(1);
        for (int top = 30; top < 150; ++top)
            AddPolygon(wmf, {QPoint(270, top + 1), QPoint(30, top + 1), QPoint(30, top), QPoint(270, top)});
        const QImage image = PlayedAt(wmf.Bytes(), ratio);
        const QRect inside = QRectF(QPointF(11, 11) * ratio, QSizeF(78, 38) * ratio).toRect();
        QImage band(inside.size(), QImage::Format_RGB32);
        band.fill(0xFF2040C0);
        EXPECT_EQ(DifferingShare(image.copy(inside), band, 0), 0);
    }
}

// A picture whose placeable box counts few units (ten pixels each here) while its window is fine: a shape
// inverted through a clip that ends inside those units is inverted up to the clip's edges exactly, and a
// clip smaller than one unit still lets it through.
TEST(MetafileBandedGradients, InvertingKeepsToAClipFinerThanTheDeviceUnits)
{
    const struct
    {
        QRect Clip;   // logical units, a tenth of a pixel each
        QRect Inside; // the pixels whose centres it covers
    } cases[] = {{QRect(130, 98, 740, 404), QRect(13, 10, 74, 40)}, {QRect(412, 212, 46, 36), QRect(41, 21, 5, 4)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << "clip " << c.Clip.x() << "," << c.Clip.y());
        WmfWriter wmf(QRect(0, 0, 10, 6), 96);
        wmf.SetMapMode(8).SetWindowOrg(0, 0).SetWindowExt(1000, 600);
        wmf.Record(0x0416, {c.Clip.bottom() + 1, c.Clip.right() + 1, c.Clip.top(), c.Clip.left()});
        wmf.CreatePen(5, 0, BlackPixel).SelectObject(0).Record(0x0104, {InvertingR2Not});
        wmf.Rectangle(QRect(0, 0, 1000, 600));
        const QImage image = PlayedAt(wmf.Bytes(), 1);
        EXPECT_EQ(CountNear(image, c.Inside, BlackPixel), c.Inside.width() * c.Inside.height());
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 100, 60), BlackPixel), c.Inside.width() * c.Inside.height());
    }
}
