/*
 * Draws with a QPainter on a MetafileRecorder, ends the painter, takes the bytes from Finish and
 * checks them in one of two ways. The earlier tests walk the bytes into records and read fields at
 * fixed offsets, which pins down units, field order and object handling. The later ones play the
 * bytes back onto a white image and compare colours by area. Where a test loops over Formats, one
 * drawing is checked in both formats, with the offsets chosen by kind. Offsets into a record count
 * from its parameters, those into a header from the start of the file.
 */
#include "platform/metafile/metafile_recorder.h"

#include "platform/metafile/metafile_player.h"
#include "support/metafile_records.h"
#include "support/pixel_count.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace bv::platform;
using bv::testing::CountNear;
using bv::testing::FieldAt;
using bv::testing::MetafileRecord;
using bv::testing::MetafileWalk;

namespace {

// The record numbers of both formats that the checks look for.
struct Format
{
    const char *Name;
    MetafileKind Kind;
    // Each number is compared with the Type of a walked record, so a wrong one shows up as a
    // missing record and not as a bad field.
    uint32_t Polygon, CreateBrush, CreateFont, Text, StretchDib, SaveDC, RestoreDC, ClipRect, DeleteObject;
    // Bytes of a coordinate.
    int CoordinateSize;
};

// The Windows entry has to stay first: the sixteen-bit window test takes Formats[0] to decode its
// polygon.
const Format Formats[] = {
    {"Windows", MetafileKind::Windows, 0x0324, 0x02FC, 0x02FB, 0x0A32, 0x0F43, 0x001E, 0x0127, 0x0416, 0x01F0, 2},
    {"enhanced", MetafileKind::Enhanced, 3, 39, 82, 84, 81, 33, 34, 30, 40, 4},
};

// A 100 x 50 pixel device of 1000 x 500 hundredths of a millimetre: ten record units to the pixel in both
// formats.
MetafileWalk Record(const Format &format, const std::function<void(QPainter &)> &draw)
{
    MetafileRecorder recorder(format.Kind, {100, 50}, {1000, 500});
    {
        // The inner scope ends the painter before Finish is called, so the bytes are taken once
        // all drawing has reached the recorder.
        QPainter painter(&recorder);
        draw(painter);
    }
    const QByteArray bytes = recorder.Finish();
    // The two formats lay out their records differently, so each has its own walker; both give the
    // same MetafileWalk, whose Error the tests compare with an empty string before they trust any
    // record.
    return format.Kind == MetafileKind::Windows ? bv::testing::WalkWindowsMetafile(bytes)
                                                : bv::testing::WalkEnhancedMetafile(bytes);
}

// The points of a polygon record: after the bounds (enhanced) and the count.
QList<QPoint> PolygonPoints(const Format &format, const MetafileRecord &record)
{
    // The count is as wide as a coordinate, so one size serves for both: 2 bytes in the Windows
    // format, 4 in the enhanced one.
    const int size = format.CoordinateSize;
    const qsizetype start = format.Kind == MetafileKind::Enhanced ? 16 : 0;
    const int count =
        size == 2 ? FieldAt<int16_t>(record.Parameters, start) : FieldAt<int32_t>(record.Parameters, start);
    QList<QPoint> points;
    for (int i = 0; i < count; ++i) {
        // Skips the count and then i pairs of coordinates. The second point (i = 1) lies at 0 + 2
        // + 4 = 6 in a Windows record and at 16 + 4 + 8 = 28 in an enhanced one.
        const qsizetype at = start + size + qsizetype{i} * 2 * size;
        points.append(
            size == 2 ? QPoint(FieldAt<int16_t>(record.Parameters, at), FieldAt<int16_t>(record.Parameters, at + 2))
                      : QPoint(FieldAt<int32_t>(record.Parameters, at), FieldAt<int32_t>(record.Parameters, at + 4)));
    }
    return points;
}

} // namespace

