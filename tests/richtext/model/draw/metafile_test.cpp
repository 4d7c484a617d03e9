#include "richtext/model/draw/metafile.h"

#include "platform/canvas.h"
#include "richtext/model/draw/device_resolution.h"
#include "richtext/model/draw/metafile_recording.h"
#include "support/drawn_graphic.h"
#include "support/metafile_bytes.h"
#include "support/metafile_play_count.h"
#include "support/metafile_records.h"
#include "support/metafile_writer.h"
#include "support/pixel_count.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::EnhancedMetafileBytes;
using testing::WindowsMetafileBytes;
using testing::WindowsMetafileRecords;

// A red rectangle (10, 10) .. (30, 40) and a 2 x 2 bitmap (green and yellow over blue and white) over the right
// half of a 100 x 50 pixel frame.
QByteArray Drawing()
{
    QImage bitmap(2, 2, QImage::Format_RGB32);
    bitmap.setPixel(0, 0, qRgb(0, 255, 0));
    bitmap.setPixel(1, 0, qRgb(255, 255, 0));
    bitmap.setPixel(0, 1, qRgb(0, 0, 255));
    bitmap.setPixel(1, 1, qRgb(255, 255, 255));
    bv::testing::EmfWriter emf(QRect(0, 0, 100, 50));
    emf.CreateBrush(1, qRgb(255, 0, 0)).SelectObject(1).SelectNullPen().Rectangle(QRect(10, 10, 20, 30));
    emf.StretchDIBits(QRect(50, 0, 50, 50), bitmap);
    return emf.Bytes();
}

constexpr QRgb Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, Black = 0xFF000000;

// A chart as another program writes it, 200 x 100 pixels: a red bar, a blue disc, a thick green line and
// black text.
QByteArray Chart()
{
    bv::testing::EmfWriter emf(QRect(0, 0, 200, 100));
    emf.CreateBrush(1, Red).SelectObject(1).SelectNullPen().Rectangle(QRect(10, 10, 50, 40));
    emf.CreateBrush(2, Blue).SelectObject(2).Ellipse(QRect(80, 10, 50, 50));
    emf.CreatePen(3, 0, 6, Green).SelectObject(3).Polyline({QPoint(10, 80), QPoint(190, 80)});
    emf.CreateFont(4, -30, QStringLiteral("DejaVu Sans")).SelectObject(4).SetBkMode(1).SetTextColor(Black);
    emf.TextOut(QPoint(140, 10), QStringLiteral("HH"));
    return emf.Bytes();
}

// Screen resolution fixed at 96 pixels per inch.
class TMetafileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FSavedPPI = ScreenPPIOverride;
        ScreenPPIOverride = 96;
    }
    void TearDown() override { ScreenPPIOverride = FSavedPPI; }

    static bool Load(TMetafile &metafile, QByteArray data)
    {
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        return metafile.LoadFromStream(buffer);
    }
    static QByteArray Saved(const TGraphic &graphic)
    {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        graphic.SaveToStream(buffer);
        return data;
    }

private:
    int32_t FSavedPPI = 0;
};

TEST_F(TMetafileTest, KeepsItsBytesAndTakesItsSizeFromTheHeader)
{
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        bool Enhanced;
        int MMWidth, MMHeight, Width, Height;
    } cases[] = {
        {"enhanced", EnhancedMetafileBytes(), true, 2646, 1323, 100, 50},
        {"placeable Windows metafile", WindowsMetafileBytes(), false, 2540, 1270, 96, 48},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TMetafile metafile;
        ASSERT_TRUE(Load(metafile, c.Bytes));
        EXPECT_EQ(metafile.Enhanced(), c.Enhanced);
        EXPECT_EQ(metafile.MMWidth(), c.MMWidth);
        EXPECT_EQ(metafile.MMHeight(), c.MMHeight);
        EXPECT_EQ(metafile.Width(), c.Width);
        EXPECT_EQ(metafile.Height(), c.Height);
        EXPECT_EQ(Saved(metafile), c.Bytes);
        std::unique_ptr<TGraphic> copy = CopyGraphic(metafile);
        EXPECT_EQ(copy->ClassName(), QStringLiteral("TMetafile"));
        EXPECT_EQ(Saved(*copy), c.Bytes);
        // The picture holder's form: a length that counts its own four bytes, then the file.
        const QByteArray data = metafile.WriteData();
        EXPECT_EQ(qFromLittleEndian<quint32>(data.constData()), static_cast<quint32>(c.Bytes.size() + 4));
        TMetafile read;
        ASSERT_TRUE(read.ReadData(data));
        EXPECT_EQ(read.Data(), c.Bytes);
    }
}

