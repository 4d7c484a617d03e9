// Speed of typing in the editor with real fonts: a keystroke (a character typed, then taken back with
// Backspace) and a text inserted through the editor's API at the start, middle and end of documents of 1k to
// 100k paragraphs, each in two families: "InEditor" times the call and the paint events it posts (what a user
// waits for until the window shows the change), "CallInEditor" the call alone (what a host waits for; the
// posted paint runs untimed). Further: the first insertion into a new editor; a repaint with and without the
// text caret; and a resize of the editor. Every size edits a paragraph of the same text, shown at the same
// place in the window, so a keystroke and an insertion should cost the same at any document length.

#include "bench_documents.h"

#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <memory>

#include <benchmark/benchmark.h>

namespace {

// Runs the posted events and those that they post: a scroll bar compares its look with its last paint from
// the event queue and, when it changed, paints with the round after.
void RunEvents()
{
    QApplication::processEvents();
    QApplication::processEvents();
}

// An editor of 640 x 480 with paragraphs generated paragraphs, shown and laid out. Its last paragraph has the
// text of the first, so that an edit at the start, in the middle (a paragraph with the same text) and at the end
// changes the same lines whatever the document's length.
struct ShownEditor
{
    explicit ShownEditor(int paragraphs)
    {
        bvbench::SetUpDocumentStyle(Style);
        Editor.SetStyle(&Style);
        bvbench::FillDocument(Editor.DVData(), paragraphs - 1);
        Editor.DVData().AddTextItem(bvbench::ParagraphText(0), 0, 0);
        Editor.resize(640, 480);
        Editor.show();
        Editor.HandleNeeded();
        Editor.Format();
        RunEvents();
    }

    // The caret after the second character of the first paragraph (where 0), of one in the middle (1) or of the
    // last one (2), as a click puts it, with the window where a user editing there has it: at the document's
    // start, with the paragraph in its middle, or at the document's end.
    void PlaceCaret(int itemNo, int where)
    {
        dv::TDocViewDVData &data = Editor.DVData();
        data.SelectInDocument(itemNo, 3, itemNo, 3);
        if (where == 1) {
            const int top = data.DrawItem(data.GetFirstDrawItemOfItem(itemNo)).Top;
            Editor.ScrollToYPixels(top - Editor.viewport()->height() / 2, true);
        }
        RunEvents();
    }

    // A key pressed and released; the posted events are not run.
    void Key(int key, const QString &text)
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(&Editor, &release);
    }

    dv::TDVStyle Style;
    dv::TDocViewEdit Editor;
};

// The paragraph edited at the start (where 0), in the middle (1) or at the end (2); all have the first one's text.
int EditedParagraph(int paragraphs, int where)
{
    if (where == 0)
        return 0;
    if (where == 1)
        return paragraphs / 2 / bvbench::ParagraphPeriod * bvbench::ParagraphPeriod;
    return paragraphs - 1;
}

// Runs the events the editor posted (its paint above all): timed when painted is set, else untimed.
void RunPostedEvents(benchmark::State &state, bool painted)
{
    if (painted) {
        RunEvents();
        return;
    }
    state.PauseTiming();
    RunEvents();
    state.ResumeTiming();
}

// state.range(1): the caret in the first (0), middle (1) or last (2) paragraph, after its second character.
// painted: whether the paint events that each key posts are timed.
void Keystrokes(benchmark::State &state, bool painted)
{
    const int paragraphs = static_cast<int>(state.range(0));
    ShownEditor shown(paragraphs);
    const int where = static_cast<int>(state.range(1));
    const int itemNo = EditedParagraph(paragraphs, where);
    shown.PlaceCaret(itemNo, where);
    for (auto _ : state) {
        shown.Key(Qt::Key_X, QStringLiteral("x"));
        RunPostedEvents(state, painted);
        shown.Key(Qt::Key_Backspace, QString());
        RunPostedEvents(state, painted);
    }
    if (shown.Editor.DVData().GetItemTextRaw(itemNo) != bvbench::ParagraphText(0))
        state.SkipWithError("the typed character was not taken back");
    state.counters["per keystroke"] = benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_KeystrokeInEditor(benchmark::State &state)
{
    Keystrokes(state, true);
}
void BM_KeystrokeCallInEditor(benchmark::State &state)
{
    Keystrokes(state, false);
}
BENCHMARK(BM_KeystrokeInEditor)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"paragraphs", "where"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeCallInEditor)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"paragraphs", "where"})
    ->Unit(benchmark::kMicrosecond);