TEST(MetafileRecorder, FilledRectangleIsOnePolygonInRecordUnitsWithItsBrush)
{
    for (const Format &format : Formats) {
        SCOPED_TRACE(format.Name);
        const MetafileWalk walk = Record(format, [](QPainter &painter) {
            // Without a pen no outline is drawn, so the fill alone accounts for the single polygon
            // and the single brush expected below.
            painter.setPen(Qt::NoPen);
            painter.fillRect(QRect(10, 5, 20, 10), QColor(255, 0, 0));
        });
        ASSERT_EQ(walk.Error, "");
        const QList<MetafileRecord> polygons = walk.OfType(format.Polygon);
        ASSERT_EQ(polygons.size(), 1);
        const QList<QPoint> points = PolygonPoints(format, polygons.first());
        // Four corners are the least a rectangle needs; a fifth point that closes the outline is
        // accepted too.
        ASSERT_GE(points.size(), 4);
        const QPolygon outline(points);
        // The box is built from two corner points because QPolygon's bounding box ends on the
        // largest coordinates themselves. Pixels 10 to 30 across and 5 to 15 down become 100 to
        // 300 and 50 to 150 at ten units to the pixel; a QRect given by width and height would end
        // one unit short.
        EXPECT_EQ(outline.boundingRect(), QRect(QPoint(100, 50), QPoint(300, 150)));
        const QList<MetafileRecord> brushes = walk.OfType(format.CreateBrush);
        ASSERT_EQ(brushes.size(), 1);
        // The brush's style (solid) and colour (0x00BBGGRR) follow the object index in the enhanced format.
        const qsizetype at = format.Kind == MetafileKind::Enhanced ? 4 : 0;
        EXPECT_EQ(FieldAt<uint16_t>(brushes.first().Parameters, at), 0);
        // The style is as wide as a coordinate, so the colour follows at 0 + 2 = 2 or 4 + 4 = 8.
        // Red is the lowest byte, which makes pure red 0x0000FF.
        EXPECT_EQ(FieldAt<uint32_t>(brushes.first().Parameters, at + format.CoordinateSize), 0x0000FFu);
    }
}

TEST(MetafileRecorder, EnhancedHeaderFramesThePictureInHundredthsOfAMillimetre)
{
    MetafileRecorder recorder(MetafileKind::Enhanced, {100, 50}, {1000, 500});
    // Opens and ends a painter without drawing, so the header is checked for an empty picture,
    // which must still walk without an error.
    QPainter(&recorder).end();
    const QByteArray emf = recorder.Finish();
    ASSERT_EQ(bv::testing::WalkEnhancedMetafile(emf).Error, "");
    EXPECT_EQ(FieldAt<int32_t>(emf, 24), 0);
    EXPECT_EQ(FieldAt<int32_t>(emf, 28), 0);
    // The frame's right and bottom edges are inclusive: 1000 hundredths of a millimetre run from 0
    // to 999, and 500 from 0 to 499.
    EXPECT_EQ(FieldAt<int32_t>(emf, 32), 999);
    EXPECT_EQ(FieldAt<int32_t>(emf, 36), 499);
    // The reference device: 100 pixels to the millimetre.
    EXPECT_EQ(FieldAt<int32_t>(emf, 72), 100 * FieldAt<int32_t>(emf, 80));
}