TEST_F(TMetafileTest, ShowsWhatItsRecordsDraw)
{
    // Nothing drawn: the picture lets everything under it show.
    TMetafile empty;
    ASSERT_TRUE(Load(empty, EnhancedMetafileBytes()));
    const QImage &nothing = empty.Image();
    for (QPoint p : {QPoint(50, 25), QPoint(0, 0), QPoint(99, 49)})
        EXPECT_EQ(qAlpha(nothing.pixel(p)), 0);
    EXPECT_TRUE(empty.Transparent());

    // A red rectangle on the left, a 2 x 2 bitmap stretched over the right half.
    TMetafile drawing;
    ASSERT_TRUE(Load(drawing, Drawing()));
    ASSERT_EQ(drawing.Width(), 100);
    ASSERT_EQ(drawing.Height(), 50);
    const QImage &image = drawing.Image();
    EXPECT_EQ(image.pixel(15, 25), qRgb(255, 0, 0));
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0);
    // The bitmap the right way up: top left green, bottom left blue.
    EXPECT_EQ(image.pixel(60, 5), qRgb(0, 255, 0));
    EXPECT_EQ(image.pixel(60, 45), qRgb(0, 0, 255));
}

TEST_F(TMetafileTest, PlaysItsRecordsOnlyWhenItsPixelsAreFirstNeeded)
{
    const bv::testing::MetafilePlayCount count;
    TMetafile drawing;
    ASSERT_TRUE(Load(drawing, Drawing()));
    TMetafile records;
    ASSERT_TRUE(records.SetWindowsMetafile(WindowsMetafileRecords(), 2540, 1270, QSize(100, 50)));
    std::unique_ptr<TGraphic> copy = CopyGraphic(drawing);
    // Loaded and copied: the size is the header's, and nothing has been played.
    EXPECT_EQ(count.Plays(), 0);
    EXPECT_EQ(QSize(drawing.Width(), drawing.Height()), QSize(100, 50));
    EXPECT_EQ(QSize(copy->Width(), copy->Height()), QSize(100, 50));
    EXPECT_EQ(QSize(records.Width(), records.Height()), QSize(96, 48));
    EXPECT_FALSE(drawing.Empty());
    EXPECT_TRUE(drawing.Transparent());
    EXPECT_EQ(count.Plays(), 0);

    // The pixels asked for: played once, at the header's size, and kept.
    const QImage image = drawing.Image();
    EXPECT_EQ(count.Plays(), 1);
    EXPECT_EQ(image.size(), QSize(100, 50));
    EXPECT_EQ(image.pixel(15, 25), qRgb(255, 0, 0));
    EXPECT_EQ(drawing.DrawnImage().cacheKey(), image.cacheKey());
    EXPECT_EQ(QSize(drawing.Width(), drawing.Height()), QSize(100, 50));
    // Drawn at its own size on the screen: from the kept picture. A copy made now shares it.
    QImage screen(100, 50, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter painter(&screen);
        bv::platform::Canvas canvas(&painter);
        drawing.Draw(canvas, 0, 0);
    }
    EXPECT_EQ(screen.pixel(15, 25), qRgb(255, 0, 0));
    std::unique_ptr<TGraphic> later = CopyGraphic(drawing);
    EXPECT_EQ(later->Image().cacheKey(), image.cacheKey());
    EXPECT_EQ(count.Plays(), 1);
    // The copy made before plays its own when its pixels are needed; it draws the same.
    EXPECT_EQ(copy->Image(), image);
    EXPECT_EQ(count.Plays(), 2);
}

TEST_F(TMetafileTest, APictureOfEnormousDeclaredSizeIsShownScaledWithinTheCap)
{
    // Ten metres by one (the largest size a metafile may claim): 37,795 x 3,780 pixels at 96 per inch, with
    // a red right half.
    const QRect frame(0, 0, 37795, 3780);
    bv::testing::EmfWriter emf(frame);
    emf.CreateBrush(1, Red).SelectObject(1).SelectNullPen().Rectangle(
        QRect(frame.width() / 2, 0, frame.width() / 2 + 1, frame.height()));
    TMetafile metafile;
    ASSERT_TRUE(Load(metafile, emf.Bytes()));
    // At most 2048 pixels a side, in the picture's proportions.
    EXPECT_EQ(metafile.Width(), 2048);
    EXPECT_NEAR(metafile.Height(), 2048.0 * frame.height() / frame.width(), 1);
    const QImage image = metafile.Image();
    ASSERT_EQ(image.size(), QSize(metafile.Width(), metafile.Height()));
    // The whole picture, scaled: the right half red, the left one empty.
    EXPECT_EQ(image.pixel(1536, image.height() / 2), Red);
    EXPECT_EQ(qAlpha(image.pixel(512, image.height() / 2)), 0);
}

