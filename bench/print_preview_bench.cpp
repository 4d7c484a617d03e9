// Speed of painting the print preview: the page drawn from the laid-out document on every paint, against the
// page kept as an image at the zoom in use (CachePageImage). Copying the image should cost a fraction of drawing.

#include "../tests/richtext/view/print/sample_printed_document.h"

#include "richtext/model/styles/style_sheet.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/print/print_preview.h"

#include <benchmark/benchmark.h>

namespace {

// The sample document on A4 at whole-page zoom in a 520 x 680 preview, painted into an image.
void BM_PaintPreviewPage(benchmark::State &state)
{
    dv::TDVStyle style;
    dv_test::SetUpSampleStyle(style);
    dv::TDocView view;
    view.SetStyle(&style);
    dv_test::FillSampleDocument(view.DVData());
    dv_test::SampleA4PrintJob job(view);
    dv::TDVPrintPreview preview;
    preview.resize(520, 680);
    preview.show();
    preview.SetDVPrint(&job.Print);
    preview.CachePageImage = state.range(0) != 0;
    QImage image(preview.viewport()->size(), QImage::Format_RGB32);
    for (auto _ : state)
        preview.viewport()->render(&image);
    state.SetLabel(preview.CachePageImage ? "cached page" : "page drawn each time");
}
BENCHMARK(BM_PaintPreviewPage)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