// state.range(1) as in BM_KeystrokeInEditor; state.range(2): the inserted text is a few words (0) or two lines
// of two paragraphs (1). Each run inserts the text through the editor's API, as a paste, a drop or a host
// does (painted: with the paint it posts); then (untimed) the insertion is undone.
void Insertions(benchmark::State &state, bool painted)
{
    const int paragraphs = static_cast<int>(state.range(0));
    ShownEditor shown(paragraphs);
    const int where = static_cast<int>(state.range(1));
    const int itemNo = EditedParagraph(paragraphs, where);
    const QByteArray text = state.range(2) == 0 ? QByteArrayLiteral("pasted words ")
                                                : QByteArrayLiteral("pasted words\r\nand another paragraph ");
    const dv::TCustomDVData &data = shown.Editor.DVData();
    for (auto _ : state) {
        state.PauseTiming();
        shown.PlaceCaret(itemNo, where);
        state.ResumeTiming();
        shown.Editor.InsertText(text);
        RunPostedEvents(state, painted);
        state.PauseTiming();
        shown.Editor.Undo();
        RunEvents();
        state.ResumeTiming();
    }
    if (data.GetItemCount() != paragraphs || data.GetItemTextRaw(itemNo) != bvbench::ParagraphText(0))
        state.SkipWithError("the inserted text was not taken back");
}

void BM_InsertTextInEditor(benchmark::State &state)
{
    Insertions(state, true);
}
void BM_InsertTextCallInEditor(benchmark::State &state)
{
    Insertions(state, false);
}
BENCHMARK(BM_InsertTextInEditor)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"paragraphs", "where", "lines"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertTextCallInEditor)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}, {0, 1}})
    ->ArgNames({"paragraphs", "where", "lines"})
    ->Unit(benchmark::kMicrosecond);

// The first insertion into a freshly shown editor of state.range(0) paragraphs, at its start (state.range(1)
// 0) or in its last paragraph (2): what a host's first paste costs beyond the later ones. Each run builds a
// new editor (untimed).
void BM_FirstInsertTextInEditor(benchmark::State &state)
{
    const int paragraphs = static_cast<int>(state.range(0));
    const int where = static_cast<int>(state.range(1));
    const int itemNo = EditedParagraph(paragraphs, where);
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownEditor>(paragraphs);
        shown->PlaceCaret(itemNo, where);
        state.ResumeTiming();
        shown->Editor.InsertText(QByteArrayLiteral("pasted words "));
        RunEvents();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstInsertTextInEditor)
    ->ArgsProduct({{1000, 100000}, {0, 2}})
    ->ArgNames({"paragraphs", "where"})
    ->Iterations(5)
    ->Unit(benchmark::kMicrosecond);

// A repaint of the whole editor at 1k paragraphs without the focus (state.range(0) 0: no text caret) and with
// it (1: the caret shows over the text). The caret is a small child widget; it should cost next to nothing.
void BM_RepaintEditor(benchmark::State &state)
{
    ShownEditor shown(1000);
    shown.PlaceCaret(0, 0);
    const bool caret = state.range(0) == 1;
    if (caret) {
        shown.Editor.activateWindow();
        shown.Editor.setFocus();
    } else {
        shown.Editor.clearFocus();
    }
    RunEvents();
    const QList<QWidget *> children = shown.Editor.viewport()->findChildren<QWidget *>();
    const bool caretShown = std::any_of(children.begin(), children.end(), [](QWidget *w) { return w->isVisible(); });
    if (shown.Editor.hasFocus() != caret || caretShown != caret)
        state.SkipWithError("the editor's focus or caret is not as asked");
    for (auto _ : state)
        shown.Editor.viewport()->repaint();
}
BENCHMARK(BM_RepaintEditor)->Arg(0)->Arg(1)->ArgName("caret")->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The editor at 10k paragraphs made 40 pixels narrower or wider, laid out again for the new width.
void BM_ResizeEditor(benchmark::State &state)
{
    ShownEditor shown(10000);
    bool narrow = false;
    for (auto _ : state) {
        narrow = !narrow;
        shown.Editor.resize(narrow ? 600 : 640, 480);
        RunEvents();
    }
}
BENCHMARK(BM_ResizeEditor)->Unit(benchmark::kMillisecond);

} // namespace
