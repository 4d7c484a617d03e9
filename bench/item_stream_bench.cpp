#include "app/core/item_stream.h"
#include "app/core/vault.h"
#include "bench_items.h"

#include <benchmark/benchmark.h>

// Packing and unpacking the item stream of one folder, as a focus change does: 100,000 items (about
// 340 MB, so fresh memory is part of the cost) and 1,000 items (memory reused between runs).

namespace {

constexpr int ItemCount = 100000;

const bv::TItemList &AllItems()
{
    static const bv::TItemList items = bench::MakeWebItems(ItemCount);
    return items;
}

bv::TItemList Items(const benchmark::State &state)
{
    const bv::TItemList &all = AllItems();
    return bv::TItemList(all.begin(), all.begin() + state.range(0));
}

void BM_PackFolder(benchmark::State &state)
{
    const bv::TItemList items = Items(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(bv::PackItems(items));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_UnpackFolder(benchmark::State &state)
{
    const QByteArray stream = bv::PackItems(Items(state));
    for (auto _ : state)
        benchmark::DoNotOptimize(bv::UnpackItems(stream));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A focus change away from the folder and back: commit the list, then unpack it again.
void BM_FocusRoundTrip(benchmark::State &state)
{
    bv::TVault vault;
    bv::TFolderNode *folder = vault.Tree().ResetToNewVault();
    bv::TFolderNode *other = vault.Tree().NewFolder(vault.Tree().Home(), "Other");
    folder->Items = bv::PackItems(Items(state));
    vault.SetFocusedFolder(folder);
    for (auto _ : state) {
        vault.SetFocusedFolder(other);
        vault.SetFocusedFolder(folder);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_PackFolder)->Arg(ItemCount)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnpackFolder)->Arg(ItemCount)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FocusRoundTrip)->Arg(ItemCount)->Arg(1000)->Unit(benchmark::kMillisecond);
