// Speed of a full layout with real fonts: the same generated text in three styles laid out by the rich-text
// view and by QTextDocument at the same width, in one run. The view should be at least as fast and grow
// linearly with the paragraph count. The same for text that must be shaped to be measured as drawn. Also the
// first paint of a view just laid out, at two document lengths, and a view formatted before it is shown, then
// shown.

#include "bench_documents.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/controls/doc_view_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

// A shown 640 x 480 view (or editor) without margins holding paragraphs generated paragraphs (or, given a
// source, that many paragraphs of Unicode text), laid out once.
template <class Control> struct ShownControl
{
    explicit ShownControl(int paragraphs, const bvbench::ParagraphSource &unicodeText = nullptr)
    {
        if (unicodeText)
            bvbench::SetUpUnicodeDocumentStyle(Style);
        else
            bvbench::SetUpDocumentStyle(Style);
        View.SetStyle(&Style);
        View.LeftMargin = View.RightMargin = View.TopMargin = View.BottomMargin = 0;
        if (unicodeText)
            bvbench::FillUnicodeDocument(View.DVData(), paragraphs, unicodeText);
        else
            bvbench::FillDocument(View.DVData(), paragraphs);
        View.resize(640, 480);
        View.show();
        View.HandleNeeded();
        View.Format();
    }

    dv::TDVStyle Style;
    Control View;
};
using ShownView = ShownControl<dv::TDocView>;

// The width the view wraps its text at (the client width beside the vertical bar).
int WrapWidth()
{
    static const int width = ShownView(1000).View.DVData().WrapWidth;
    return width;
}

void BM_LayoutView(benchmark::State &state)
{
    ShownView shown(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        shown.View.Format();
        benchmark::DoNotOptimize(shown.View.DVData().DocumentHeight);
    }
    state.counters["width"] = shown.View.DVData().WrapWidth;
    state.counters["height"] = shown.View.DVData().DocumentHeight;
}
BENCHMARK(BM_LayoutView)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A format of a view whose document no longer fits, until the events after it are processed: with the vertical
// bar already shown (state.range(1) == 0, the anchor) and with the bar still off, so that the format brings it
// (1). Both should cost one layout at the width beside the bar.
void BM_FormatViewAsTheBarComes(benchmark::State &state)
{
    const int paragraphs = static_cast<int>(state.range(0));
    const bool barComes = state.range(1) == 1;
    ShownView shown(paragraphs);
    for (auto _ : state) {
        if (barComes) {
            state.PauseTiming();
            shown.View.DVData().Clear();
            shown.View.Format();
            QApplication::processEvents();
            bvbench::FillDocument(shown.View.DVData(), paragraphs);
            state.ResumeTiming();
        }
        shown.View.Format();
        QApplication::processEvents();
        benchmark::DoNotOptimize(shown.View.DVData().DocumentHeight);
    }
    state.counters["width"] = shown.View.DVData().WrapWidth;
    state.SetLabel(barComes ? "the bar comes" : "the bar is shown");
}
BENCHMARK(BM_FormatViewAsTheBarComes)
    ->ArgsProduct({{10000}, {0, 1}})
    ->ArgNames({"paragraphs", "bar"})
    ->Unit(benchmark::kMillisecond);

// The first paint of a view just laid out with state.range(0) paragraphs: the events that follow showing and
// laying out a document, until the window shows its first screen. Only that screen is painted, so the cost
// should not grow with the document. Each run builds a new view or editor (untimed).
template <class Control> void BM_FirstPaint(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<ShownControl<Control>>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPaint<dv::TDocView>)
    ->Name("BM_FirstPaintOfView")
    ->Arg(25000)
    ->Arg(250000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstPaint<dv::TDocViewEdit>)
    ->Name("BM_FirstPaintOfEditor")
    ->Arg(25000)
    ->Arg(250000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// What a host pays to read state.range(0) paragraphs into a view it has not shown yet, format it at the size it
// gave it, then show it, until the first screen shows: one layout (BM_LayoutView at the same size) and one
// paint, when showing keeps the layout the format made. Each run fills a new view (untimed).
void BM_FormatThenShowView(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto style = std::make_unique<dv::TDVStyle>();
        bvbench::SetUpDocumentStyle(*style);
        auto view = std::make_unique<dv::TDocView>();
        view->SetStyle(style.get());
        view->LeftMargin = view->RightMargin = view->TopMargin = view->BottomMargin = 0;
        bvbench::FillDocument(view->DVData(), static_cast<int>(state.range(0)));
        view->resize(640, 480);
        state.ResumeTiming();
        view->Format();
        view->show();
        QApplication::processEvents();
        QApplication::processEvents();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FormatThenShowView)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);

