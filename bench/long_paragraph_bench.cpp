// Speed of the layout of one long paragraph, as a pasted poem or listing makes it: 1k, 5k and 20k lines
// joined by line breaks (\line), and as many words joined by tabs (\tab), read from RTF into a shown view.
// Each curve has its anchor in the same run: the same lines as paragraphs of their own, and the same words
// joined by spaces. A layout that is linear keeps the ratio to its anchor the same at every size. Also what a
// host pays to format the view it read the document into and show it: one layout, and the paint of the
// first screen.

#include "bench_documents.h"

#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"

#include <QApplication>
#include <QBuffer>

#include <memory>

#include <benchmark/benchmark.h>

namespace {

enum Joint { LineBreaks, Paragraphs, Tabs, Spaces };

const char *JointName(Joint joint)
{
    static const char *const names[] = {"line breaks", "paragraphs (anchor)", "tabs", "spaces (anchor)"};
    return names[joint];
}

// count pieces of text joined by joint, as RTF: a line of a poem each for line breaks and paragraphs, a
// word each for tabs and spaces.
QByteArray LongParagraphRTF(int count, Joint joint)
{
    static const char *const joints[] = {"\\line ", "\\par ", "\\tab ", " "};
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}\\f0\\fs20 ";
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            rtf += joints[joint];
        rtf += joint == LineBreaks || joint == Paragraphs ? "the rain came down on the roofs of line " : "word";
        rtf += QByteArray::number(i);
    }
    return rtf + "}";
}

// A 640 x 480 view without margins that read the RTF into its style sheet; shown and laid out when asked.
struct LongParagraphView
{
    LongParagraphView(int count, Joint joint)
    {
        bvbench::SetUpDocumentStyle(Style);
        View.SetStyle(&Style);
        View.LeftMargin = View.RightMargin = View.TopMargin = View.BottomMargin = 0;
        QBuffer buffer;
        buffer.setData(LongParagraphRTF(count, joint));
        buffer.open(QIODevice::ReadOnly);
        Read = View.LoadRTFFromStream(buffer);
        View.resize(640, 480);
    }

    // Formats the view at its size, then shows it and runs the events until its first screen shows.
    void FormatAndShow()
    {
        View.Format();
        View.show();
        QApplication::processEvents();
        QApplication::processEvents();
    }

    dv::TDVStyle Style;
    dv::TDocView View;
    bool Read = false;
};

// state.range(0) pieces joined as state.range(1) says, laid out again on each run.
void BM_LayoutLongParagraph(benchmark::State &state)
{
    const auto joint = static_cast<Joint>(state.range(1));
    LongParagraphView shown(static_cast<int>(state.range(0)), joint);
    if (!shown.Read) {
        state.SkipWithError("the RTF was not read");
        return;
    }
    shown.FormatAndShow();
    for (auto _ : state) {
        shown.View.Format();
        benchmark::DoNotOptimize(shown.View.DVData().DocumentHeight);
    }
    state.counters["draw items"] = shown.View.DVData().DrawItemCount();
    state.SetLabel(JointName(joint));
}
BENCHMARK(BM_LayoutLongParagraph)
    ->ArgsProduct({{1000, 5000, 20000}, {LineBreaks, Paragraphs, Tabs, Spaces}})
    ->ArgNames({"pieces", "joint"})
    ->Unit(benchmark::kMillisecond);

// The format and first paint of a view that read state.range(0) pieces joined as state.range(1) says: laid
// out, shown, and the events until the first screen shows: what BM_LayoutLongParagraph costs at the same size
// and one paint, when showing keeps the layout. Each run reads a new view (untimed).
void BM_ShowLongParagraph(benchmark::State &state)
{
    const auto joint = static_cast<Joint>(state.range(1));
    for (auto _ : state) {
        state.PauseTiming();
        auto shown = std::make_unique<LongParagraphView>(static_cast<int>(state.range(0)), joint);
        state.ResumeTiming();
        shown->FormatAndShow();
        state.PauseTiming();
        shown.reset();
        state.ResumeTiming();
    }
    state.SetLabel(JointName(joint));
}
BENCHMARK(BM_ShowLongParagraph)
    ->ArgsProduct({{1000, 5000, 20000}, {LineBreaks, Paragraphs, Tabs, Spaces}})
    ->ArgNames({"pieces", "joint"})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
