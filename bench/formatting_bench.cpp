// Speed of the rich-text formatting pass: a whole document laid out for the fixed-metrics canvas, with
// paragraphs left-aligned or justified, and a single long paragraph (every line measures the rest of it).

#include "../tests/richtext/view/format/test_formatted_document.h"

#include <benchmark/benchmark.h>

namespace {

using dv::testing::TestFormattedDocument;

QByteArray Words(int count)
{
    static const char *const words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit"};
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += ' ';
        text += words[i % 8];
    }
    return text;
}

void LayOut(benchmark::State &state, dv::TDVAlignment alignment, int paragraphs, int wordsPerParagraph)
{
    TestFormattedDocument doc;
    doc.ClientWidth = 600;
    doc.Style.ParaStyles().GetItem(0)->Alignment = alignment;
    for (int i = 0; i < paragraphs; ++i)
        doc.AddText(Words(wordsPerParagraph), 0);
    for (auto _ : state) {
        doc.FormatAll();
        benchmark::DoNotOptimize(doc.DocumentHeight);
    }
    state.counters["draw items"] = doc.DrawItemCount();
}

void BM_FormatLeftAligned(benchmark::State &state)
{
    LayOut(state, dv::dvaLeft, static_cast<int>(state.range(0)), 80);
}
BENCHMARK(BM_FormatLeftAligned)->Arg(100)->Arg(1000);

void BM_FormatJustified(benchmark::State &state)
{
    LayOut(state, dv::dvaJustify, static_cast<int>(state.range(0)), 80);
}
BENCHMARK(BM_FormatJustified)->Arg(100)->Arg(1000);

void BM_FormatOneLongParagraph(benchmark::State &state)
{
    LayOut(state, dv::dvaLeft, 1, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_FormatOneLongParagraph)->Arg(1000)->Arg(10000);

} // namespace
