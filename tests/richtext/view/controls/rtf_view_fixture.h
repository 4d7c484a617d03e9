#pragma once

#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/print_job.h"
#include "richtext/view/rtfimport/rtf_reader_properties.h"
#include "support/pdf_words.h"

#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>
#include <QTemporaryDir>

namespace dv_test {

// A view that measures with the real fonts and reads RTF adding the text and paragraph styles it needs, as
// documents of other programs are shown and printed; Printed() prints it through the print job into a PDF of A4
// pages with margins of three quarters of an inch (PdfDpi dots an inch) and reads it back word by word.
class RTFViewFixture : public DocViewFixture
{
protected:
    RTFViewFixture()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        View->GetRTFReadProperties().TextStyleMode = dv::dvrsAddIfNeeded;
        View->GetRTFReadProperties().ParaStyleMode = dv::dvrsAddIfNeeded;
    }

    // The document printed, read back; pageCount receives the pages the job printed.
    bvtest::PdfWords Printed(int *pageCount = nullptr)
    {
        const QString pdf = Dir.filePath(QStringLiteral("printout.pdf"));
        dv::TDVPrint print;
        print.AssignSource(*View);
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(QPageSize::A4));
            writer.setResolution(PdfDpi);
            const int margin = PdfDpi * 3 / 4;
            EXPECT_TRUE(print.Print(writer, {margin, margin, margin, margin}));
        }
        if (pageCount != nullptr)
            *pageCount = print.PagesCount();
        return bvtest::ReadPdfWords(pdf);
    }

    static constexpr int PdfDpi = 300;
    QTemporaryDir Dir;
};

} // namespace dv_test
