/*
 * Checks that a metafile holding a single bitmap is unwrapped to that bitmap, and that other input
 * gives null. The shared builders make a well-formed metafile, and the tests then patch bytes at
 * fixed offsets, so a change to the layout of the builders moves those offsets too. The unwrapped
 * picture is compared pixel by pixel. The header size of a packed bitmap is tested apart from the
 * metafiles.
 */
#include "richtext/model/rtf/rtf_metafile_bitmap.h"

#include "rtf_picture_data.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using namespace rtf_test;

// The bits are stored bottom row first while pixel() counts rows from the top, so red and blue,
// first in the data, are expected at y = 1.
void ExpectTheTwoByTwoPicture(const TBitmap *bitmap)
{
    ASSERT_NE(bitmap, nullptr);
    ASSERT_EQ(bitmap->Width(), 2);
    ASSERT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(bitmap->Image().pixel(0, 1), qRgb(255, 0, 0));
    EXPECT_EQ(bitmap->Image().pixel(1, 1), qRgb(0, 0, 255));
    EXPECT_EQ(bitmap->Image().pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(bitmap->Image().pixel(1, 0), qRgb(255, 255, 255));
}

// The size counts the whole record including its 8 bytes of type and size, so 8 is the smallest
// usable value.
QByteArray Record(uint32_t type, int size)
{
    QByteArray record;
    PutLE32(record, type);
    PutLE32(record, static_cast<uint32_t>(size));
    record.append(size - 8, '\0');
    return record;
}

TEST(RTFMetafileBitmap, UnwrapsTheOneBitmapOfAnEnhancedMetafile)
{
    ExpectTheTwoByTwoPicture(ExtractEnhancedMetafileBitmap(EnhancedMetafile()).get());
    // Records that only set up the device keep the unwrapping.
    ExpectTheTwoByTwoPicture(
        ExtractEnhancedMetafileBitmap(EnhancedMetafile(Record(17, 12) + Record(33, 8) + Record(70, 16))).get());
}

TEST(RTFMetafileBitmap, KeepsMetafilesThatDrawMore)
{
    // A line, a second bitmap, a record overrunning the data, no header signature, no end record.
    QByteArray secondBitmap = EnhancedMetafile();
    // Cuts the bitmap record out from between the 88-byte header and the 20-byte end record (244 -
    // 108 = 136 bytes) and adds it as a second one.
    secondBitmap = EnhancedMetafile(secondBitmap.mid(88, secondBitmap.size() - 88 - 20));
    QByteArray overrun = EnhancedMetafile();
    // Byte 92 is the size field of the first record after the header; 1000 is more than the 244
    // bytes there are.
    qToLittleEndian<uint32_t>(1000, overrun.data() + 92);
    QByteArray noSignature = EnhancedMetafile();
    noSignature[40] = 'X';
    const QByteArray noEnd = EnhancedMetafile().chopped(20);
    for (const QByteArray &emf : {EnhancedMetafile(Record(54, 16)), secondBitmap, overrun, noSignature, noEnd})
        EXPECT_EQ(ExtractEnhancedMetafileBitmap(emf), nullptr);
}

TEST(RTFMetafileBitmap, BitmapRecordsWithBadOffsetsGiveNothing)
{
    // Header and bits offsets (record bytes 48 and 56) and sizes pointing outside the record.
    for (const int field : {48, 52, 56, 60}) {
        QByteArray emf = EnhancedMetafile();
        // The value is close to the 32-bit limit, so a sum kept in 32 bits would wrap: 0xFFFFFFF0
        // + 40 gives 24, which would pass a plain range check.
        qToLittleEndian<uint32_t>(0xFFFFFFF0, emf.data() + 88 + field);
        EXPECT_EQ(ExtractEnhancedMetafileBitmap(emf), nullptr) << field;
    }
    // Colours given as palette indices.
    QByteArray paletteColors = EnhancedMetafile();
    qToLittleEndian<uint32_t>(1, paletteColors.data() + 88 + 64);
    EXPECT_EQ(ExtractEnhancedMetafileBitmap(paletteColors), nullptr);
}

TEST(RTFMetafileBitmap, UnwrapsTheOneBitmapOfAWindowsMetafile)
{
    EXPECT_TRUE(IsWindowsMetafile(WindowsMetafile()));
    ExpectTheTwoByTwoPicture(ExtractWindowsMetafileBitmap(WindowsMetafile()).get());
    QByteArray truncated = WindowsMetafile();
    // Removes the 6-byte end record and the last 24 bytes of the bitmap record, its 16 bytes of
    // bits among them.
    truncated.chop(30);
    EXPECT_EQ(ExtractWindowsMetafileBitmap(truncated), nullptr);
    QByteArray badHeader = WindowsMetafile();
    // Byte 2 starts the header size in 16-bit words, which is 9 for the 18-byte header.
    badHeader[2] = 8;
    EXPECT_FALSE(IsWindowsMetafile(badHeader));
    EXPECT_FALSE(IsWindowsMetafile(QByteArray(4, '\0')));
}

TEST(RTFMetafileBitmap, PackedHeaderSizeIncludesColoursAndMasks)
{
    QByteArray header = DIBHeader();
    EXPECT_EQ(PackedDIBHeaderSize(header), 40);
    // 8 bits per pixel, all 256 colours: 40 + 1024 bytes, more than the data holds.
    header[14] = 8;
    // Byte 14 of the header is the bit count. The colour count stays 0, which stands for the full
    // 256 entries of 4 bytes.
    EXPECT_EQ(PackedDIBHeaderSize(header), -1);
    EXPECT_EQ(PackedDIBHeaderSize(header + QByteArray(1024, '\0')), 40 + 1024);
    // Bit-field masks after a 40-byte header.
    QByteArray masks = DIBHeader();
    masks[14] = 32;
    masks[16] = 3;
    // Compression 3 at byte 16 puts three 4-byte masks behind the header: 40 + 12 = 52.
    EXPECT_EQ(PackedDIBHeaderSize(masks + QByteArray(12, '\0')), 52);
    EXPECT_EQ(PackedDIBHeaderSize(QByteArray::fromHex("ffffffff")), -1);
}

} // namespace
} // namespace dv