TEST(MetafileRecorder, WindowsWindowStaysInsideSixteenBitCoordinates)
{
    // A picture 4 metres wide: the window is scaled down to 32767 units, keeping the aspect.
    MetafileRecorder recorder(MetafileKind::Windows, {400, 100}, {400000, 100000});
    {
        QPainter painter(&recorder);
        painter.setPen(Qt::NoPen);
        painter.fillRect(QRect(0, 0, 400, 100), Qt::black);
    }
    const MetafileWalk walk = bv::testing::WalkWindowsMetafile(recorder.Finish());
    ASSERT_EQ(walk.Error, "");
    const QList<MetafileRecord> extents = walk.OfType(0x020C);
    ASSERT_EQ(extents.size(), 1);
    // The extent record holds y before x. The width of 400000 is cut to 32767, and the height by
    // the same factor: 100000 * 32767 / 400000 = 8191.75, rounded to 8192.
    EXPECT_EQ(FieldAt<int16_t>(extents.first().Parameters, 2), 32767);
    EXPECT_EQ(FieldAt<int16_t>(extents.first().Parameters, 0), 8192);
    const QPolygon outline(PolygonPoints(Formats[0], walk.OfType(0x0324).first()));
    // The fill's right edge has to be scaled along with the window. It lands exactly on the
    // window's edge; an unscaled 400000 would not fit a signed 16-bit coordinate.
    EXPECT_EQ(outline.boundingRect().right(), 32767);
}

TEST(MetafileRecorder, TextIsTextWhereTheFormatHoldsItAndOutlinesElsewhere)
{
    struct Case
    {
        const char *name;
        QString text;
        bool windowsText;
    };
    // The second text is one Chinese character given as its UTF-8 bytes. The flag applies to the
    // Windows format alone, since the enhanced format is expected to keep both texts as text.
    const Case cases[] = {{"Latin text", "Hi", true},
                          {"text outside Windows-1252", QString::fromUtf8("\xE4\xB8\xAD"), false}};
    for (const Case &c : cases)
        for (const Format &format : Formats) {
            SCOPED_TRACE(std::string(c.name) + ", " + format.Name);
            const MetafileWalk walk = Record(format, [&](QPainter &painter) {
                QFont font("DejaVu Sans");
                // The size is set in pixels so that the font height checked below does not depend
                // on the device's resolution.
                font.setPixelSize(12);
                painter.setFont(font);
                painter.setPen(Qt::blue);
                painter.drawText(QPointF(10, 20), c.text);
            });
            ASSERT_EQ(walk.Error, "");
            const bool asText = format.Kind == MetafileKind::Enhanced || c.windowsText;
            const QList<MetafileRecord> texts = walk.OfType(format.Text);
            // Zero is checked as strictly as one: text that the format cannot hold must not leave
            // a text record beside its outlines.
            ASSERT_EQ(texts.size(), asText ? 1 : 0);
            if (!asText) {
                // Outlines may arrive as simple polygons or in one of two other record types,
                // depending on how the glyph's contours are grouped, so finding one of them is
                // enough.
                EXPECT_FALSE(walk.OfType(format.Polygon).isEmpty() && walk.OfType(0x0538).isEmpty() &&
                             walk.OfType(8).isEmpty());
                continue;
            }
            const QByteArray &text = texts.first().Parameters;
            const QList<MetafileRecord> fonts = walk.OfType(format.CreateFont);
            // One font is expected for one text. Its height comes first in the Windows record and
            // after the 4-byte object index in the enhanced one.
            ASSERT_EQ(fonts.size(), 1);
            // The font's height: the 12-pixel em in record units, negative.
            const qsizetype fontAt = format.Kind == MetafileKind::Enhanced ? 4 : 0;
            const int height = format.CoordinateSize == 2 ? FieldAt<int16_t>(fonts.first().Parameters, fontAt)
                                                          : FieldAt<int32_t>(fonts.first().Parameters, fontAt);
            EXPECT_EQ(height, -120);
            if (format.Kind == MetafileKind::Windows) {
                EXPECT_EQ(FieldAt<int16_t>(text, 0), 200); // y, then x: the baseline's left end
                EXPECT_EQ(FieldAt<int16_t>(text, 2), 100);
                // The characters start 8 bytes in, after y, x and two more 16-bit fields, with no
                // rectangle in between.
                EXPECT_EQ(text.mid(8, 2), "Hi");
            } else {
                EXPECT_EQ(FieldAt<int32_t>(text, 28), 100);
                EXPECT_EQ(FieldAt<int32_t>(text, 32), 200);
                const uint32_t count = FieldAt<uint32_t>(text, 36);
                // The stored offset counts from the start of the record, whose 8 bytes of type and
                // size are not part of Parameters, hence the subtraction.
                const uint32_t offset = FieldAt<uint32_t>(text, 40) - 8;
                ASSERT_EQ(count, static_cast<uint32_t>(c.text.size()));
                // The count is in UTF-16 code units, as QString's size is, so the two compare
                // directly and no terminator is needed to read the text.
                EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData() + offset), count),
                          c.text);
            }
        }
}

