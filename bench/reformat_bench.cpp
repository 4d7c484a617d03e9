// Speed of keeping a long rich-text document on screen: laying out again only the paragraph that an edit
// touched, and painting the visible part of the document. Both should cost the same at any document length.

#include "../tests/richtext/view/format/test_formatted_document.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using dv::testing::TestFormattedDocument;

// paragraphs paragraphs of 80 words, laid out 600 pixels wide.
void FillDocument(TestFormattedDocument &doc, int paragraphs)
{
    doc.ClientWidth = 600;
    doc.ClientHeight = 400;
    for (int i = 0; i < paragraphs; ++i)
        doc.AddText(QByteArray("lorem ipsum dolor sit amet consectetur adipiscing elit ").repeated(10), 0);
    doc.FormatAll();
}

// One character of the middle paragraph changes (its lines keep their number) and that paragraph is laid out
// again.
void BM_ReformatTypedParagraph(benchmark::State &state)
{
    TestFormattedDocument doc;
    FillDocument(doc, static_cast<int>(state.range(0)));
    const int itemNo = doc.GetItemCount() / 2;
    QByteArray text = doc.GetItemTextRaw(itemNo);
    for (auto _ : state) {
        text[10] = text[10] == 'x' ? 'y' : 'x';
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
BENCHMARK(BM_ReformatTypedParagraph)->Arg(100)->Arg(3000);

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
BENCHMARK(BM_PaintVisibleArea)->Arg(100)->Arg(3000);

} // namespace
