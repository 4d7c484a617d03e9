#include "richtext/model/draw/metafile.h"

#include "../rtf/rtf_picture_data.h"
#include "richtext/model/draw/device_resolution.h"
#include "support/metafile_bytes.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::EnhancedMetafileBytes;
using testing::WindowsMetafileBytes;
using testing::WindowsMetafileRecords;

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

TEST_F(TMetafileTest, ShowsAFramedPlaceholderOrTheBitmapItWraps)
{
    TMetafile empty;
    ASSERT_TRUE(Load(empty, EnhancedMetafileBytes()));
    const QImage &placeholder = empty.Image();
    EXPECT_EQ(qAlpha(placeholder.pixel(50, 25)), 0);
    EXPECT_EQ(placeholder.pixel(0, 0), 0xFF808080);
    EXPECT_EQ(placeholder.pixel(99, 49), 0xFF808080);
    EXPECT_TRUE(empty.Transparent());

    // The stretched bitmap record of a metafile that shows one bitmap and nothing else.
    const QByteArray withBitmap = rtf_test::EnhancedMetafile();
    const QByteArray bitmapRecord = withBitmap.mid(88, withBitmap.size() - 88 - 20);
    TMetafile wrapping;
    ASSERT_TRUE(Load(wrapping, EnhancedMetafileBytes(bitmapRecord)));
    ASSERT_EQ(wrapping.Width(), 100);
    // Bottom left red, top left green, as the 2 x 2 bitmap has them, stretched over the metafile's size.
    EXPECT_EQ(wrapping.Image().pixel(5, 45), qRgb(255, 0, 0));
    EXPECT_EQ(wrapping.Image().pixel(5, 5), qRgb(0, 255, 0));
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