TEST_F(TMetafileTest, DrawsAtThePixelSizeOfTheDevice)
{
    TMetafile drawing;
    ASSERT_TRUE(Load(drawing, Drawing()));
    // Stretched to twice its size on a device of two pixels to the point: the rectangle (10, 10) .. (30, 40)
    // becomes (40, 40) .. (120, 160) in device pixels, sharp-edged.
    for (int pass = 0; pass < 2; ++pass) {
        QImage device(400, 200, QImage::Format_RGB32);
        device.setDevicePixelRatio(2);
        device.fill(Qt::white);
        {
            QPainter painter(&device);
            bv::platform::Canvas canvas(&painter);
            drawing.StretchDraw(canvas, bv::platform::TRect{0, 0, 200, 100});
        }
        // Inside full red; reddish pixels (the edges are the frame's rounding) only on the rectangle's edge.
        int red = 0;
        for (int y = 0; y < device.height(); ++y)
            for (int x = 0; x < device.width(); ++x) {
                const QRgb pixel = device.pixel(x, y);
                if (QRect(41, 41, 78, 118).contains(x, y)) {
                    red += pixel == qRgb(255, 0, 0);
                } else if (!QRect(39, 39, 82, 122).contains(x, y) && x < 200) {
                    EXPECT_EQ(pixel, qRgb(255, 255, 255)) << x << "," << y;
                }
            }
        EXPECT_EQ(red, 78 * 118) << "pass " << pass;
    }
}

TEST_F(TMetafileTest, RefusesWhatIsNoMetafile)
{
    QByteArray badKey = WindowsMetafileBytes();
    badKey[0] = 0;
    QByteArray emptyFrame = EnhancedMetafileBytes();
    qToLittleEndian<int32_t>(-5, emptyFrame.data() + 32);
    QByteArray hugeFrame = EnhancedMetafileBytes();
    qToLittleEndian<int32_t>(2000000000, hugeFrame.data() + 32);
    for (const QByteArray &bytes : {QByteArray(), QByteArray("not a metafile"), WindowsMetafileRecords(), badKey,
                                    EnhancedMetafileBytes().left(60), emptyFrame, hugeFrame}) {
        TMetafile metafile;
        EXPECT_FALSE(Load(metafile, bytes)) << bytes.toHex().toStdString();
        EXPECT_TRUE(metafile.Empty());
        EXPECT_TRUE(Saved(metafile).isEmpty());
    }
}

TEST_F(TMetafileTest, WindowsMetafileRecordsGetAPlaceableHeaderOfTheirSize)
{
    TMetafile metafile;
    ASSERT_TRUE(metafile.SetWindowsMetafile(WindowsMetafileRecords(), 2540, 1270));
    EXPECT_EQ(Saved(metafile), WindowsMetafileBytes());
    EXPECT_EQ(metafile.Width(), 96);
    // Too large for twips in the header's 16-bit extent: fewer units per inch, the size kept.
    ASSERT_TRUE(metafile.SetWindowsMetafile(WindowsMetafileRecords(), 200000, 1000));
    EXPECT_EQ(metafile.MMWidth(), 200000);
    EXPECT_LT(metafile.Inch(), 1440);
    TMetafile read;
    ASSERT_TRUE(Load(read, Saved(metafile)));
    EXPECT_NEAR(read.MMWidth(), 200000, 200);
    EXPECT_FALSE(metafile.SetWindowsMetafile(WindowsMetafileRecords(), 0, 10));
    EXPECT_FALSE(metafile.SetWindowsMetafile("junk", 10, 10));
    // A header cut short: the type, size and version fields are right, the rest of the header is missing,
    // with and without an extent that would put a window before its records.
    for (QSize extent : {QSize(), QSize(200, 100)}) {
        EXPECT_FALSE(metafile.SetWindowsMetafile(WindowsMetafileRecords().left(14), 10, 10, extent));
        EXPECT_TRUE(metafile.Empty());
    }
}