TEST(MetafileRecorder, ClipIsSavedAndRestoredAroundTheDrawingItHolds)
{
    for (const Format &format : Formats) {
        SCOPED_TRACE(format.Name);
        const MetafileWalk walk = Record(format, [](QPainter &painter) {
            painter.setClipRect(QRect(10, 10, 30, 20));
            // The fill covers the whole picture, so the limit has to come from the recorded clip
            // and not from the shape itself.
            painter.fillRect(QRect(0, 0, 100, 50), Qt::green);
            // Turning clipping off is what calls for the restore; the red fill after it shows that
            // later drawing is no longer held by the clip.
            painter.setClipping(false);
            painter.fillRect(QRect(0, 0, 5, 5), Qt::red);
        });
        ASSERT_EQ(walk.Error, "");
        // Exactly one save and one restore are required, which also lets the loop below keep a
        // single index for each.
        ASSERT_EQ(walk.OfType(format.SaveDC).size(), 1);
        ASSERT_EQ(walk.OfType(format.RestoreDC).size(), 1);
        const QByteArray clip = walk.OfType(format.ClipRect).first().Parameters;
        // Left, top, right, bottom (right and bottom outside); the Windows record lists them backwards.
        const QList<int> edges = format.Kind == MetafileKind::Enhanced
                                     ? QList<int>{FieldAt<int32_t>(clip, 0), FieldAt<int32_t>(clip, 4),
                                                  FieldAt<int32_t>(clip, 8), FieldAt<int32_t>(clip, 12)}
                                     : QList<int>{FieldAt<int16_t>(clip, 6), FieldAt<int16_t>(clip, 4),
                                                  FieldAt<int16_t>(clip, 2), FieldAt<int16_t>(clip, 0)};
        // The clip starts at pixel (10, 10) and is 30 x 20, so it ends at (40, 30); times ten that
        // gives 100, 100, 400, 300.
        EXPECT_EQ(edges, (QList<int>{100, 100, 400, 300}));
        // The green fill comes between the save and the restore, the red one after it.
        qsizetype save = -1, restore = -1;
        for (qsizetype i = 0; i < walk.Records.size(); ++i) {
            if (walk.Records[i].Type == format.SaveDC)
                save = i;
            if (walk.Records[i].Type == format.RestoreDC)
                restore = i;
        }
        QList<qsizetype> polygons;
        for (qsizetype i = 0; i < walk.Records.size(); ++i)
            if (walk.Records[i].Type == format.Polygon)
                polygons.append(i);
        ASSERT_EQ(polygons.size(), 2);
        // Positions in the record list stand for drawing order. Were the restore written late, the
        // red fill would fall inside the clip and vanish on playback, although the record counts
        // would still be right.
        EXPECT_TRUE(save < polygons[0] && polygons[0] < restore && restore < polygons[1]);
    }
}

