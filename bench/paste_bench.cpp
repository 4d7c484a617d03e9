// Speed of pasting RTF that is one paragraph of many runs which the editor's style sheet joins into one text
// (font changes between fonts of the same name, all read as the sheet's normal style), at 2,000 and 8,000 runs
// of two fonts and 12,500 runs over a table of 100,000 fonts: the paste into a shown editor (the RTF import,
// the joins, the layout of the paragraph) and the undo of that paste, beside opening the same RTF in a shown
// view (the anchor: the same import and layout, without joins). A paste should cost about what opening costs,
// and 8,000 runs about four times 2,000.

#include "../tests/support/font_runs_rtf.h"
#include "bench_documents.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"

#include <QApplication>
#include <QBuffer>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

void RunEvents()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// A shown view or editor of 640 x 480 with the benchmarks' style sheet.
template <class T> struct Shown
{
    Shown()
    {
        bvbench::SetUpDocumentStyle(Style);
        Control.SetStyle(&Style);
        Control.resize(640, 480);
        Control.show();
        Control.HandleNeeded();
    }
    dv::TDVStyle Style;
    T Control;
};

QBuffer *OpenBuffer(QBuffer &buffer, const QByteArray &bytes)
{
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return &buffer;
}

// state.range(0) runs over a font table of state.range(1) fonts.
void RunSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"runs", "fonts"})->Args({2000, 2})->Args({8000, 2})->Args({12500, 100000});
}

// The anchor: a new shown view reads the RTF and lays it out (the view is made and freed untimed).
void BM_OpenRunsInView(benchmark::State &state)
{
    const QByteArray rtf = bvtest::FontRunsRTF(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<Shown<dv::TDocView>>();
        QBuffer buffer;
        OpenBuffer(buffer, rtf);
        state.ResumeTiming();
        if (!view->Control.LoadRTFFromStream(buffer))
            state.SkipWithError("the RTF was not read");
        view->Control.Format();
        RunEvents();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}
BENCHMARK(BM_OpenRunsInView)->Apply(RunSizes)->Unit(benchmark::kMillisecond);

// A new shown editor holding "xy", the caret after "x": the paste (timed) and, when undo is set, its undo
// (timed instead of the paste).
void PasteRuns(benchmark::State &state, bool undo)
{
    const int runs = static_cast<int>(state.range(0));
    const QByteArray rtf = bvtest::FontRunsRTF(runs, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Shown<dv::TDocViewEdit>>();
        dv::TDocViewEdit &edit = editor->Control;
        edit.DVData().AddTextItem("xy", 0, 0);
        edit.Format();
        edit.EditData().SetSelectionAndNotify(0, 2, 0, 2);
        RunEvents();
        QBuffer buffer;
        OpenBuffer(buffer, rtf);
        if (undo) {
            edit.InsertRTFFromStream(buffer);
            RunEvents();
            state.ResumeTiming();
            edit.Undo();
        } else {
            state.ResumeTiming();
            edit.InsertRTFFromStream(buffer);
        }
        RunEvents();
        state.PauseTiming();
        const dv::TCustomDVData &data = edit.DVData();
        const QByteArray expected = undo ? QByteArray("xy") : QByteArray("x" + bvtest::FontRunsText(runs) + "y");
        if (data.GetItemCount() != 1 || data.GetItemTextRaw(0) != expected)
            state.SkipWithError(undo ? "the undo did not give back the document" : "the runs were not joined");
        editor.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

void BM_PasteRunsInEditor(benchmark::State &state)
{
    PasteRuns(state, false);
}
BENCHMARK(BM_PasteRunsInEditor)->Apply(RunSizes)->Unit(benchmark::kMillisecond);

void BM_UndoPasteOfRuns(benchmark::State &state)
{
    PasteRuns(state, true);
}
BENCHMARK(BM_UndoPasteOfRuns)->Apply(RunSizes)->Unit(benchmark::kMillisecond);

} // namespace
