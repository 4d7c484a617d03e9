/*
 * Checks an image list that keeps PNG data, decodes it when a picture is needed and draws it with
 * its own transparency. The helpers build a small picture with known alpha values, encode it in
 * memory and draw it on a white canvas, where the blended colours can be worked out by hand.
 * Entries are addressed by the index that adding them returned, and unreadable data still takes up
 * an index.
 */
#include "kit/nolt_png_image_list.h"

#include "kit_pixels.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kit;
using namespace kit_test;

namespace {

QByteArray PngBytes(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, "PNG"));
    return bytes;
}

// 4 x 4: opaque red, with a half-transparent green pixel at (1, 1) and a clear one at (2, 2).
QImage AlphaPicture()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 255));
    image.setPixelColor(1, 1, QColor(0, 255, 0, 128));
    // The clear pixel carries full blue, so a draw that ignored alpha would leave a blue spot on
    // the canvas.
    image.setPixelColor(2, 2, QColor(0, 0, 255, 0));
    return image;
}

QImage Canvas()
{
    QImage canvas(10, 10, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    return canvas;
}

QImage Drawn(const std::function<void(QPainter &)> &draw)
{
    QImage canvas = Canvas();
    QPainter painter(&canvas);
    draw(painter);
    // Painting has to be finished before the canvas is handed out as a result.
    painter.end();
    return canvas;
}

// Each channel within one step of the expected value (blending rounds).
void ExpectNear(const QColor &actual, const QColor &expected)
{
    // Alpha is not compared, as the canvas format has none.
    EXPECT_NEAR(actual.red(), expected.red(), 1);
    EXPECT_NEAR(actual.green(), expected.green(), 1);
    EXPECT_NEAR(actual.blue(), expected.blue(), 1);
}

} // namespace

TEST(NoltPngImageList, DrawsBlendedWithThePicturesAlpha)
{
    TNoltPngImageList list;
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.AddPng(PngBytes(AlphaPicture())), 0);
    EXPECT_EQ(list.Count(), 1);

    const QImage canvas = Drawn([&](QPainter &p) { list.DrawAlpha(0, p, 3, 2, 255); });
    ExpectNear(canvas.pixelColor(3, 2), QColor(255, 0, 0));
    // Picture pixel (1, 1) lands at (3 + 1, 2 + 1). Red and blue keep 255 - 128 = 127 of the
    // white, and green is 255 on both sides.
    ExpectNear(canvas.pixelColor(4, 3), QColor(127, 255, 127)); // half green over white
    ExpectNear(canvas.pixelColor(5, 4), QColor(255, 255, 255)); // clear: the canvas shows
    ExpectNear(canvas.pixelColor(2, 2), QColor(255, 255, 255)); // left of the picture
}

TEST(NoltPngImageList, MasterAlphaAndTheDisabledLook)
{
    TNoltPngImageList list;
    list.AddPng(PngBytes(AlphaPicture()));
    const QImage half = Drawn([&](QPainter &p) { list.DrawAlpha(0, p, 0, 0, 128); });
    // Master alpha 128 over an opaque red pixel lets 255 - 128 = 127 of the white's green and blue
    // through.
    ExpectNear(half.pixelColor(0, 0), QColor(255, 127, 127));

    // The image list's own draw: opaque when enabled, at alpha 96 when disabled.
    const QImage enabled = Drawn([&](QPainter &p) { list.Draw(p, 0, 0, 0, true); });
    ExpectNear(enabled.pixelColor(0, 0), QColor(255, 0, 0));
    const QImage disabled = Drawn([&](QPainter &p) { list.Draw(p, 0, 0, 0, false); });
    // With an alpha of 96 this is 255 - 96 = 159.
    const int kept = 255 - 255 * TNoltPngImageList::DisabledAlpha / 255;
    ExpectNear(disabled.pixelColor(0, 0), QColor(255, kept, kept));
}

