/*
 * Pins the byte format and the bounds rules of ByteWriter and ByteReader. Values go out
 * little-endian and come back when read in the same order, and a read that needs more than is left
 * throws ReadError and leaves the position where it was. The writer can overwrite four bytes it
 * has already written, and it gives up its buffer on request, after which it starts again from
 * empty.
 */
#include "base/byte_io.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

using namespace bv;

TEST(ByteIo, WritesAndReadsEveryWidthLittleEndian)
{
    ByteWriter w;
    w.WriteUInt8(0xAB);
    w.WriteInt8(-2);
    w.WriteInt16(-2);
    w.WriteUInt16(0xBEEF);
    w.WriteInt32(-123456789);
    w.WriteUInt32(0xDEADBEEF);
    w.WriteInt64(std::numeric_limits<int64_t>::min() + 5);
    w.WriteUInt64(0x0102030405060708ull);
    w.WriteDouble(-1.25);
    w.WriteBytes(QByteArray("xyz"));
    w.WriteZeros(3);
    const QByteArray bytes = w.Data();
    // No padding and no length prefixes: the sum follows the order of the writes above, 44 bytes
    // in all, and the offsets below come from it. The Int16 starts at 1 + 1 = 2, the UInt32 at 10,
    // the UInt64 at 22 and the double at 30.
    ASSERT_EQ(bytes.size(), 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 + 8 + 3 + 3);
    // Byte order pinned on a few values.
    EXPECT_EQ(bytes.mid(2, 2), QByteArray("\xFE\xFF", 2));
    EXPECT_EQ(bytes.mid(4, 2), QByteArray("\xEF\xBE", 2));
    EXPECT_EQ(bytes.mid(10, 4), QByteArray("\xEF\xBE\xAD\xDE", 4));
    EXPECT_EQ(bytes.mid(22, 8), QByteArray("\x08\x07\x06\x05\x04\x03\x02\x01", 8));
    EXPECT_EQ(bytes.mid(30, 8), QByteArray("\x00\x00\x00\x00\x00\x00\xF4\xBF", 8)); // IEEE -1.25

    ByteReader r(bytes);
    EXPECT_EQ(r.ReadUInt8(), 0xAB);
    EXPECT_EQ(r.ReadInt8(), -2);
    EXPECT_EQ(r.ReadInt16(), -2);
    EXPECT_EQ(r.ReadUInt16(), 0xBEEF);
    EXPECT_EQ(r.ReadInt32(), -123456789);
    EXPECT_EQ(r.ReadUInt32(), 0xDEADBEEFu);
    EXPECT_EQ(r.ReadInt64(), std::numeric_limits<int64_t>::min() + 5);
    EXPECT_EQ(r.ReadUInt64(), 0x0102030405060708ull);
    EXPECT_EQ(r.ReadDouble(), -1.25);
    EXPECT_EQ(r.ReadBytes(3), QByteArray("xyz"));
    // Filled with ones so that the check fails if ReadInto leaves the buffer alone.
    char zeros[3] = {1, 1, 1};
    r.ReadInto(zeros, 3);
    EXPECT_EQ(QByteArray(zeros, 3), QByteArray(3, '\0'));
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.Remaining(), 0);
}