TEST(MetafileRecorder, ReplacedObjectsAreDeletedSoTheObjectTableStaysSmall)
{
    for (const Format &format : Formats) {
        SCOPED_TRACE(format.Name);
        // The recorder is used directly instead of through Record because the object count is read
        // from the header in the raw bytes.
        MetafileRecorder recorder(format.Kind, {100, 50}, {1000, 500});
        {
            QPainter painter(&recorder);
            for (int i = 0; i < 50; ++i) {
                // Pen and brush colours change on each pass, so no pass can reuse the objects of
                // the one before.
                painter.setPen(QColor(i, 0, 0));
                painter.setBrush(QColor(0, i, 0));
                painter.drawRect(i, 0, 2, 2);
            }
        }
        const QByteArray bytes = recorder.Finish();
        const MetafileWalk walk = format.Kind == MetafileKind::Windows ? bv::testing::WalkWindowsMetafile(bytes)
                                                                       : bv::testing::WalkEnhancedMetafile(bytes);
        ASSERT_EQ(walk.Error, "");
        // Fifty pens and fifty brushes are made, and each is deleted when its successor takes
        // over. The last pen and the last brush have none, which leaves 49 + 49 = 98 deletions.
        EXPECT_EQ(walk.OfType(format.DeleteObject).size(), 98);
        // At most a pen, a brush and the one replacing either: three slots (and the enhanced format's 0).
        const int objects =
            format.Kind == MetafileKind::Windows ? FieldAt<uint16_t>(bytes, 10) : FieldAt<uint16_t>(bytes, 56);
        // The count stays at three only if freed slots are used again. With a pen in one slot and
        // a brush in another, a new pen takes the third before the old one is deleted, and the
        // next brush can then take the freed slot. Without reuse the table would grow with the
        // number of passes.
        EXPECT_EQ(objects, format.Kind == MetafileKind::Windows ? 3 : 4);
    }
}

TEST(MetafileRecorder, ImageIsABottomUpBitmapStretchedIntoItsBox)
{
    // Four different colours make a flip, a mirroring or swapped colour channels show up in the
    // bytes checked below.
    QImage image(2, 2, QImage::Format_ARGB32);
    image.setPixelColor(0, 0, Qt::red);
    image.setPixelColor(1, 0, Qt::green);
    image.setPixelColor(0, 1, Qt::blue);
    image.setPixelColor(1, 1, Qt::white);
    for (const Format &format : Formats) {
        SCOPED_TRACE(format.Name);
        const MetafileWalk walk =
            Record(format, [&](QPainter &painter) { painter.drawImage(QRect(10, 10, 20, 20), image); });
        ASSERT_EQ(walk.Error, "");
        const QList<MetafileRecord> dibs = walk.OfType(format.StretchDib);
        ASSERT_EQ(dibs.size(), 1);
        const QByteArray &record = dibs.first().Parameters;
        // Where the bitmap header starts, and the destination box (x, y, width, height).
        qsizetype info = 0;
        QRect box;
        if (format.Kind == MetafileKind::Windows) {
            // The Windows record has 22 bytes of fields before the bitmap header, the last four
            // being the destination's height, width, y and x, so the box is read from the back.
            info = 22;
            box = QRect(FieldAt<int16_t>(record, 20), FieldAt<int16_t>(record, 18), FieldAt<int16_t>(record, 16),
                        FieldAt<int16_t>(record, 14));
        } else {
            // Like the text offset, this one counts from the start of the record and loses the 8
            // bytes of type and size. The enhanced record also keeps the box's position (16, 20)
            // apart from its size (64, 68).
            info = FieldAt<uint32_t>(record, 40) - 8;
            box = QRect(FieldAt<int32_t>(record, 16), FieldAt<int32_t>(record, 20), FieldAt<int32_t>(record, 64),
                        FieldAt<int32_t>(record, 68));
        }
        EXPECT_EQ(box, QRect(100, 100, 200, 200));
        EXPECT_EQ(FieldAt<uint32_t>(record, info), 40u);
        EXPECT_EQ(FieldAt<int32_t>(record, info + 4), 2);
        // A positive height marks the rows as stored bottom-up; a top-down bitmap would have -2
        // here.
        EXPECT_EQ(FieldAt<int32_t>(record, info + 8), 2);
        EXPECT_EQ(FieldAt<uint16_t>(record, info + 14), 24);
        // Rows of 8 bytes (6 padded to 4), the bottom row first, blue-green-red.
        const QByteArray bits = record.mid(info + 40);
        // The pixels follow the 40-byte header at once, as 24-bit bitmaps need no colour table,
        // and two rows of 8 bytes end the record.
        ASSERT_EQ(bits.size(), 16);
        // The bottom row is blue (ff0000) and white (ffffff), the top row red (0000ff) and green
        // (00ff00). The two padding bytes of each row are not compared.
        EXPECT_EQ(bits.mid(0, 6), QByteArray::fromHex("ff0000ffffff"));
        EXPECT_EQ(bits.mid(8, 6), QByteArray::fromHex("0000ff00ff00"));
    }
}

