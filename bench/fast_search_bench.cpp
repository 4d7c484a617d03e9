#include "app/core/fast_search.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>

// Case-insensitive search over a 64 MiB buffer: SearchBufNoCase against std::search with a
// Boyer-Moore-Horspool searcher given the same case folding. The ratio
// BM_SearchBufNoCase / BM_StdHorspoolNoCase should stay at or below 1.0. BM_StdHorspoolCaseSensitive
// is the library's fastest configuration (a plain byte table, no folding), shown for reference.

namespace {

constexpr qsizetype BufferSize = 64 * 1024 * 1024;

struct Haystack
{
    QByteArray buffer;
    QByteArray pattern;
};

// Words of mixed case separated by spaces; the pattern occurs once, at the very end, in another case.
const Haystack &Data()
{
    static const Haystack data = [] {
        const QByteArray words[] = {"Username", "password", "Website", "EMAIL",  "bank", "Card", "expiry",
                                    "Details",  "notes",    "ACCOUNT", "Serial", "reg",  "pin",  "Contact"};
        QRandomGenerator rng(11);
        Haystack h;
        h.pattern = "Password Reminder";
        const QByteArray tail = " pASSWORD rEMINDER";
        h.buffer.reserve(BufferSize);
        while (h.buffer.size() < BufferSize - tail.size() - 16)
            h.buffer += words[rng.bounded(int(std::size(words)))] + ' ';
        h.buffer += tail;
        return h;
    }();
    return data;
}

struct FoldedHash
{
    size_t operator()(char c) const { return bv::UpperCaseTable()[static_cast<uint8_t>(c)]; }
};

struct FoldedEqual
{
    bool operator()(char a, char b) const
    {
        const auto &up = bv::UpperCaseTable();
        return up[static_cast<uint8_t>(a)] == up[static_cast<uint8_t>(b)];
    }
};

void BM_SearchBufNoCase(benchmark::State &state)
{
    const Haystack &h = Data();
    for (auto _ : state)
        benchmark::DoNotOptimize(bv::SearchBufNoCase(h.buffer, h.pattern));
    state.SetBytesProcessed(state.iterations() * h.buffer.size());
}

void BM_StdHorspoolNoCase(benchmark::State &state)
{
    const Haystack &h = Data();
    for (auto _ : state) {
        const std::boyer_moore_horspool_searcher searcher(h.pattern.begin(), h.pattern.end(), FoldedHash(),
                                                          FoldedEqual());
        benchmark::DoNotOptimize(std::search(h.buffer.begin(), h.buffer.end(), searcher));
    }
    state.SetBytesProcessed(state.iterations() * h.buffer.size());
}

void BM_StdHorspoolCaseSensitive(benchmark::State &state)
{
    const Haystack &h = Data();
    for (auto _ : state) {
        const std::boyer_moore_horspool_searcher searcher(h.pattern.begin(), h.pattern.end());
        benchmark::DoNotOptimize(std::search(h.buffer.begin(), h.buffer.end(), searcher));
    }
    state.SetBytesProcessed(state.iterations() * h.buffer.size());
}

} // namespace

BENCHMARK(BM_SearchBufNoCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdHorspoolNoCase)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdHorspoolCaseSensitive)->Unit(benchmark::kMillisecond);