TEST(NoltPngImageList, PicturesWithoutAlphaAreOpaque)
{
    QImage opaque(3, 3, QImage::Format_RGB32);
    opaque.fill(QColor(10, 20, 30));
    const QByteArray bytes = PngBytes(opaque);
    const QImage decoded = QImage::fromData(bytes, "PNG");
    // Without this the test could pass on a picture that had an alpha channel after all.
    ASSERT_FALSE(decoded.hasAlphaChannel());

    const QImage bitmap = KitPngToBitmap32(decoded);
    EXPECT_EQ(bitmap.format(), QImage::Format_ARGB32);
    EXPECT_EQ(bitmap.pixelColor(2, 2), QColor(10, 20, 30, 255));
    EXPECT_TRUE(KitPngToBitmap32(QImage()).isNull());

    // A palette picture with a transparent entry keeps that entry clear.
    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({qRgba(0, 0, 0, 0), qRgba(0, 0, 255, 255)});
    // For an indexed picture setPixel takes the place in the colour table, not a colour.
    indexed.setPixel(0, 0, 0);
    indexed.setPixel(1, 0, 1);
    const QImage fromIndexed = KitPngToBitmap32(QImage::fromData(PngBytes(indexed), "PNG"));
    EXPECT_EQ(fromIndexed.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(fromIndexed.pixelColor(1, 0), QColor(0, 0, 255, 255));
}

TEST(NoltPngImageList, DecodesEachEntryOnceAndSkipsUnreadableOnes)
{
    TNoltPngImageList list;
    list.AddPng(PngBytes(AlphaPicture()));
    // Empty data, a single byte and plain text: each is accepted and counted here, and turns out
    // to be unreadable only when it is decoded.
    list.AddPng(QByteArray());
    list.AddPng(QByteArray("\x89", 1));
    list.AddPng(QByteArray("not a picture at all"));
    EXPECT_EQ(list.Count(), 4);

    QImage canvas = Canvas();
    QPainter painter(&canvas);
    // Runs one step past both ends of the four entries; -1 and 4 must draw nothing and do no harm.
    for (int index = -1; index <= 4; ++index)
        list.DrawAlpha(index, painter, 5, 5, 255);
    list.DrawAlpha(0, painter, 0, 0, 255);
    painter.end();
    EXPECT_EQ(list.DecodedCount(), 1); // the second draw of entry 0 reused its picture
    ExpectNear(canvas.pixelColor(5, 5), QColor(255, 0, 0));
    // Entry 0 drawn at (5, 5) covers 5 to 8 in both directions, so (9, 9) shows what the other
    // indexes left behind.
    ExpectNear(canvas.pixelColor(9, 9), QColor(255, 255, 255)); // only entry 0 drew anything
    EXPECT_TRUE(list.Bitmap32(1).isNull());
    EXPECT_TRUE(list.Bitmap32(3).isNull());
    EXPECT_EQ(list.Bitmap32(0).size(), QSize(4, 4));
    EXPECT_EQ(list.DecodedCount(), 1);
}

TEST(NoltPngImageList, DrawsFilesAtTheirPixelSizeWhateverResolutionTheyState)
{
    QImage picture = AlphaPicture();
    picture.setDotsPerMeterX(5669); // 144 dpi
    picture.setDotsPerMeterY(5669);
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Qt gives a file whose name ends in @2x a device pixel ratio of 2, which would shrink the 4 x
    // 4 picture to 2 x 2 when drawn. Pixel (3, 3) being red shows that this does not happen.
    const QString path = folder.filePath(QStringLiteral("picture@2x.png"));
    ASSERT_TRUE(picture.save(path, "PNG"));

    TNoltPngImageList list(16, 16);
    EXPECT_EQ(list.AddPngFile(path), 0);
    const QImage canvas = Drawn([&](QPainter &p) { list.DrawAlpha(0, p, 0, 0, 255); });
    ExpectNear(canvas.pixelColor(3, 3), QColor(255, 0, 0));
    // The list was made for 16 x 16, yet the picture ends after four pixels and is not stretched.
    ExpectNear(canvas.pixelColor(4, 3), QColor(255, 255, 255));
    ExpectNear(canvas.pixelColor(3, 4), QColor(255, 255, 255));

    EXPECT_THROW(list.AddPngFile(folder.filePath(QStringLiteral("missing.png"))), EKitImageError);
    // A missing file throws and leaves no entry, unlike unreadable bytes given to AddPng.
    EXPECT_EQ(list.Count(), 1);
}
