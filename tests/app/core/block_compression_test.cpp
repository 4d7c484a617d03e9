#include "app/core/block_compression.h"

#include "base/byte_io.h"

#include <QObject>
#include <QRandomGenerator>
#include <QtEndian>

#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

using bv::ECompressionError;
using bv::TCompAlgo_Zip;

namespace {

constexpr int Block = TCompAlgo_Zip::BlockSize;

struct BlockHeader
{
    qint32 length;
    qsizetype payloadAt;
};

// Walks a block stream by hand, independently of the reader under test.
std::vector<BlockHeader> Headers(const QByteArray &stream)
{
    std::vector<BlockHeader> headers;
    qsizetype pos = 0;
    while (pos + 4 <= stream.size()) {
        const qint32 length = qFromLittleEndian<qint32>(stream.constData() + pos);
        headers.push_back({length, pos + 4});
        pos += 4 + (length < 0 ? -qint64(length) : length);
    }
    EXPECT_EQ(pos, stream.size());
    return headers;
}

QByteArray RandomBytes(qsizetype n, quint32 seed)
{
    QRandomGenerator rng(seed);
    QByteArray bytes(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(rng.bounded(256));
    return bytes;
}

// Text-like bytes that zlib shrinks well.
QByteArray MixedBytes(qsizetype n)
{
    QByteArray bytes;
    while (bytes.size() < n)
        bytes += "Username / Id\tPassword 1\tExpiry date " + QByteArray::number(bytes.size() % 9973) + "\r\n";
    bytes.truncate(n);
    return bytes;
}

QByteArray Header(qint32 length)
{
    QByteArray bytes(4, '\0');
    qToLittleEndian<qint32>(length, bytes.data());
    return bytes;
}

QByteArray ZlibOf(const QByteArray &data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    QByteArray out(static_cast<qsizetype>(size), '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
                        static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION),
              Z_OK);
    out.truncate(static_cast<qsizetype>(size));
    return out;
}

QByteArray Uncompressed(QByteArrayView zlibStream, qsizetype expectedSize)
{
    QByteArray out(expectedSize, '\0');
    uLongf size = static_cast<uLongf>(expectedSize);
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef *>(out.data()), &size,
                         reinterpret_cast<const Bytef *>(zlibStream.data()), static_cast<uLong>(zlibStream.size())),
              Z_OK);
    EXPECT_EQ(static_cast<qsizetype>(size), expectedSize);
    return out;
}

} // namespace

TEST(BlockCompression, EmptyInputGivesEmptyStreamAndBack)
{
    TCompAlgo_Zip zip;
    EXPECT_TRUE(zip.Process({}).isEmpty());
    EXPECT_TRUE(zip.Unprocess({}).isEmpty());
}

TEST(BlockCompression, BlockBoundaries)
{
    TCompAlgo_Zip zip;

    const QByteArray exact(Block, '\0');
    const QByteArray one = zip.Process(exact);
    const auto h1 = Headers(one);
    ASSERT_EQ(h1.size(), 1u);
    EXPECT_GT(h1[0].length, 0);
    EXPECT_LT(h1[0].length, 1000);
    EXPECT_EQ(Uncompressed(QByteArrayView(one).sliced(4), Block), exact);
    EXPECT_EQ(zip.Unprocess(one), exact);

    // One byte more: a second block holding that byte, stored because zlib cannot shrink it.
    const QByteArray overOne(Block + 1, '\0');
    const QByteArray two = zip.Process(overOne);
    const auto h2 = Headers(two);
    ASSERT_EQ(h2.size(), 2u);
    EXPECT_GT(h2[0].length, 0);
    EXPECT_EQ(h2[1].length, -1);
    EXPECT_EQ(two.at(h2[1].payloadAt), '\0');
    EXPECT_EQ(zip.Unprocess(two), overOne);

    const QByteArray single = zip.Process("Z");
    EXPECT_EQ(single, Header(-1) + "Z");
    EXPECT_EQ(zip.Unprocess(single), "Z");
}

TEST(BlockCompression, IncompressibleBlocksAreStoredRaw)
{
    TCompAlgo_Zip zip;
    zip.SetLevel(0);
    const QByteArray random = RandomBytes(2 * Block + 100, 7);
    const QByteArray stream = zip.Process(random);
    const auto headers = Headers(stream);
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_EQ(headers[0].length, -Block);
    EXPECT_EQ(headers[1].length, -Block);
    EXPECT_EQ(headers[2].length, -100);
    EXPECT_EQ(stream.mid(headers[0].payloadAt, Block), random.first(Block));
    EXPECT_EQ(zip.Unprocess(stream), random);
}

