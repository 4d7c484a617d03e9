// Bitmaps and mix modes in metafiles: masked copies, shaded triangles, the mix modes of pens and fills,
// device-dependent bitmaps of Windows metafiles, and the stretch modes.
#include "platform/metafile/metafile_player.h"

#include "support/metafile_writer.h"
#include "support/pixel_count.h"
#include "support/played_metafile.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

using namespace bv::platform;
using bv::testing::CountNear;
using bv::testing::EmfWriter;
using bv::testing::MetafileFields;
using bv::testing::PackedDIB;
using bv::testing::WmfWriter;

namespace {

using namespace bv::testing;

constexpr uint32_t EMR_SETROP2 = 20, EMR_SETSTRETCHBLTMODE = 21, EMR_MASKBLT = 78, EMR_GRADIENTFILL = 118;

QImage PlayedRaster(const QByteArray &metafile, QSize size)
{
    return PlayedOnWhite(metafile, size, QRectF(QPointF(0, 0), QSizeF(size)));
}

QImage Filled(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A MASKBLT record added to emf: a 40 x 40 red square copied to (20, 20) through a round mask (white
// inside the circle, black around it) by a four-part raster operation.
EmfWriter &MaskedRedSquare(EmfWriter &emf, uint32_t rop4)
{
    QImage mask = Filled(QSize(40, 40), BlackPixel);
    {
        QPainter painter(&mask);
        painter.setBrush(Qt::white);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(QRect(0, 0, 40, 40));
    }
    const QByteArray source = PackedDIB(Filled(QSize(40, 40), RedPixel));
    const QByteArray maskDib = PackedDIB(mask);
    constexpr int Fixed = 128;
    MetafileFields body;
    body.I32(0).I32(0).I32(0).I32(0).I32(20).I32(20).I32(40).I32(40).I32(rop4).I32(0).I32(0);
    body.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0).I32(0).I32(0);
    body.I32(Fixed).I32(40).I32(Fixed + 40).I32(source.size() - 40);
    body.I32(0).I32(0).I32(0);
    const int maskAt = Fixed + static_cast<int>(source.size());
    body.I32(maskAt).I32(40).I32(maskAt + 40).I32(maskDib.size() - 40);
    body.Raw(source).Raw(maskDib);
    return emf.Record(EMR_MASKBLT, body.Bytes());
}

} // namespace

// A masked copy shows the source where the mask is set and leaves the destination where it is clear: a
// red square through a round mask is a red disc.
TEST(MetafileRaster, MasksACopyByItsMask)
{
    // Foreground operation: copy the source; background: keep the destination.
    constexpr uint32_t CopyWhereSet = 0xAACC0020;
    EmfWriter emf(QRect(0, 0, 80, 80));
    const QImage image = PlayedRaster(MaskedRedSquare(emf, CopyWhereSet).Bytes(), QSize(80, 80));
    EXPECT_EQ(CountNear(image, QRectF(30, 30, 20, 20), RedPixel), 400);
    for (const QPointF corner : {QPointF(20, 20), QPointF(56, 20), QPointF(20, 56), QPointF(56, 56)})
        EXPECT_EQ(CountNear(image, QRectF(corner, QSizeF(4, 4)), WhitePixel), 16) << corner.x() << "," << corner.y();
    EXPECT_NEAR(CountNear(image, QRectF(0, 0, 80, 80), RedPixel), 3.14159 * 400, 60);
}

// Where neither operation leaves the destination, each still draws only through its part of the mask: the
// disc takes the foreground operation and the corners around it the background one.
TEST(MetafileRaster, DrawsBothOperationsOfAMaskedCopyThroughTheirParts)
{
    const struct
    {
        const char *Name;
        uint32_t Rop4;
        QRgb Disc;
        QRgb Corners;
    } cases[] = {
        {"source on the brush", 0xF0CC0020, RedPixel, BluePixel},
        {"black on the source", 0xCC000042, BlackPixel, RedPixel},
        {"inverted source on white", 0xFF330008, 0xFF00FFFF, WhitePixel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 80, 80));
        emf.CreateBrush(1, BluePixel).SelectObject(1);
        const QImage image = PlayedRaster(MaskedRedSquare(emf, c.Rop4).Bytes(), QSize(80, 80));
        EXPECT_EQ(CountNear(image, QRectF(30, 30, 20, 20), c.Disc), 400);
        for (const QPointF corner : {QPointF(20, 20), QPointF(56, 20), QPointF(20, 56), QPointF(56, 56)})
            EXPECT_EQ(CountNear(image, QRectF(corner, QSizeF(4, 4)), c.Corners), 16) << corner.x() << "," << corner.y();
        // Outside the copy nothing changes.
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 80, 18), WhitePixel), 80 * 18);
    }
}

