// Speed of typing in the editor with real fonts: a keystroke (a character typed, then taken back with
// Backspace) with its layout and painting at the start, middle and end of documents of 1k to 100k paragraphs,
// and a resize of the editor. A keystroke should cost the same at any document length.

#include "bench_documents.h"

#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

namespace {

// An editor of 640 x 480 with paragraphs generated paragraphs, shown and laid out.
struct ShownEditor
{
    explicit ShownEditor(int paragraphs)
    {
        bvbench::SetUpDocumentStyle(Style);
        Editor.SetStyle(&Style);
        bvbench::FillDocument(Editor.DVData(), paragraphs);
        Editor.resize(640, 480);
        Editor.show();
        Editor.HandleNeeded();
        Editor.Format();
        QApplication::processEvents();
    }

    void Key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor, &release);
        QApplication::processEvents();
    }

    dv::TDVStyle Style;
    dv::TDocViewEdit Editor;
};

// state.range(1): the caret in the first (0), middle (1) or last (2) paragraph, after its second character.
void BM_KeystrokeInEditor(benchmark::State &state)
{
    const int paragraphs = static_cast<int>(state.range(0));
    ShownEditor shown(paragraphs);
    const int itemNo = state.range(1) == 0 ? 0 : state.range(1) == 1 ? paragraphs / 2 : paragraphs - 1;
    shown.Editor.SetSelectionBounds(itemNo, 3, itemNo, 3);
    for (auto _ : state) {
        shown.Key(Qt::Key_X, QStringLiteral("x"));
        shown.Key(Qt::Key_Backspace, QString());
    }
    if (shown.Editor.DVData().GetItemTextRaw(itemNo) != bvbench::ParagraphText(itemNo))
        state.SkipWithError("the typed character was not taken back");
    state.counters["per keystroke"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_KeystrokeInEditor)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"paragraphs", "where"})
    ->Unit(benchmark::kMicrosecond);

// The editor at 10k paragraphs made 40 pixels narrower or wider, laid out again for the new width.
void BM_ResizeEditor(benchmark::State &state)
{
    ShownEditor shown(10000);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        shown.Editor.resize(narrow ? 600 : 640, 480);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ResizeEditor)->Unit(benchmark::kMillisecond);

} // namespace