// Times QTextDocument laying the whole document out again at the view's wrap width.
void TimeLayout(benchmark::State &state, QTextDocument &document)
{
    document.setTextWidth(WrapWidth());
    benchmark::DoNotOptimize(document.size());
    for (auto _ : state) {
        document.markContentsDirty(0, document.characterCount());
        benchmark::DoNotOptimize(document.size());
    }
    state.counters["width"] = document.textWidth();
    state.counters["height"] = document.size().height();
}

void BM_LayoutQTextDocument(benchmark::State &state)
{
    dv::TDVStyle style;
    bvbench::SetUpDocumentStyle(style);
    QTextDocument document;
    bvbench::FillTextDocument(document, style, static_cast<int>(state.range(0)));
    TimeLayout(state, document);
}
BENCHMARK(BM_LayoutQTextDocument)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Text that must be shaped to be measured as it is drawn, laid out by the view and by QTextDocument with the
// same fonts at the same width, in one run: 2,000 paragraphs with one combining mark each (state.range(0) ==
// Marked), the same paragraphs without the marks as Unicode text (Unmarked: the anchor of the view's own
// path), 2,000 paragraphs of Arabic, whose every word is shaped (Arabic), and one paragraph of state.range(1)
// Devanagari words (Devanagari, at 1,000 and 4,000 words). The view should lay out the marked and the Arabic
// paragraphs at most as slowly as QTextDocument, and the long paragraph in time linear in its words.
enum ShapedText { Marked, Unmarked, Arabic, Devanagari };

struct ShapedCase
{
    int Paragraphs;
    bvbench::ParagraphSource Text;
    const char *Label;
};

ShapedCase ShapedCaseOf(const benchmark::State &state)
{
    const int size = static_cast<int>(state.range(1));
    switch (static_cast<ShapedText>(state.range(0))) {
    case Marked:
        return {size, bvbench::MarkedParagraph, "one combining mark a paragraph"};
    case Unmarked:
        return {size, bvbench::LatinParagraph, "no marks (anchor)"};
    case Arabic:
        return {size, bvbench::ArabicParagraph, "Arabic"};
    case Devanagari:
        break;
    }
    const QString text = bvbench::DevanagariText(size);
    return {1, [text](int) { return text; }, "one Devanagari paragraph"};
}

void ShapedTextArguments(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"text", "size"})
        ->Args({Marked, 2000})
        ->Args({Unmarked, 2000})
        ->Args({Arabic, 2000})
        ->Args({Devanagari, 1000})
        ->Args({Devanagari, 4000})
        ->Unit(benchmark::kMillisecond);
}

void BM_LayoutShapedTextInView(benchmark::State &state)
{
    const ShapedCase shaped = ShapedCaseOf(state);
    ShownView shown(shaped.Paragraphs, shaped.Text);
    for (auto _ : state) {
        shown.View.Format();
        benchmark::DoNotOptimize(shown.View.DVData().DocumentHeight);
    }
    state.counters["width"] = shown.View.DVData().WrapWidth;
    state.counters["height"] = shown.View.DVData().DocumentHeight;
    state.SetLabel(shaped.Label);
}
BENCHMARK(BM_LayoutShapedTextInView)->Apply(ShapedTextArguments);

// The first layout of a view just filled with the same text: nothing measured before, so every word that needs
// shaping is shaped (the view keeps what it measured for its next layouts, as BM_LayoutShapedTextInView sees).
// Each run fills a new view (untimed).
void BM_FirstLayoutShapedTextInView(benchmark::State &state)
{
    const ShapedCase shaped = ShapedCaseOf(state);
    for (auto _ : state) {
        state.PauseTiming();
        auto style = std::make_unique<dv::TDVStyle>();
        bvbench::SetUpUnicodeDocumentStyle(*style);
        auto view = std::make_unique<dv::TDocView>();
        view->SetStyle(style.get());
        view->LeftMargin = view->RightMargin = view->TopMargin = view->BottomMargin = 0;
        bvbench::FillUnicodeDocument(view->DVData(), shaped.Paragraphs, shaped.Text);
        view->resize(640, 480);
        state.ResumeTiming();
        view->Format();
        benchmark::DoNotOptimize(view->DVData().DocumentHeight);
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
    state.SetLabel(shaped.Label);
}
BENCHMARK(BM_FirstLayoutShapedTextInView)->Apply(ShapedTextArguments)->Iterations(10);

void BM_LayoutShapedTextInQTextDocument(benchmark::State &state)
{
    const ShapedCase shaped = ShapedCaseOf(state);
    dv::TDVStyle style;
    bvbench::SetUpUnicodeDocumentStyle(style);
    QTextDocument document;
    bvbench::FillTextDocument(document, style, shaped.Paragraphs, shaped.Text);
    TimeLayout(state, document);
    state.SetLabel(shaped.Label);
}
BENCHMARK(BM_LayoutShapedTextInQTextDocument)->Apply(ShapedTextArguments);

} // namespace
