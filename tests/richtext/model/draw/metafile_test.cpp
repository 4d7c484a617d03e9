#include "richtext/model/draw/metafile.h"

#include "platform/canvas.h"
#include "richtext/model/draw/device_resolution.h"
#include "support/metafile_bytes.h"
#include "support/metafile_writer.h"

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
}

} // namespace
} // namespace dv