TEST(ByteIo, RefusesOverrunsAtEveryWidthAndKeepsThePosition)
{
    const struct
    {
        const char *name;
        int width;
        std::function<void(ByteReader &)> read;
    } reads[] = {
        {"UInt8", 1, [](ByteReader &r) { r.ReadUInt8(); }},
        {"Int8", 1, [](ByteReader &r) { r.ReadInt8(); }},
        {"Int16", 2, [](ByteReader &r) { r.ReadInt16(); }},
        {"UInt16", 2, [](ByteReader &r) { r.ReadUInt16(); }},
        {"Int32", 4, [](ByteReader &r) { r.ReadInt32(); }},
        {"UInt32", 4, [](ByteReader &r) { r.ReadUInt32(); }},
        {"Int64", 8, [](ByteReader &r) { r.ReadInt64(); }},
        {"UInt64", 8, [](ByteReader &r) { r.ReadUInt64(); }},
        {"Double", 8, [](ByteReader &r) { r.ReadDouble(); }},
        {"Bytes", 5, [](ByteReader &r) { r.ReadBytes(5); }},
        {"Into", 6,
         [](ByteReader &r) {
             char buffer[6];
             r.ReadInto(buffer, 6);
         }},
        {"Skip", 7, [](ByteReader &r) { r.Skip(7); }},
    };
    const QByteArray data(20, 'x');
    for (const auto &c : reads) {
        // Positioned so that exactly width - 1 bytes are left.
        ByteReader r(data);
        // For width 4 this skips 20 - 3 = 17 bytes, so the message must name 4 bytes needed at
        // offset 17 with 3 left. For width 1 it skips all 20 and nothing is left.
        r.Skip(data.size() - (c.width - 1));
        const qint64 before = r.Position();
        try {
            c.read(r);
            ADD_FAILURE() << c.name << " read past the end";
        } catch (const ReadError &e) {
            const std::string expected = "Unexpected end of data: need " + std::to_string(c.width) +
                                         " bytes at offset " + std::to_string(before) + ", " +
                                         std::to_string(c.width - 1) + " left";
            EXPECT_EQ(e.what(), expected) << c.name;
        }
        EXPECT_EQ(r.Position(), before) << c.name;
        // With one byte more the same read fits exactly.
        ByteReader fits(data);
        fits.Skip(data.size() - c.width);
        EXPECT_NO_THROW(c.read(fits)) << c.name;
        EXPECT_TRUE(fits.AtEnd()) << c.name;
    }
}

TEST(ByteIo, RefusesNegativeAndHugeLengths)
{
    const QByteArray data("abcdef");
    ByteReader r(data);
    r.Skip(2);
    EXPECT_THROW(r.ReadBytes(-1), ReadError);
    EXPECT_THROW(r.Skip(-4), ReadError);
    // Added to the position of 2 this length would overflow qint64, so a check on position plus
    // length could let it through.
    EXPECT_THROW(r.ReadBytes(std::numeric_limits<qint64>::max()), ReadError);
    EXPECT_THROW(r.Require(5), ReadError);
    EXPECT_NO_THROW(r.Require(4));
    // The position may equal the size, which is the end state, so 6 is accepted below and 7 is
    // not.
    EXPECT_THROW(r.Seek(7), ReadError);
    EXPECT_THROW(r.Seek(-1), ReadError);
    EXPECT_EQ(r.Position(), 2);
    r.Seek(6);
    EXPECT_TRUE(r.AtEnd());
    EXPECT_EQ(r.ReadBytes(0), QByteArray());

    ByteReader empty(nullptr, 0);
    EXPECT_TRUE(empty.AtEnd());
    EXPECT_THROW(empty.ReadUInt8(), ReadError);
}

TEST(ByteIo, WriterPatchesAndHandsOver)
{
    ByteWriter w;
    w.WriteInt32(0);
    w.WriteUInt8(7);
    w.PatchInt32(0, -1);
    // Patches may overlap: the bytes FF FF FF FF 07 become FF 44 33 22 11. Offset 1 is the last
    // one where four bytes fit into five; offset 2 would need a sixth.
    w.PatchInt32(1, 0x11223344);
    EXPECT_THROW(w.PatchInt32(2, 0), std::out_of_range);
    EXPECT_THROW(w.PatchInt32(-1, 0), std::out_of_range);
    EXPECT_EQ(w.Data(), QByteArray("\xFF\x44\x33\x22\x11", 5));
    const QByteArray taken = w.Take();
    EXPECT_EQ(taken.size(), 5);
    EXPECT_EQ(w.Size(), 0);
    w.WriteBytes("ab", 2);
    w.WriteZeros(0);
    // A negative count writes nothing, just as zero does.
    w.WriteZeros(-3);
    EXPECT_EQ(w.Data(), QByteArray("ab"));
}
