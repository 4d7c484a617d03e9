// Speed of keeping a long rich-text document on screen: laying out again only the paragraph that an edit
// touched, and painting the visible part of the document. Both should cost the same at any document length.

#include "../tests/richtext/view/format/test_formatted_document.h"
#include "bench_documents.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using dv::testing::TestFormattedDocument;

// paragraphs generated paragraphs, laid out 600 pixels wide.
void FillDocument(TestFormattedDocument &doc, int paragraphs)
{
    doc.ClientWidth = 600;
    doc.ClientHeight = 400;
    for (int i = 0; i < paragraphs; ++i)
        doc.AddText(bvbench::ParagraphText(i), 0);
    doc.FormatAll();
}

// The paragraph state.range(1) tells: 0 the first, 1 the middle one, 2 the last.
int EditedItem(const benchmark::State &state, int itemCount)
{
    return state.range(1) == 0 ? 0 : state.range(1) == 1 ? itemCount / 2 : itemCount - 1;
}

// One character of a paragraph changes (its lines keep their number) and that paragraph is laid out again.
void BM_ReformatTypedParagraph(benchmark::State &state)
{
    TestFormattedDocument doc;
    FillDocument(doc, static_cast<int>(state.range(0)));
    const int itemNo = EditedItem(state, doc.GetItemCount());
    QByteArray text = doc.GetItemTextRaw(itemNo);
    for (auto _ : state) {
        text[2] = text[2] == 'x' ? 'y' : 'x';
        doc.SetItemTextRaw(itemNo, text);
        const int first = doc.GetItem(itemNo)->DrawItemNo;
        int last = first;
        while (last + 1 < doc.DrawItemCount() && doc.DrawItem(last + 1).ItemNo == itemNo)
            ++last;
        doc.ReformatLines(first, last, 0);
        benchmark::DoNotOptimize(doc.DocumentHeight);
    }
    state.counters["draw items"] = doc.DrawItemCount();
}
BENCHMARK(BM_ReformatTypedParagraph)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1, 2}})
    ->ArgNames({"paragraphs", "where"})
    ->Unit(benchmark::kMicrosecond);

// The 600 x 400 client area scrolled to the middle of the document, painted with a selection across it.
void BM_PaintVisibleArea(benchmark::State &state)
{
    TestFormattedDocument doc;
    FillDocument(doc, static_cast<int>(state.range(0)));
    doc.VOffs = doc.DocumentHeight / 2;
    doc.SelectAll();
    QImage image(600, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter painter(&image);
        bv::platform::Canvas canvas(&painter, bv::platform::TextMetricsSource::Fixed);
        doc.PaintDocument(canvas, {0, 0, 600, 400});
    }
    state.counters["draw items"] = doc.DrawItemCount();
}
BENCHMARK(BM_PaintVisibleArea)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

} // namespace
