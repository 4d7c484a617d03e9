/*
 * Checks how a list level's picture survives storage in the binary property stream and in the
 * key-value ini form. The tests put a small bitmap or icon into a level, write the level through
 * its property table or WriteToIni, look at the stored bytes or keys and read them back. The
 * binary value is a class name with a length byte, followed by the graphic's data. Damaged input
 * makes the stream form throw, whereas the ini form ends with a level that has no picture.
 */
#include "richtext/model/streaming/property_stream.h"
#include "richtext/model/streaming/property_table.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/style_ini.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// A level showing a 20 x 20 bitmap of one colour.
void GivePicture(TDVListLevel &level, QRgb color)
{
    // Bitmap and picture are locals that are gone when the function returns, so the callers depend
    // on the level not referring to them afterwards.
    TBitmap bitmap;
    bitmap.SetSize(20, 20);
    bitmap.Pixels().fill(color);
    TPicture picture;
    picture.SetGraphic(&bitmap);
    level.SetListType(dvlstPicture);
    level.SetPicture(&picture);
}

std::vector<TDVStreamProperty> Written(const TDVListLevel &level)
{
    return level.PropertyTable()->Write(level);
}

TEST(ListLevelPicture, StreamsAsClassNameAndCountedData)
{
    // Merely asking for the picture must not make a level write one.
    TDVListLevel asked;
    asked.GetPicture();
    EXPECT_TRUE(Written(asked).empty());

    TDVListLevel level;
    GivePicture(level, qRgb(0, 128, 255));
    const std::vector<TDVStreamProperty> properties = Written(level);
    // GivePicture also changes the list type, so the picture is the second property. The icon test
    // below leaves the type alone and finds the picture at index 0.
    ASSERT_EQ(properties.size(), 2u);
    EXPECT_EQ(properties[1].Name, QByteArray("Picture.Data"));
    const QByteArray data = properties[1].Value.Bytes;
    // One length byte (7) and seven letters fill bytes 0 to 7, the count fills bytes 8 to 11, and
    // the bitmap starts at byte 12.
    EXPECT_EQ(data.left(8), QByteArray("\x07TBitmap"));
    const QByteArray count = data.mid(8, 4);
    // The count is little-endian. Going through uint8_t keeps a byte above 127 from being
    // sign-extended and spoiling the higher bits.
    const int32_t size = static_cast<uint8_t>(count[0]) | static_cast<uint8_t>(count[1]) << 8 |
                         static_cast<uint8_t>(count[2]) << 16 | static_cast<uint8_t>(count[3]) << 24;
    EXPECT_EQ(size, data.size() - 12);
    EXPECT_EQ(data.mid(12, 2), QByteArray("BM"));

    TDVPropertyStreamWriter writer;
    writer.WriteProperties(properties);
    TDVPropertyStreamReader reader(writer.Data());
    TDVListLevel read;
    read.PropertyTable()->Read(read, reader.ReadProperties());
    ASSERT_TRUE(read.HasPicture());
    EXPECT_TRUE(read.IsEqual(level));
}

TEST(ListLevelPicture, IconDataHasNoCount)
{
    TIcon icon;
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(qRgba(10, 20, 30, 255));
    icon.SetImage(image);
    TPicture picture;
    picture.SetGraphic(&icon);
    TDVListLevel level;
    level.SetPicture(&picture);
    const QByteArray data = Written(level)[0].Value.Bytes;
    EXPECT_EQ(data.left(6), QByteArray("\x05TIcon"));
    // After the length byte and five letters, the graphic's own bytes follow directly at offset 6,
    // with no count between.
    EXPECT_EQ(data.mid(6), GraphicBytes(*level.PictureOrNull()->Graphic()));

    TDVListLevel read;
    read.PropertyTable()->Read(read, {{"Picture.Data", TDVStreamValue::Binary(data)}});
    ASSERT_TRUE(read.HasPicture());
    const TGraphic &graphic = *read.PictureOrNull()->Graphic();
    EXPECT_EQ(graphic.ClassName(), QStringLiteral("TIcon"));
    EXPECT_EQ(graphic.Width(), 16);
    EXPECT_EQ(graphic.Image().pixel(3, 3), qRgba(10, 20, 30, 255));
}

TEST(ListLevelPicture, DamagedOrUnknownPictureData)
{
    TDVListLevel level;
    GivePicture(level, qRgb(1, 2, 3));
    QByteArray data = Written(level)[1].Value.Bytes;

    // The target starts with a different picture, so a false result means that reading removed the
    // old one, not that there was none.
    const auto read = [](const QByteArray &bytes) {
        TDVListLevel target;
        GivePicture(target, qRgb(9, 9, 9));
        target.PropertyTable()->Read(target, {{"Picture.Data", TDVStreamValue::Binary(bytes)}});
        return target.HasPicture();
    };
    EXPECT_THROW(read(data.left(data.size() - 1)), EDVStreamError); // the count promises more than there is
    // The length byte promises seven letters, but only four are left.
    EXPECT_THROW(read(data.left(5)), EDVStreamError);
    QByteArray garbage = data;
    // Two bytes replace two, so the count still fits and the error comes from the bitmap data
    // itself.
    garbage.replace(12, 2, "XX"); // no bitmap any more
    EXPECT_THROW(read(garbage), EDVStreamError);
    QByteArray unknown = data;
    // TPlanet has seven letters like TBitmap, so the length byte stays right and only the class
    // lookup fails.
    unknown.replace(1, 7, "TPlanet");
    EXPECT_FALSE(read(unknown)); // a class nobody registered: no picture, no error

    TDVListLevel target;
    EXPECT_THROW(target.PropertyTable()->Read(target, {{"Picture.Data", TDVStreamValue::Integer(5)}}), EDVStreamError);
}

TEST(ListLevelPicture, KeyValueFormKeepsThePictureInChunks)
{
    TDVListLevel level;
    GivePicture(level, qRgb(200, 100, 50));
    TDVMemIniFile ini;
    const QString section = QStringLiteral("P");
    level.WriteToIni(ini, section, QStringLiteral("%s"));
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("GraphicClass"), {}), QStringLiteral("TBitmap"));
    // A full chunk holds 500 characters, and the rest of this picture runs over into the next key.
    EXPECT_EQ(ini.ReadString(section, QStringLiteral("Picture_0"), {}).size(), 500);
    EXPECT_FALSE(ini.ReadString(section, QStringLiteral("Picture_1"), {}).isEmpty());

    TDVListLevel read;
    read.ReadFromIni(ini, section, QStringLiteral("%s"));
    EXPECT_TRUE(read.IsEqual(level));

    // A picture that does not load, or a class nobody knows, leaves the level without a picture.
    ini.WriteString(section, QStringLiteral("Picture_0"), QStringLiteral("0011"));
    // The level still holds the picture from the read above, so a failed load has to clear it.
    read.ReadFromIni(ini, section, QStringLiteral("%s"));
    EXPECT_FALSE(read.HasPicture());
    // Writing the level again repairs Picture_0, which leaves the class name as the only thing
    // wrong in the next read.
    level.WriteToIni(ini, section, QStringLiteral("%s"));
    ini.WriteString(section, QStringLiteral("GraphicClass"), QStringLiteral("TPlanet"));
    read.ReadFromIni(ini, section, QStringLiteral("%s"));
    EXPECT_FALSE(read.HasPicture());
}

} // namespace
} // namespace dv