// A shaded triangle blends the colours of its corners: red near the red corner, green and blue near
// theirs, a mix of all three in its middle, nothing outside it.
TEST(MetafileRaster, ShadesATriangleBetweenItsCornersColours)
{
    const auto vertex = [](MetafileFields &body, QPoint at, QRgb colour) {
        body.I32(at.x()).I32(at.y()).I16(qRed(colour) << 8).I16(qGreen(colour) << 8).I16(qBlue(colour) << 8).I16(0);
    };
    MetafileFields body;
    body.I32(0).I32(0).I32(0).I32(0).I32(3).I32(1).I32(2); // bounds, 3 vertices, 1 triangle, triangles
    vertex(body, QPoint(0, 0), RedPixel);
    vertex(body, QPoint(150, 0), GreenPixel);
    vertex(body, QPoint(0, 150), BluePixel);
    body.I32(0).I32(1).I32(2);
    EmfWriter emf(QRect(0, 0, 160, 160));
    const QImage image = PlayedRaster(emf.Record(EMR_GRADIENTFILL, body.Bytes()).Bytes(), QSize(160, 160));
    EXPECT_EQ(CountNear(image, QRectF(2, 2, 6, 6), RedPixel), 36);
    EXPECT_EQ(CountNear(image, QRectF(136, 2, 6, 6), GreenPixel), 36);
    EXPECT_EQ(CountNear(image, QRectF(2, 136, 6, 6), BluePixel), 36);
    const QRgb middle = image.pixel(50, 50);
    EXPECT_NEAR(qRed(middle), 85, 12);
    EXPECT_NEAR(qGreen(middle), 85, 12);
    EXPECT_NEAR(qBlue(middle), 85, 12);
    EXPECT_EQ(CountNear(image, QRectF(90, 90, 70, 70), WhitePixel), 70 * 70);
}

// The mix modes combine the pen and brush with what is drawn: a blue rectangle drawn over a white half and
// a black half of the picture, in each mode, with its outline and inside alike.
TEST(MetafileRaster, CombinesPensAndFillsByTheMixMode)
{
    constexpr int R2_BLACK = 1, R2_NOT = 6, R2_XORPEN = 7, R2_MASKPEN = 9, R2_MERGEPEN = 15, R2_NOTCOPYPEN = 4;
    const struct
    {
        const char *Name;
        int Mode;
        QRgb OnWhite;
        QRgb OnBlack;
    } cases[] = {
        {"not", R2_NOT, BlackPixel, WhitePixel},     {"xor", R2_XORPEN, YellowPixel, BluePixel},
        {"mask", R2_MASKPEN, BluePixel, BlackPixel}, {"merge", R2_MERGEPEN, WhitePixel, BluePixel},
        {"black", R2_BLACK, BlackPixel, BlackPixel}, {"not copy", R2_NOTCOPYPEN, YellowPixel, YellowPixel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 100, 50));
        emf.CreateBrush(1, BlackPixel).SelectObject(1).SelectNullPen().Rectangle(QRect(50, 0, 50, 50));
        emf.CreatePen(2, 0, 4, BluePixel).SelectObject(2).CreateBrush(3, BluePixel).SelectObject(3);
        emf.Record(EMR_SETROP2, {c.Mode}).Rectangle(QRect(10, 10, 80, 30));
        const QImage image = PlayedRaster(emf.Bytes(), QSize(100, 50));
        // Inside, on the outline, and untouched around.
        EXPECT_EQ(CountNear(image, QRectF(20, 20, 20, 10), c.OnWhite), 200);
        EXPECT_EQ(CountNear(image, QRectF(60, 20, 20, 10), c.OnBlack), 200);
        EXPECT_EQ(CountNear(image, QRectF(20, 10, 20, 1), c.OnWhite), 20);
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 40, 5), WhitePixel), 200);
        EXPECT_EQ(CountNear(image, QRectF(60, 0, 40, 5), BlackPixel), 200);
        // A picture that is not yet on a page (a transparent image, as a document keeps it) is drawn on
        // the white of the page it will be shown on.
        QImage transparent(100, 50, QImage::Format_ARGB32_Premultiplied);
        transparent.fill(Qt::transparent);
        {
            QPainter painter(&transparent);
            PlayMetafile(painter, emf.Bytes(), QRectF(0, 0, 100, 50));
        }
        EXPECT_EQ(CountNear(transparent.convertToFormat(QImage::Format_RGB32), QRectF(20, 20, 20, 10), c.OnWhite), 200);
        EXPECT_EQ(qAlpha(transparent.pixel(30, 25)), 255);
        // A device without pixels to combine with (a recording, a PDF) gets the colours combined with white.
        QPicture recorded;
        {
            QPainter painter(&recorded);
            PlayMetafile(painter, emf.Bytes(), QRectF(0, 0, 100, 50));
        }
        QImage replayed = Filled(QSize(100, 50), WhitePixel);
        {
            QPainter painter(&replayed);
            recorded.play(&painter);
        }
        EXPECT_EQ(CountNear(replayed, QRectF(20, 20, 20, 10), c.OnWhite), 200);
    }
}

