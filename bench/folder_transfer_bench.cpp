// Copying a folder tree to the clipboard format and pasting it back as new folders: 200 folders
// of 100 items (about 70 MB of folder data), as the navigator's Copy and Paste do.
#include "app/core/folder_transfer.h"
#include "bench_vault.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Folders = 200;
constexpr int ItemsPerFolder = 100;

void BM_CopyFolderTree(benchmark::State &state)
{
    bv::TVault vault;
    bvbench::FillVault(vault, Folders, ItemsPerFolder);
    bv::TFolderTransfer transfer(vault);
    for (auto _ : state) {
        const QByteArray data = transfer.Copy(vault.Tree().Home());
        state.SetBytesProcessed(state.bytes_processed() + data.size());
        benchmark::DoNotOptimize(data.data());
    }
}

void BM_PasteFolderTree(benchmark::State &state)
{
    bv::TVault source;
    bvbench::FillVault(source, Folders, ItemsPerFolder);
    const QByteArray data = bv::TFolderTransfer(source).Copy(source.Tree().Home());
    for (auto _ : state) {
        state.PauseTiming();
        bv::TVault target;
        bv::TFolderNode *home = target.Tree().ResetToNewVault();
        bv::TFolderTransfer transfer(target);
        state.ResumeTiming();
        benchmark::DoNotOptimize(transfer.Paste(data, home));
    }
    state.SetBytesProcessed(state.iterations() * data.size());
}

} // namespace

BENCHMARK(BM_CopyFolderTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteFolderTree)->Unit(benchmark::kMillisecond);