TEST_F(TMetafileTest, WindowsCopyOfAnEnhancedMetafileHoldsItsDrawingAsVectors)
{
    TMetafile chart;
    ASSERT_TRUE(Load(chart, Chart()));
    const std::unique_ptr<TMetafile> copy = CopyToWindowsMetafile(chart);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->Enhanced());
    EXPECT_EQ(copy->MMWidth(), chart.MMWidth());
    EXPECT_EQ(copy->MMHeight(), chart.MMHeight());
    // Shapes and text as records of their own, not a picture of them.
    const bv::testing::MetafileWalk walk = bv::testing::WalkWindowsMetafile(copy->Records().toByteArray());
    ASSERT_EQ(walk.Error, "");
    constexpr uint16_t META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_EXTTEXTOUT = 0x0A32,
                       META_STRETCHDIB = 0x0F43;
    EXPECT_TRUE(walk.OfType(META_STRETCHDIB).isEmpty());
    // The bar and the disc as polygons, the line as a polyline or its outline.
    EXPECT_GE(walk.OfType(META_POLYGON).size(), 2);
    EXPECT_GE(walk.OfType(META_POLYGON).size() + walk.OfType(META_POLYLINE).size(), 3);
    ASSERT_EQ(walk.OfType(META_EXTTEXTOUT).size(), 1);
    EXPECT_EQ(walk.OfType(META_EXTTEXTOUT).first().Parameters.mid(8, 2), "HH");

    // Both drawn at twice their size, at pixel ratio 1 and 2: the same picture.
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage original = bv::testing::DrawnOnWhite(chart, QSize(400, 200), ratio);
        const QImage copied = bv::testing::DrawnOnWhite(*copy, QSize(400, 200), ratio);
        EXPECT_LT(bv::testing::DifferingShare(original, copied, 60), 0.02);
        const struct
        {
            const char *Name;
            QRectF Inside;
            QRgb Colour;
        } regions[] = {
            {"bar", QRectF(24, 24, 92, 72), Red},
            {"disc", QRectF(190, 50, 40, 40), Blue},
            {"line", QRectF(24, 156, 352, 6), Green},
        };
        for (const auto &region : regions) {
            SCOPED_TRACE(region.Name);
            const int full = qRound(region.Inside.width() * ratio) * qRound(region.Inside.height() * ratio);
            EXPECT_EQ(bv::testing::CountNear(original, region.Inside, region.Colour), full);
            EXPECT_EQ(bv::testing::CountNear(copied, region.Inside, region.Colour), full);
        }
        // The text in its place, about as dark in both.
        const QRectF text(270, 10, 130, 80);
        const int dark = bv::testing::CountNear(original, text, Black);
        EXPECT_GT(dark, 400 * ratio * ratio);
        EXPECT_NEAR(bv::testing::CountNear(copied, text, Black), dark, 0.15 * dark);
        EXPECT_EQ(bv::testing::CountNear(copied, QRectF(0, 0, 260, 140), Black), 0);
    }
}

TEST_F(TMetafileTest, RecordsWithoutAWindowOfTheirOwnDrawOverTheExtentGiven)
{
    // A red rectangle over the top right quarter of a 200 x 100 pixel picture (5292 x 2646 hundredths of a
    // millimetre), in the units of each extent.
    const struct
    {
        const char *Name;
        QSize Extent;
        QRect Quarter;
    } cases[] = {
        {"pixels", QSize(200, 100), QRect(100, 0, 100, 50)},
        {"hundredths of a millimetre", QSize(5292, 2646), QRect(2646, 0, 2646, 1323)},
        {"a wide extent", QSize(400, 50), QRect(200, 0, 200, 25)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        bv::testing::WmfWriter wmf(QRect(), 0);
        wmf.CreatePen(5, 0, Black).SelectObject(0).CreateBrush(Red).SelectObject(1).Rectangle(c.Quarter);
        TMetafile metafile;
        ASSERT_TRUE(metafile.SetWindowsMetafile(wmf.Records(), 5292, 2646, c.Extent));
        EXPECT_EQ(metafile.MMWidth(), 5292);
        const QImage image = metafile.Image().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(200, 100));
        EXPECT_EQ(bv::testing::CountNear(image, QRectF(101, 1, 98, 48), Red), 98 * 48);
        EXPECT_NEAR(bv::testing::CountNear(image, QRectF(0, 0, 200, 100), Red), 100 * 50, 150);
        // The records it keeps set that window themselves: taken again without an extent, and through the
        // placeable file, they draw the same.
        TMetafile again;
        ASSERT_TRUE(again.SetWindowsMetafile(metafile.Records(), 5292, 2646));
        EXPECT_EQ(again.Image(), metafile.Image());
        TMetafile read;
        ASSERT_TRUE(Load(read, Saved(metafile)));
        EXPECT_EQ(read.Image(), metafile.Image());
    }
    // Records that set their own window keep it and stay as they are.
    bv::testing::WmfWriter windowed(QRect(), 0);
    windowed.SetWindowOrg(0, 0).SetWindowExt(1000, 500).CreateBrush(Red).SelectObject(0).Rectangle(
        QRect(500, 0, 500, 250));
    TMetafile metafile;
    ASSERT_TRUE(metafile.SetWindowsMetafile(windowed.Records(), 5292, 2646, QSize(200, 100)));
    EXPECT_EQ(metafile.Records(), windowed.Records());
    EXPECT_EQ(
        bv::testing::CountNear(metafile.Image().convertToFormat(QImage::Format_RGB32), QRectF(101, 1, 98, 48), Red),
        98 * 48);
}

} // namespace
} // namespace dv
