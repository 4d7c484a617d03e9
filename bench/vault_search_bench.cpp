// Find First over a vault of 200 folders of 100 items: a text found nowhere (every folder's items are
// searched, then the not-found report) and a text in the last folder only. And Find First in a vault of two
// big folders with the hit in the last item of a folder: the same hit should cost the same whether its folder
// is focused (its items are searched in the list) or not (in its stored stream).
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
        bv::TFolderNode *last = bvbench::FilledFolder(vault, Folders - 1);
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

// Two folders of state.range(0) items each; the last item of one holds the needle. state.range(1) says where:
// 0 in the first folder, focused; 1 in the second folder, behind the focused first one (so both folders are
// searched); 2 in the first folder while the second one is focused (case 0's hit, its folder not focused).
void BM_FindFirstInABigFolder(benchmark::State &state)
{
    const int count = static_cast<int>(state.range(0));
    const int where = static_cast<int>(state.range(1));
    bv::TVault vault;
    bvbench::FillVault(vault, 2, count);
    bv::TFolderNode *focused = bvbench::FilledFolder(vault, where == 2 ? 1 : 0);
    bv::TFolderNode *hitFolder = bvbench::FilledFolder(vault, where == 1 ? 1 : 0);
    bv::TItemList items = bv::UnpackItems(hitFolder->Items);
    items.back().Data.Description.assign(QByteArray("The NEEDLE item"));
    hitFolder->Items = bv::PackItems(items);
    vault.SetFocusedFolder(focused);
    const bv::TVaultSearch search(vault);
    for (auto _ : state) {
        const std::optional<bv::TSearchHit> hit = search.FindFirst("needle");
        if (!hit || hit->Folder != hitFolder || hit->Item != count - 1)
            state.SkipWithError("the needle was not found where it is");
        benchmark::DoNotOptimize(hit);
    }
    const char *const labels[] = {"hit in the focused folder", "hit in the folder behind the focused one",
                                  "the same hit, its folder not focused"};
    state.SetLabel(labels[where]);
}

} // namespace

BENCHMARK(BM_FindFirstInABigFolder)
    ->ArgsProduct({{10000, 100000}, {0, 1, 2}})
    ->ArgNames({"items", "hit"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstNowhere)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstInTheLastFolder)->Unit(benchmark::kMillisecond);