TEST(MetafileRecorder, RecordedPicturePlaysBackWithItsColoursInPlaceAtAnyPixelRatio)
{
    // 200 x 100 pixels (5292 x 2646 hundredths of a millimetre at 96 per inch): a red rectangle, a green
    // image, a blue circle and black text.
    constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Black = 0xFF000000;
    QImage green(20, 20, QImage::Format_RGB32);
    green.fill(Green);
    for (const Format &format : Formats) {
        // The metafile is recorded once for each format and then played at both ratios, so the
        // same bytes have to serve each of them.
        MetafileRecorder recorder(format.Kind, {200, 100}, {5292, 2646});
        {
            QPainter painter(&recorder);
            painter.setPen(Qt::NoPen);
            painter.fillRect(QRect(10, 10, 50, 40), Red);
            painter.drawImage(QRect(70, 10, 40, 40), green);
            painter.setBrush(QColor(Blue));
            painter.drawEllipse(QRect(120, 10, 60, 60));
            QFont font("DejaVu Sans");
            font.setPixelSize(20);
            painter.setFont(font);
            painter.setPen(QColor(Black));
            painter.drawText(QPointF(10, 90), "HHH");
        }
        const QByteArray bytes = recorder.Finish();
        for (const qreal ratio : {1.0, 2.0}) {
            SCOPED_TRACE(std::string(format.Name) + " at " + std::to_string(ratio));
            QImage image(QSize(200, 100) * ratio, QImage::Format_RGB32);
            // With the ratio set, the painter still works in 200 x 100 logical pixels while the
            // image holds 400 x 200 real ones at ratio 2. The playback rectangle is therefore the
            // same for both.
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::white);
            {
                QPainter painter(&image);
                ASSERT_EQ(PlayMetafile(painter, bytes, QRectF(0, 0, 200, 100)), MetafilePlayback::Played);
            }
            // Turns a logical box into a count of real pixels: 48 x 38 gives 1824 at ratio 1 and
            // 96 * 76 = 7296 at ratio 2.
            const auto area = [ratio](QRectF r) { return qRound(r.width() * ratio) * qRound(r.height() * ratio); };
            const QRectF whole(0, 0, 200, 100);
            // Each shape fills its place and nothing outside it has its colour (a pixel of edge allowed).
            EXPECT_EQ(CountNear(image, QRectF(11, 11, 48, 38), Red), area(QRectF(11, 11, 48, 38)));
            // The tolerance is one pixel along the perimeter: 2 * (50 + 40) = 180 for the
            // rectangle and 4 * 40 = 160 for the image. A perimeter grows with the ratio and not
            // with its square.
            EXPECT_NEAR(CountNear(image, whole, Red), area(QRectF(10, 10, 50, 40)), 180 * ratio);
            EXPECT_EQ(CountNear(image, QRectF(71, 11, 38, 38), Green), area(QRectF(71, 11, 38, 38)));
            EXPECT_NEAR(CountNear(image, whole, Green), area(QRectF(70, 10, 40, 40)), 160 * ratio);
            EXPECT_EQ(CountNear(image, QRectF(140, 30, 20, 20), Blue), area(QRectF(140, 30, 20, 20)));
            // The circle's centre is (150, 40) and its radius 30. The nearest corner of this box,
            // (128, 18), is about 31.1 away, so a true circle leaves the box empty while a filled
            // bounding box would not.
            EXPECT_EQ(CountNear(image, QRectF(120, 10, 8, 8), Blue), 0);
            // Three percent of the circle's area of about 2827 allows for edge pixels that
            // smoothing has blended.
            EXPECT_NEAR(CountNear(image, whole, Blue), 3.14159 * 30 * 30 * ratio * ratio, 0.03 * 2827 * ratio * ratio);
            // The text stands on its baseline at the left: dark pixels above y = 90, none right of the letters
            // or below the baseline.
            const int text = CountNear(image, QRectF(8, 70, 60, 21), Black);
            EXPECT_GT(text, 150 * ratio * ratio);
            EXPECT_EQ(CountNear(image, QRectF(80, 72, 120, 28), Black), 0);
            EXPECT_EQ(CountNear(image, QRectF(0, 92, 200, 8), Black), 0);
            // Letters of a 20-pixel font standing on y = 90 stay below y = 68, so black above that
            // means misplaced or oversized text.
            EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 68), Black), 0);
        }
    }
}

