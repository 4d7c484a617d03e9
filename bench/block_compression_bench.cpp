/*
 * Times compression and decompression of one generated 64 MiB buffer, once through the block
 * stream and once through direct zlib calls per block. The input and its compressed stream are
 * function-local statics, built on first use and shared by the benchmarks after that. Each
 * benchmark fetches or prepares its input before its timing loop, so generating data and packing
 * the input for decompression stay out of the figures. All four report throughput in uncompressed
 * bytes, which makes the rates of a pair directly comparable.
 */
#include "app/core/block_compression.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <vector>

// The block stream must cost little more than zlib itself on the same 64 KiB blocks: the
// ratio of BM_BlockStream* to the matching BM_ZlibBlocks* should stay at or below 1.05.

namespace {

constexpr qsizetype DataSize = 64 * 1024 * 1024;
constexpr qsizetype Block = bv::TCompAlgo_Zip::BlockSize;

// 64 MiB in 16 KiB runs of three kinds: record-like text, random bytes and mostly-zero records.
const QByteArray &MixedData()
{
    // The fixed seed gives the same bytes in every run, so figures from separate runs can be
    // compared. The 64 MiB split into 4096 runs of 16 KiB, so a 64 KiB block spans four runs and
    // contains all three kinds.
    static const QByteArray data = [] {
        QRandomGenerator rng(42);
        QByteArray out;
        out.reserve(DataSize);
        int kind = 0;
        while (out.size() < DataSize) {
            const qsizetype run = std::min<qsizetype>(16 * 1024, DataSize - out.size());
            QByteArray chunk;
            if (kind == 0) {
                while (chunk.size() < run)
                    chunk += "Website URL\thttp://example.org/" + QByteArray::number(rng.bounded(100000)) +
                             "\tUsername / Id\tuser" + QByteArray::number(rng.bounded(1000)) + "\r\n";
            } else if (kind == 1) {
                chunk.resize(run);
                for (qsizetype i = 0; i < run; i += 4) {
                    const quint32 v = rng.generate();
                    std::memcpy(chunk.data() + i, &v, std::min<qsizetype>(4, run - i));
                }
            } else {
                chunk = QByteArray(run, '\0');
                // The replacement is 10 bytes for 10 bytes, so the chunk keeps its length. In a 16
                // KiB run the last record starts at 33 * 496 = 16368 and ends at 16378, inside the
                // 16384 bytes.
                for (qsizetype i = 0; i < run; i += 496)
                    chunk.replace(i, 10, "user name\1");
            }
            // The text loop stops only once it reaches or passes the run length, so the excess is
            // cut here and out ends at exactly DataSize.
            out += chunk.first(run);
            kind = (kind + 1) % 3;
        }
        return out;
    }();
    return data;
}

const QByteArray &CompressedMixedData()
{
    static const QByteArray stream = bv::TCompAlgo_Zip().Process(MixedData());
    return stream;
}

// zlib's own calls over the same blocks, the block stream's lower bound.
struct ZlibBlocks
{
    std::vector<QByteArray> packed;
    std::vector<qsizetype> sizes;
};

ZlibBlocks CompressWithZlib(const QByteArray &data)
{
    ZlibBlocks out;
    // Sized for zlib's worst case, because random bytes can come out slightly larger than they
    // went in.
    std::vector<Bytef> buffer(compressBound(Block));
    for (qsizetype done = 0; done < data.size(); done += Block) {
        const qsizetype b = std::min<qsizetype>(Block, data.size() - done);
        // compress2 reads the buffer's capacity from size and overwrites it with the packed
        // length, so it is set again for each block.
        uLongf size = static_cast<uLongf>(buffer.size());
        compress2(buffer.data(), &size, reinterpret_cast<const Bytef *>(data.constData() + done), static_cast<uLong>(b),
                  Z_DEFAULT_COMPRESSION);
        out.packed.emplace_back(reinterpret_cast<const char *>(buffer.data()), static_cast<qsizetype>(size));
        out.sizes.push_back(b);
    }
    return out;
}

void BM_ZlibBlocksCompress(benchmark::State &state)
{
    const QByteArray &data = MixedData();
    for (auto _ : state)
        benchmark::DoNotOptimize(CompressWithZlib(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_BlockStreamProcess(benchmark::State &state)
{
    const QByteArray &data = MixedData();
    bv::TCompAlgo_Zip zip;
    for (auto _ : state)
        benchmark::DoNotOptimize(zip.Process(data));
    state.SetBytesProcessed(state.iterations() * data.size());
}

void BM_ZlibBlocksUncompress(benchmark::State &state)
{
    const ZlibBlocks blocks = CompressWithZlib(MixedData());
    for (auto _ : state) {
        // Left uninitialized so that the timing has no extra pass filling 64 MiB that uncompress
        // then overwrites.
        QByteArray out(MixedData().size(), Qt::Uninitialized);
        qsizetype at = 0;
        for (size_t i = 0; i < blocks.packed.size(); ++i) {
            uLongf size = Block;
            uncompress(reinterpret_cast<Bytef *>(out.data() + at), &size,
                       reinterpret_cast<const Bytef *>(blocks.packed[i].constData()),
                       static_cast<uLong>(blocks.packed[i].size()));
            at += blocks.sizes[i];
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(state.iterations() * MixedData().size());
}

void BM_BlockStreamUnprocess(benchmark::State &state)
{
    const QByteArray &stream = CompressedMixedData();
    bv::TCompAlgo_Zip zip;
    for (auto _ : state)
        benchmark::DoNotOptimize(zip.Unprocess(stream));
    state.SetBytesProcessed(state.iterations() * MixedData().size());
}

} // namespace

BENCHMARK(BM_ZlibBlocksCompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockStreamProcess)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibBlocksUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlockStreamUnprocess)->Unit(benchmark::kMillisecond);