TEST(BlockCompression, RoundTripsMixedDataAtEveryLevel)
{
    const QByteArray data = MixedBytes(3 * Block + 12345) + RandomBytes(Block / 2, 3) + MixedBytes(999);
    for (int level : {0, 1, 2, 3, 7}) {
        TCompAlgo_Zip zip;
        zip.SetLevel(level);
        EXPECT_EQ(zip.GetLevel(), level);
        const QByteArray stream = zip.Process(data);
        EXPECT_LT(stream.size(), data.size()) << "level " << level;
        for (const BlockHeader &h : Headers(stream))
            EXPECT_LE(std::abs(h.length), Block);
        EXPECT_EQ(zip.Unprocess(stream), data) << "level " << level;
    }
}

TEST(BlockCompression, LevelsMapToZlibLevels)
{
    const std::pair<int, int> table[] = {{0, 9}, {1, -1}, {2, 5}, {3, 1}, {4, -1}, {-1, -1}, {255, -1}};
    for (const auto &[level, zlibLevel] : table)
        EXPECT_EQ(TCompAlgo_Zip::ZipLevel(level), zlibLevel) << level;
    EXPECT_EQ(TCompAlgo_Zip().GetLevel(), 1);
}

TEST(BlockCompression, MalformedBlockHeadersAreRefused)
{
    const QByteArray zeros(Block, '\0');
    const QByteArray goodBlock = ZlibOf(zeros);
    const QByteArray tooBig = ZlibOf(QByteArray(Block + 1, '\0'));
    QByteArray damaged = goodBlock;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5A);
    damaged[damaged.size() - 1] = static_cast<char>(damaged[damaged.size() - 1] ^ 0x5A);

    const struct
    {
        const char *name;
        QByteArray stream;
    } cases[] = {
        {"zero length", Header(0)},
        {"zero length after a good block", Header(goodBlock.size()) + goodBlock + Header(0)},
        {"positive length above the block size", Header(Block + 1) + QByteArray(Block + 1, 'x')},
        {"negative length above the block size", Header(-Block - 1) + QByteArray(Block + 1, 'x')},
        {"most negative length", Header(std::numeric_limits<qint32>::min())},
        {"largest length", Header(std::numeric_limits<qint32>::max())},
        {"compressed block runs past the input", Header(goodBlock.size() + 1) + goodBlock},
        {"stored block runs past the input", Header(-10) + "123456789"},
        {"damaged zlib data", Header(damaged.size()) + damaged},
        {"block restores to more than the block size", Header(tooBig.size()) + tooBig},
        {"stored bytes claimed to be zlib data", Header(5) + "plain"},
        {"bytes after the zlib data inside its block", Header(goodBlock.size() + 3) + goodBlock + "xyz"},
        {"a short stored block before another", Header(-3) + "abc" + Header(-3) + "def"},
        {"a short zlib block before another",
         Header(ZlibOf(QByteArray(100, '\0')).size()) + ZlibOf(QByteArray(100, '\0')) + Header(-1) + "a"},
    };
    TCompAlgo_Zip zip;
    for (const auto &c : cases) {
        try {
            zip.Unprocess(c.stream);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ECompressionError &e) {
            EXPECT_STREQ(e.what(), "Cannot Uncompress.") << c.name;
        }
    }
}

TEST(BlockCompression, StreamEndingInsideALengthFieldIsAReadError)
{
    TCompAlgo_Zip zip;
    const QByteArray good = zip.Process("abc");
    for (int cut = 1; cut <= 3; ++cut) {
        EXPECT_THROW(zip.Unprocess(Header(1).first(cut)), bv::ReadError) << cut;
        EXPECT_THROW(zip.Unprocess(good + Header(1).first(cut)), bv::ReadError) << cut;
    }
}

TEST(BlockCompression, ReportsProgressPerBlockAndZeroWhenFinished)
{
    QObject owner;
    TCompAlgo_Zip zip(&owner);
    std::vector<int> processed, unprocessed;
    zip.OnProcessProgress = [&](QObject *sender, int percent) {
        EXPECT_EQ(sender, &owner);
        processed.push_back(percent);
    };
    zip.OnUnprocessProgress = [&](QObject *sender, int percent) {
        EXPECT_EQ(sender, &owner);
        unprocessed.push_back(percent);
    };

    // 150000 bytes: blocks start at 0, 65536 (43.69 %) and 131072 (87.38 %).
    const QByteArray stream = zip.Process(MixedBytes(150000));
    EXPECT_EQ(processed, (std::vector<int>{0, 44, 87, 100, 0}));

    zip.Unprocess(stream);
    ASSERT_EQ(unprocessed.size(), 5u);
    EXPECT_EQ(unprocessed.front(), 0);
    EXPECT_EQ(unprocessed[3], 100);
    EXPECT_EQ(unprocessed.back(), 0);

    processed.clear();
    zip.Process({});
    EXPECT_EQ(processed, (std::vector<int>{0, 0}));

    // A damaged block after a stored one (7 of 16 bytes): the report still ends with 0.
    unprocessed.clear();
    EXPECT_THROW(zip.Unprocess(Header(-3) + "abc" + Header(5) + "plain"), ECompressionError);
    EXPECT_EQ(unprocessed, (std::vector<int>{0, 44, 0}));
}
