// Speed of opening the print preview of a long document: the pages laid out for an A4 sheet at 150 ppi and
// the first page painted, against laying the same document out once for a shown screen view (the anchor,
// measured in the same run). Opening should cost at most twice the anchor.

#include "../tests/richtext/view/print/sample_printed_document.h"

#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/print/print_preview.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Sections of the sample document that fill 35 A4 pages.
constexpr int LongDocumentSections = 430;

// The sample document in a shown 640 x 480 view, laid out once.
struct ShownSample
{
    ShownSample()
    {
        dv_test::SetUpSampleStyle(Style);
        View.SetStyle(&Style);
        View.SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        dv_test::FillSampleDocument(View.DVData(), true, LongDocumentSections);
        View.resize(640, 480);
        View.show();
        View.HandleNeeded();
        View.Format();
        QApplication::processEvents();
    }

    dv::TDVStyle Style;
    dv::TDocView View;
};

// The anchor: one layout of the document for the screen.
void BM_LayOutLongDocumentForTheScreen(benchmark::State &state)
{
    ShownSample sample;
    for (auto _ : state) {
        sample.View.Format();
        benchmark::DoNotOptimize(sample.View.DVData().DocumentHeight);
    }
}
BENCHMARK(BM_LayOutLongDocumentForTheScreen)->Unit(benchmark::kMillisecond);

// Opening the preview: the print job takes the view, lays the pages out, and the preview shows page 1.
void BM_OpenPreviewOfLongDocument(benchmark::State &state)
{
    ShownSample sample;
    dv::TDVPrintPreview preview;
    preview.resize(520, 680);
    preview.show();
    QImage image(preview.viewport()->size(), QImage::Format_RGB32);
    int pages = 0;
    for (auto _ : state) {
        dv_test::SampleA4PrintJob job(sample.View);
        preview.SetDVPrint(&job.Print);
        preview.viewport()->render(&image);
        pages = job.Print.PagesCount();
        preview.SetDVPrint(nullptr);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_OpenPreviewOfLongDocument)->Unit(benchmark::kMillisecond);

} // namespace