// Regions are filled shapes too: painting, filling and framing one combine the brush with what is there by
// the mix mode, and inverting one turns what is there into its inverse whatever the mode. A region over a
// white half and a black half of the picture, with a blue brush and the exclusive-or mode.
TEST(MetafileRaster, CombinesRegionsByTheMixMode)
{
    constexpr uint32_t EMR_FILLRGN = 71, EMR_FRAMERGN = 72, EMR_INVERTRGN = 73, EMR_PAINTRGN = 74;
    constexpr int R2_XORPEN = 7;
    // One rectangle from (10, 10) to (90, 40).
    MetafileFields region;
    region.I32(32).I32(1).I32(1).I32(16).I32(10).I32(10).I32(90).I32(40).I32(10).I32(10).I32(90).I32(40);
    // The record: its bounds, the region's size, the fields between, the region.
    const auto body = [&](std::initializer_list<int64_t> between) {
        MetafileFields fields;
        fields.I32(10).I32(10).I32(90).I32(40).I32(region.Bytes().size());
        for (int64_t field : between)
            fields.I32(field);
        return fields.Raw(region.Bytes()).Bytes();
    };
    const struct
    {
        const char *Name;
        uint32_t Type;
        QByteArray Body;
        // The part that changes: the region, or the frame along its top edge.
        QRectF Changed;
        QRgb OnWhite;
        QRgb OnBlack;
    } cases[] = {
        {"paint", EMR_PAINTRGN, body({}), QRectF(20, 20, 20, 10), YellowPixel, BluePixel},
        {"fill", EMR_FILLRGN, body({2}), QRectF(20, 20, 20, 10), YellowPixel, BluePixel},
        {"frame", EMR_FRAMERGN, body({2, 3, 3}), QRectF(20, 10, 20, 3), YellowPixel, BluePixel},
        {"invert", EMR_INVERTRGN, body({}), QRectF(20, 20, 20, 10), BlackPixel, WhitePixel},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 100, 50));
        emf.CreateBrush(1, BlackPixel).SelectObject(1).SelectNullPen().Rectangle(QRect(50, 0, 50, 50));
        emf.CreateBrush(2, BluePixel).SelectObject(2);
        if (c.Type != EMR_INVERTRGN)
            emf.Record(EMR_SETROP2, {R2_XORPEN});
        const QImage image = PlayedRaster(emf.Record(c.Type, c.Body).Bytes(), QSize(100, 50));
        const int area = static_cast<int>(c.Changed.width() * c.Changed.height());
        EXPECT_EQ(CountNear(image, c.Changed, c.OnWhite), area);
        EXPECT_EQ(CountNear(image, c.Changed.translated(40, 0), c.OnBlack), area);
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 40, 5), WhitePixel), 200);
        EXPECT_EQ(CountNear(image, QRectF(60, 0, 40, 5), BlackPixel), 200);
    }
    // The frame leaves the inside as it was.
    EmfWriter framed(QRect(0, 0, 100, 50));
    framed.CreateBrush(2, BluePixel).Record(EMR_FRAMERGN, body({2, 3, 3}));
    EXPECT_EQ(CountNear(PlayedRaster(framed.Bytes(), QSize(100, 50)), QRectF(20, 20, 20, 10), WhitePixel), 200);
}

