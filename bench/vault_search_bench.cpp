// Find First and Find Next over a vault of 200 folders of 100 items: a text found nowhere (every
// folder's items are searched, then the not-found report) and a text in the last folder only.
#include "app/core/vault_search.h"
#include "bench_vault.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Folders = 200;
constexpr int ItemsPerFolder = 100;

bv::TVault &SampleVault()
{
    static bv::TVault vault;
    static const bool filled = [] {
        bvbench::FillVault(vault, Folders, ItemsPerFolder);
        bv::TFolderNode *last = vault.Tree().Home()->Child(Folders - 1);
        bv::TItemList items = bv::UnpackItems(last->Items);
        items.back().Data.Description.assign(QByteArray("The NEEDLE item"));
        last->Items = bv::PackItems(items);
        return true;
    }();
    (void)filled;
    return vault;
}

void BM_FindFirstNowhere(benchmark::State &state)
{
    const bv::TVaultSearch search(SampleVault());
    for (auto _ : state)
        benchmark::DoNotOptimize(search.FindFirst("no such text"));
    state.SetItemsProcessed(state.iterations() * Folders * ItemsPerFolder);
}

void BM_FindFirstInTheLastFolder(benchmark::State &state)
{
    const bv::TVaultSearch search(SampleVault());
    for (auto _ : state) {
        const std::optional<bv::TSearchHit> hit = search.FindFirst("needle");
        if (!hit || hit->Item != ItemsPerFolder - 1)
            state.SkipWithError("the needle was not found where it is");
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations() * Folders * ItemsPerFolder);
}

} // namespace

BENCHMARK(BM_FindFirstNowhere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstInTheLastFolder)->Unit(benchmark::kMillisecond);