namespace {

// A scene of what a Windows metafile's plain records cannot say directly, on a yellow ground: an image turned
// by 30 degrees, a wide dashed line with flat ends and a wide line with square ends and a mitred corner.
void DrawTurnedDashedAndCappedScene(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(0, 0, 200, 100), QColor(255, 255, 0));
    QImage halves(50, 30, QImage::Format_RGB32);
    halves.fill(QColor(255, 0, 0));
    // The two differently coloured halves make a wrong direction of turning visible. The temporary
    // painter ends with the statement, before the image is drawn.
    QPainter(&halves).fillRect(QRect(25, 0, 25, 30), QColor(0, 0, 255));
    painter.save();
    // The origin is moved first and the image drawn around it, so it turns about its own middle at
    // (50, 50).
    painter.translate(50, 50);
    painter.rotate(30);
    painter.drawImage(QRectF(-25, -15, 50, 30), halves);
    painter.restore();
    // Qt measures dashes in pen widths, four on and two off, so a width of 6 gives dashes of 24
    // pixels and gaps of 12. Flat caps keep the gaps at their full length.
    painter.setPen(QPen(Qt::black, 6, Qt::DashLine, Qt::FlatCap));
    painter.drawLine(QPointF(110, 15), QPointF(190, 15));
    // Square caps and the mitred corner reach half the width, 5 pixels, beyond the points: left to
    // x = 115, down to y = 90, and out to (180, 40) at the corner.
    painter.setPen(QPen(QColor(0, 128, 0), 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPolyline(QPolygonF({QPointF(120, 45), QPointF(175, 45), QPointF(175, 85)}));
}

QImage PlayedOnWhite(const QByteArray &bytes)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // EXPECT is used because googletest's ASSERT macros return without a value, which a function
    // that returns an image does not allow.
    EXPECT_EQ(PlayMetafile(painter, bytes, QRectF(0, 0, 200, 100)), MetafilePlayback::Played);
    return image;
}

// Records what draw draws on a 200 x 100 pixel picture at 96 pixels per inch.
QByteArray RecordScene(MetafileKind kind, const std::function<void(QPainter &)> &draw)
{
    // Gives back the bytes unwalked, so that they can be played or recorded again, which Record
    // does not offer.
    MetafileRecorder recorder(kind, {200, 100}, {5292, 2646});
    {
        QPainter painter(&recorder);
        draw(painter);
    }
    return recorder.Finish();
}

} // namespace

