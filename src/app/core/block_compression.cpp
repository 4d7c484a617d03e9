#include "app/core/block_compression.h"

#include "base/byte_io.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>
#include <zlib.h>

namespace bv {

namespace {

constexpr int BlockLengthFieldSize = 4;

// round(done / count x 100) with ties to even, computed exactly; 0 when count is 0.
int Percent(qint64 done, qint64 count)
{
    if (count <= 0)
        return 0;
    const qint64 scaled = done * 100;
    qint64 q = scaled / count;
    const qint64 twiceRest = 2 * (scaled % count);
    if (twiceRest > count || (twiceRest == count && (q & 1)))
        ++q;
    return static_cast<int>(q);
}

void Fire(const TDataProcessAlgo::TProgressEvent &event, QObject *sender, int percent)
{
    if (event)
        event(sender, percent);
}

// Runs body and reports 0 once it is over, whether it succeeded or threw.
template <typename Body>
QByteArray WithFinalReport(const TDataProcessAlgo::TProgressEvent &event, QObject *sender, Body body)
{
    QByteArray result;
    try {
        result = body();
    } catch (...) {
        Fire(event, sender, 0);
        throw;
    }
    Fire(event, sender, 0);
    return result;
}

void WriteLength(QByteArray &out, qsizetype at, qint32 length)
{
    qToLittleEndian<qint32>(length, out.data() + at);
}

[[noreturn]] void FailUncompress()
{
    throw ECompressionError("Cannot Uncompress.");
}

// Walks the block headers before anything is restored: every block must be non-empty, at most
// BlockSize bytes and lie inside the input (else "Cannot Uncompress."; a cut length field is a
// ReadError). Returns the most the blocks can restore to: a stored block its own size, a zlib
// block at most BlockSize and never more than deflate's limit of 1032 bytes out per byte in.
qint64 RestoredSizeBound(QByteArrayView source)
{
    constexpr qint64 DeflateMaxRatio = 1032;
    ByteReader reader(source.data(), source.size());
    qint64 bound = 0;
    while (!reader.AtEnd()) {
        const qint64 length = reader.ReadInt32();
        const qint64 n = std::abs(length);
        if (n == 0 || n > TCompAlgo_Zip::BlockSize || n > reader.Remaining())
            FailUncompress();
        bound += length < 0 ? n : std::min<qint64>(TCompAlgo_Zip::BlockSize, n * DeflateMaxRatio);
        reader.Skip(n);
    }
    return bound;
}

} // namespace

void TDataProcessAlgo::ProcessProgress(qint64 done, qint64 count) const
{
    Fire(OnProcessProgress, FOwner, Percent(done, count));
}

void TDataProcessAlgo::UnprocessProgress(qint64 done, qint64 count) const
{
    Fire(OnUnprocessProgress, FOwner, Percent(done, count));
}

void TCompressAlgo::SetLevel(int) {}

int TCompressAlgo::GetLevel() const
{
    return 1;
}

void TCompAlgo_Zip::SetLevel(int level)
{
    FLevel = static_cast<uint8_t>(level);
}

int TCompAlgo_Zip::GetLevel() const
{
    return FLevel;
}

int TCompAlgo_Zip::ZipLevel(int level)
{
    switch (level) {
    case 0:
        return Z_BEST_COMPRESSION;
    case 2:
        return 5;
    case 3:
        return Z_BEST_SPEED;
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

QByteArray TCompAlgo_Zip::Process(QByteArrayView source)
{
    return WithFinalReport(OnProcessProgress, Owner(), [&] {
        const qint64 count = source.size();
        const qint64 blocks = (count + BlockSize - 1) / BlockSize;
        const int zipLevel = ZipLevel(FLevel);
        QByteArray out;
        // No block grows by more than its length field, so this is all the output ever needs.
        out.reserve(count + blocks * BlockLengthFieldSize);
        qint64 done = 0;
        while (done < count) {
            ProcessProgress(done, count);
            const qsizetype b = static_cast<qsizetype>(std::min<qint64>(BlockSize, count - done));
            const Bytef *input = reinterpret_cast<const Bytef *>(source.data() + done);
            const qsizetype head = out.size();
            out.resize(head + BlockLengthFieldSize + b);
            Bytef *payload = reinterpret_cast<Bytef *>(out.data() + head + BlockLengthFieldSize);
            // A block is worth compressing only when it shrinks, so zlib gets b - 1 bytes of room:
            // running out of room means the block is stored as it is, whatever its size.
            uLongf packed = static_cast<uLongf>(b - 1);
            const int rc = compress2(payload, &packed, input, static_cast<uLong>(b), zipLevel);
            if (rc == Z_OK) {
                WriteLength(out, head, static_cast<qint32>(packed));
                out.resize(head + BlockLengthFieldSize + static_cast<qsizetype>(packed));
            } else if (rc == Z_BUF_ERROR) {
                WriteLength(out, head, static_cast<qint32>(-b));
                std::memcpy(payload, input, static_cast<size_t>(b));
            } else {
                throw ECompressionError("Cannot Compress.");
            }
            done += b;
        }
        ProcessProgress(done, count);
        return out;
    });
}

QByteArray TCompAlgo_Zip::Unprocess(QByteArrayView source)
{
    return WithFinalReport(OnUnprocessProgress, Owner(), [&] {
        const qint64 count = source.size();
        QByteArray out;
        out.reserve(RestoredSizeBound(source));
        ByteReader reader(source.data(), count);
        bool shortBlockRead = false;
        while (!reader.AtEnd()) {
            UnprocessProgress(reader.Position(), count);
            // Only the last block holds fewer than BlockSize bytes.
            if (shortBlockRead)
                FailUncompress();
            const qint64 length = reader.ReadInt32();
            const qint64 n = std::abs(length);
            const char *block = source.data() + reader.Position();
            const qsizetype head = out.size();
            if (length < 0) {
                out.append(block, static_cast<qsizetype>(n));
            } else {
                out.resize(head + BlockSize);
                uLongf restored = BlockSize;
                uLong consumed = static_cast<uLong>(n);
                // zlib checks the block's own checksum; the block must also end where its stream ends.
                const int rc = uncompress2(reinterpret_cast<Bytef *>(out.data() + head), &restored,
                                           reinterpret_cast<const Bytef *>(block), &consumed);
                if (rc != Z_OK || consumed != static_cast<uLong>(n))
                    FailUncompress();
                out.resize(head + static_cast<qsizetype>(restored));
            }
            reader.Skip(n);
            shortBlockRead = out.size() - head != BlockSize;
        }
        UnprocessProgress(reader.Position(), count);
        return out;
    });
}

} // namespace bv
