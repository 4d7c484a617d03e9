// Cost of printing justified text: the same generated paragraphs printed to PDF (A4, 1200 dpi, margins of three
// quarters of an inch) left-aligned and justified by the rich-text print job, and justified by
// QTextDocument::print, in one run. Each reports its time and the size of its PDF ("pdf_kB"); the print job's
// also its page count, and the layout of its pages is timed alone. Printing justified text should cost at most
// 1.25 times printing it left-aligned, and its PDF be at most 1.3 times the size.

#include "bench_documents.h"

#include "richtext/model/styles/para_infos.h"
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_data.h"
#include "richtext/view/print/print_job.h"

#include "platform/canvas.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// About 36 pages.
constexpr int Paragraphs = 1000;
constexpr int Dpi = 1200;
constexpr double MarginPoints = 54;

// A PDF writer into memory on A4 at 1200 dpi with the given margins.
struct PdfInMemory
{
    explicit PdfInMemory(double margin)
    {
        Buffer.open(QIODevice::WriteOnly);
        Writer.setResolution(Dpi);
        Writer.setPageSize(QPageSize(QPageSize::A4));
        Writer.setPageMargins(QMarginsF(margin, margin, margin, margin), QPageLayout::Point);
    }

    QBuffer Buffer;
    QPdfWriter Writer{&Buffer};
};

void Report(benchmark::State &state, qint64 bytes, int pages)
{
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
    state.counters["pages"] = pages;
}

// The rich-text print job; range(0) 0 prints the paragraphs left-aligned, 1 justified, 2 justified word by word
// (through the style sheet's own text drawing, which leaves the drawing to the default: as justified lines
// printed before they were joined into one text run).
void BM_PrintDocument(benchmark::State &state)
{
    const bool justified = state.range(0) != 0;
    dv::TDVStyle style;
    bvbench::SetUpDocumentStyle(style);
    style.ParaStyles().GetItem(0)->Alignment = justified ? dv::dvaJustify : dv::dvaLeft;
    if (state.range(0) == 2)
        style.OnDrawStyleText = [](dv::TDVStyle &, const QByteArray &, bv::platform::Canvas &, int, int, int, int, int,
                                   int, dv::TDVTextDrawStates, bool &) {};
    dv::TDocView view;
    view.SetStyle(&style);
    view.LeftMargin = view.RightMargin = view.TopMargin = view.BottomMargin = 0;
    bvbench::FillDocument(view.DVData(), Paragraphs);
    const int margin = static_cast<int>(MarginPoints * Dpi / 72);
    qint64 bytes = 0;
    int pages = 0;
    for (auto _ : state) {
        PdfInMemory pdf(0);
        dv::TDVPrint job;
        job.AssignSource(view);
        if (!job.Print(pdf.Writer, {margin, margin, margin, margin})) {
            state.SkipWithError("the document did not print");
            return;
        }
        pages = job.PagesCount();
        bytes = pdf.Buffer.size();
    }
    Report(state, bytes, pages);
    const char *const labels[] = {"left-aligned", "justified", "justified, word by word"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_PrintDocument)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The part of printing that lays the pages out, without drawing them.
void BM_LayOutPages(benchmark::State &state)
{
    const bool justified = state.range(0) != 0;
    dv::TDVStyle style;
    bvbench::SetUpDocumentStyle(style);
    style.ParaStyles().GetItem(0)->Alignment = justified ? dv::dvaJustify : dv::dvaLeft;
    dv::TDocView view;
    view.SetStyle(&style);
    view.LeftMargin = view.RightMargin = view.TopMargin = view.BottomMargin = 0;
    bvbench::FillDocument(view.DVData(), Paragraphs);
    PdfInMemory pdf(0);
    QPainter painter(&pdf.Writer);
    bv::platform::Canvas canvas(&painter);
    canvas.SetPixelsPerInch(Dpi, Dpi);
    const int margin = static_cast<int>(MarginPoints * Dpi / 72);
    dv::TDVPrint job;
    job.AssignSource(view);
    for (auto _ : state)
        job.FormatPages(canvas, pdf.Writer.width(), pdf.Writer.height(), {margin, margin, margin, margin});
    state.SetLabel(justified ? "justified" : "left-aligned");
}
BENCHMARK(BM_LayOutPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// QTextDocument::print of the same paragraphs in the same fonts, justified.
void BM_PrintQTextDocument(benchmark::State &state)
{
    dv::TDVStyle style;
    bvbench::SetUpDocumentStyle(style);
    QTextDocument document;
    bvbench::FillTextDocument(document, style, Paragraphs);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(Qt::AlignJustify);
    all.mergeBlockFormat(format);
    qint64 bytes = 0;
    for (auto _ : state) {
        PdfInMemory pdf(MarginPoints);
        document.print(&pdf.Writer);
        bytes = pdf.Buffer.size();
    }
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
    state.SetLabel("QTextDocument, justified");
}
BENCHMARK(BM_PrintQTextDocument)->Unit(benchmark::kMillisecond);

} // namespace