// The Windows metafile's copies of a device-dependent bitmap: a colour bitmap as it is, a monochrome one
// in the text colour (clear bits) and the background colour (set bits).
TEST(MetafileRaster, CopiesDeviceDependentBitmapsOfWindowsMetafiles)
{
    constexpr uint16_t META_BITBLT = 0x0922, META_STRETCHBLT = 0x0B23, META_SETBKCOLOR = 0x0201;
    constexpr uint32_t SRCCOPY = 0x00CC0020;
    // Ten by ten pixels, red on the left, blue on the right; rows of 32 bytes (10 pixels of 3 bytes, even).
    MetafileFields colour;
    colour.I16(0).I16(10).I16(10).I16(32).Raw(QByteArray::fromHex("0118"));
    for (int y = 0; y < 10; ++y) {
        QByteArray row;
        for (int x = 0; x < 10; ++x)
            row += x < 5 ? QByteArray::fromHex("0000ff") : QByteArray::fromHex("ff0000");
        colour.Raw(row + QByteArray(2, '\0'));
    }
    // Sixteen by two, monochrome: the left byte's bits clear, the right byte's set.
    MetafileFields mono;
    mono.I16(0).I16(16).I16(2).I16(2).Raw(QByteArray::fromHex("0101")).Raw(QByteArray::fromHex("00ff00ff"));
    MetafileFields copy;
    copy.I32(SRCCOPY).I16(0).I16(0).I16(10).I16(10).I16(20).I16(20).Raw(colour.Bytes()); // at (20, 20)
    MetafileFields stretch;
    stretch.I32(SRCCOPY).I16(2).I16(16).I16(0).I16(0).I16(20).I16(80).I16(60).I16(10).Raw(mono.Bytes());
    WmfWriter wmf(QRect(0, 0, 100, 100), 96);
    wmf.RecordBytes(META_BITBLT, copy.Bytes());
    wmf.Record(META_SETBKCOLOR, {0x0000, 0x0000});     // black background colour ...
    wmf.Record(0x0209, {0xFF00, 0x0000});              // ... and green text colour
    wmf.RecordBytes(META_STRETCHBLT, stretch.Bytes()); // 16 x 2 stretched over (10, 60, 80, 20)
    const QImage image = PlayedRaster(wmf.Bytes(), QSize(100, 100));
    EXPECT_EQ(CountNear(image, QRectF(20, 20, 5, 10), RedPixel), 50);
    EXPECT_EQ(CountNear(image, QRectF(25, 20, 5, 10), BluePixel), 50);
    EXPECT_EQ(CountNear(image, QRectF(12, 62, 36, 16), GreenPixel), 36 * 16);
    EXPECT_EQ(CountNear(image, QRectF(52, 62, 36, 16), BlackPixel), 36 * 16);
}

// A bitmap stretched with the nearest pixel when the records ask for colour-on-colour, averaged when they
// ask for halftone: a one-pixel checkerboard halved stays black and white, or turns grey.
TEST(MetafileRaster, StretchesBitmapsAsTheStretchModeSays)
{
    constexpr int COLORONCOLOR = 3, HALFTONE = 4;
    QImage checker(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.setPixel(x, y, (x + y) % 2 ? WhitePixel : BlackPixel);
    const auto played = [&](int mode) {
        EmfWriter emf(QRect(0, 0, 100, 100));
        if (mode != 0)
            emf.Record(EMR_SETSTRETCHBLTMODE, {mode});
        return PlayedRaster(emf.StretchDIBits(QRect(0, 0, 32, 32), checker).Bytes(), QSize(100, 100));
    };
    const QRectF shown(0, 0, 32, 32);
    const QImage nearest = played(COLORONCOLOR);
    EXPECT_EQ(CountNear(nearest, shown, BlackPixel) + CountNear(nearest, shown, WhitePixel), 32 * 32);
    const QImage averaged = played(HALFTONE);
    EXPECT_GT(CountNear(averaged, shown, 0xFF808080), 32 * 32 * 0.9);
}
