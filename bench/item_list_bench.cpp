// The item list's commands over a large folder: sorting by each column (the order the file then
// keeps), select-all plus delete under a type filter, and "Select all" in the shown list widget.
#include "app/core/item_list_filter.h"
#include "app/core/item_list_rows.h"
#include "app/core/vault.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_view.h"
#include "bench_vault.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int ItemCount = 10000;

// A just-filled list over its own copy of the sample items.
struct FreshList
{
    explicit FreshList(const bv::TItemList &sample) : Items(sample) { Rows.Reset(); }

    bv::TItemList Items;
    bv::TItemListRows Rows{Items};
};

// A fresh list for each iteration, made while the clock is stopped.
std::unique_ptr<FreshList> MakeUntimed(benchmark::State &state, const bv::TItemList &sample)
{
    state.PauseTiming();
    auto list = std::make_unique<FreshList>(sample);
    state.ResumeTiming();
    return list;
}

// Sorts a fresh copy of the items by column state.range(0), ascending.
void BM_SortByColumn(benchmark::State &state)
{
    const bv::TItemList sample = bvbench::SampleItems(ItemCount);
    const bv::TSortState sort{static_cast<int>(state.range(0)), bv::sdAscending};
    for (auto _ : state) {
        const std::unique_ptr<FreshList> list = MakeUntimed(state, sample);
        list->Rows.Sort(sort);
        benchmark::DoNotOptimize(list->Items.data());
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// Filters to one type, selects every shown entry and deletes them.
void BM_FilterSelectAllDelete(benchmark::State &state)
{
    const bv::TItemList sample = bvbench::SampleItems(ItemCount);
    for (auto _ : state) {
        const std::unique_ptr<FreshList> list = MakeUntimed(state, sample);
        bv::TItemListRows &rows = list->Rows;
        rows.FilterByType(bv::TypeFilterCode(7));
        rows.SelectAll();
        int focus = -1;
        benchmark::DoNotOptimize(rows.TakeRows(rows.SelectedRows(), &focus));
    }
    state.SetItemsProcessed(state.iterations() * ItemCount);
}

// "Select all" and "De-select all" in turn on a shown list of state.range(0) items; the time is per command.
void BM_SelectAllInTheListWidget(benchmark::State &state)
{
    bv::TVault vault;
    bvbench::FillVault(vault, 1, static_cast<int>(state.range(0)));
    vault.SetFocusedFolder(bvbench::FilledFolder(vault, 0));
    QWidget host;
    auto *controller = new bv::TItemListController(vault, &host);
    controller->List()->setParent(&host);
    host.resize(620, 480);
    controller->List()->resize(620, 480);
    host.show();
    controller->FolderLoaded();
    for (auto _ : state) {
        controller->SelectAll();
        controller->DeselectAll();
    }
    controller->SelectAll();
    if (controller->SelectedRows().size() != size_t(state.range(0)))
        state.SkipWithError("not every entry was selected");
    state.counters["per command"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_SelectAllInTheListWidget)->Arg(1000)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByColumn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterSelectAllDelete)->Unit(benchmark::kMillisecond);