TEST(MetafileRecorder, TurnedImagesDashesAndCapsPlayBackAsDrawnInBothFormatsAndAfterConversion)
{
    // The reference is the scene painted straight onto an image of the same size, so the
    // recordings are measured against Qt's own drawing.
    QImage drawn(200, 100, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        DrawTurnedDashedAndCappedScene(painter);
    }
    const QByteArray enhanced = RecordScene(MetafileKind::Enhanced, DrawTurnedDashedAndCappedScene);
    // The enhanced metafile played into a Windows one, as a document's enhanced metafile is written for
    // readers that take only the older format.
    const QByteArray converted = RecordScene(MetafileKind::Windows, [&](QPainter &painter) {
        EXPECT_EQ(PlayMetafile(painter, enhanced, QRectF(0, 0, 200, 100)), MetafilePlayback::Played);
    });
    const struct
    {
        const char *Name;
        QByteArray Bytes;
    } played[] = {
        {"enhanced", enhanced},
        {"Windows", RecordScene(MetafileKind::Windows, DrawTurnedDashedAndCappedScene)},
        {"enhanced converted to Windows", converted},
    };
    // Each part of the scene, compared where it lies; edges may differ by their smoothing.
    const struct
    {
        const char *Name;
        QRect Area;
    } parts[] = {{"turned image and the ground at its corners", QRect(10, 10, 80, 80)},
                 {"dashes", QRect(100, 5, 100, 20)},
                 {"square start", QRect(112, 38, 8, 14)},
                 {"mitred corner", QRect(174, 37, 8, 8)},
                 {"square end", QRect(168, 86, 14, 6)}};
    for (const auto &picture : played) {
        const QImage image = PlayedOnWhite(picture.Bytes);
        for (const auto &part : parts) {
            SCOPED_TRACE(std::string(picture.Name) + ": " + part.Name);
            // Small areas keep a lost detail from drowning in the rest. Without its square cap the
            // line's start would lack about 5 x 10 = 50 of the 8 x 14 = 112 pixels compared there,
            // far above the 4 percent allowed.
            EXPECT_LT(bv::testing::DifferingShare(drawn.copy(part.Area), image.copy(part.Area), 64), 0.04);
        }
    }
    // The dashes leave gaps of ground between them, and the turned image's corners leave the ground showing.
    const QImage image = PlayedOnWhite(converted);
    // The 80-pixel line holds two gaps of 12 pixels, and across the 2 rows looked at they come to
    // 48 yellow pixels. A solid line would leave none.
    EXPECT_GT(CountNear(image, QRectF(110, 14, 80, 2), 0xFFFFFF00), 40);
    // The yellow ground covers the whole picture, so a white pixel would mean that the turned
    // image brought a white box around its corners.
    EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 100), 0xFFFFFFFF), 0);
}

TEST(MetafileRecorder, TransparentImageLeavesWhatLiesBeneathInBothFormats)
{
    QImage spot(20, 20, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it is made transparent before the middle is painted.
    spot.fill(Qt::transparent);
    QPainter(&spot).fillRect(QRect(5, 5, 10, 10), QColor(0, 0, 255));
    for (const Format &format : Formats) {
        SCOPED_TRACE(format.Name);
        const QImage image = PlayedOnWhite(RecordScene(format.Kind, [&](QPainter &painter) {
            painter.fillRect(QRect(0, 0, 200, 100), QColor(255, 0, 0));
            painter.drawImage(QRect(50, 20, 60, 60), spot);
        }));
        // The 20-pixel image is stretched to 60, three times its size, so the blue square at 5 to
        // 15 lands on 65 to 95 across and 35 to 65 down. This box lies one pixel inside it.
        EXPECT_EQ(CountNear(image, QRectF(66, 36, 28, 28), 0xFF0000FF), 28 * 28);
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 100), 0xFF0000FF), 30 * 30);
        // Blue and red together have to account for the whole picture, 900 + 19100 = 20000 pixels,
        // which leaves no room for a white or black box or for a blended rim.
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 100), 0xFFFF0000), 200 * 100 - 30 * 30);
    }
}
