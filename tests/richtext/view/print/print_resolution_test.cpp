#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/main_printable_data.h"
#include "sample_printed_document.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <optional>

namespace dv {
namespace {

// What a print job laid out: its pages and the height of the tallest line of the normal and of the bold
// text (device pixels).
struct PrintedLayout
{
    int Pages = 0;
    int NormalHeight = 0;
    int BoldHeight = 0;
};

// Where a picture of the test is kept: under BV_SHOT_DIR when that is set, else nowhere (empty).
QString ShotPath(const char *name)
{
    const QByteArray dir = qgetenv("BV_SHOT_DIR");
    return dir.isEmpty() ? QString() : QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name));
}

PrintedLayout LayoutOf(TDVPrint &print)
{
    PrintedLayout layout;
    layout.Pages = print.PagesCount();
    TCustomMainPtblDVData &data = print.MainData();
    for (int d = 0; d < data.DrawItemCount(); ++d) {
        const TDVDrawLineInfo &drawItem = data.DrawItem(d);
        const int style = data.GetItemStyle(drawItem.ItemNo);
        if (style == 0)
            layout.NormalHeight = std::max(layout.NormalHeight, drawItem.Height);
        else if (style == 1)
            layout.BoldHeight = std::max(layout.BoldHeight, drawItem.Height);
    }
    return layout;
}

// The sample document of twenty sections (three pages), with or without its bulleted list, in a view
// measuring with real fonts.
class PrintResolutionTest : public dv_test::DocViewFixture
{
protected:
    // A new view of the document on a screen of ppi pixels per inch, 600 screen pixels wide at 96 ppi.
    void SetUpDocument(bool bulleted, int ppi = 96)
    {
        ScreenPPIOverride = ppi;
        View = std::make_unique<TDocView>();
        View->SetStyle(&Style);
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        dv_test::SetUpSampleStyle(Style);
        dv_test::FillSampleDocument(Data(), bulleted, 20);
        Show(600 * ppi / 96, 400);
    }
};

// Printed through the page drawing at 150 ppi and to a PDF at 300 dpi, the document takes the same pages
// and its text is twice as tall at twice the resolution, whether it holds a list or not.
TEST_F(PrintResolutionTest, PagesAndTextHeightsFollowThePrinterResolutionWithAndWithoutAList)
{
    PrintedLayout plain150;
    for (const bool bulleted : {false, true}) {
        SCOPED_TRACE(bulleted ? "with a list" : "without a list");
        SetUpDocument(bulleted);

        dv_test::SampleA4PrintJob job150(*View);
        ASSERT_TRUE(job150.Formatted);
        const PrintedLayout at150 = LayoutOf(job150.Print);

        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        TDVPrint print300;
        print300.AssignSource(*View);
        ASSERT_TRUE(print300.Print(writer, TDVPageMargins{300, 300, 300, 300}));
        pdf.close();
        if (const QString shot = ShotPath(bulleted ? "printed-list-document.pdf" : "printed-document.pdf");
            !shot.isEmpty()) {
            QFile file(shot);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pdf.data());
        }
        const PrintedLayout at300 = LayoutOf(print300);
        EXPECT_EQ(pdf.data().count("/Type /Page\n") + pdf.data().count("/Type /Page\r"), at300.Pages);

        // 10-point text is at least 10 / 72 inch tall; the document needs several pages.
        EXPECT_GE(at150.NormalHeight, 10 * 150 / 72);
        EXPECT_GE(at150.Pages, 2);
        EXPECT_EQ(at300.Pages, at150.Pages);
        EXPECT_NEAR(at300.NormalHeight, 2 * at150.NormalHeight, 2);
        EXPECT_NEAR(at300.BoldHeight, 2 * at150.BoldHeight, 2);
        if (!bulleted) {
            plain150 = at150;
            continue;
        }
        EXPECT_EQ(at150.Pages, plain150.Pages);
        EXPECT_EQ(at150.NormalHeight, plain150.NormalHeight);
        EXPECT_EQ(at150.BoldHeight, plain150.BoldHeight);
    }
}

// On a screen of 144 pixels per inch a view lays its text out half as large again as at 96, whether the
// document holds a list or not.
TEST_F(PrintResolutionTest, AViewLaysItsTextOutAtTheScreensResolutionWithAndWithoutAList)
{
    auto heightAt = [this](int ppi, bool bulleted) {
        SetUpDocument(bulleted, ppi);
        return Data().DocumentHeight;
    };
    const int plain96 = heightAt(96, false);
    const int plain144 = heightAt(144, false);
    const int list96 = heightAt(96, true);
    const int list144 = heightAt(144, true);
    EXPECT_EQ(list96, plain96);
    EXPECT_EQ(list144, plain144);
    // Whole pixel sizes of fonts keep it from being exactly half as large again.
    EXPECT_NEAR(plain144, plain96 * 3 / 2, plain96 / 10);
}

// The print preview of the list document draws every glyph inside the box its line was laid out in.
TEST_F(PrintResolutionTest, ThePreviewOfAListDocumentDrawsNoGlyphOutsideItsLaidOutBox)
{
    SetUpDocument(true);
    dv_test::SampleA4PrintJob job(*View);
    ASSERT_TRUE(job.Formatted);
    ASSERT_GE(job.Print.PagesCount(), 2);
    // Where the first draw item (the title) is drawn tells where the page puts the document's coordinates.
    TCustomMainPtblDVData &data = job.Print.MainData();
    std::optional<QPoint> origin;
    Style.OnDrawStyleText = [&](TDVStyle &style, const QByteArray &, bv::platform::Canvas &, int, int, int left,
                                int top, int, int, TDVTextDrawStates, bool &) {
        if (!origin && style.EventItemNo == 0)
            origin = QPoint(left - data.DrawItem(0).Left, top - data.DrawItem(0).Top);
    };

    // The preview at full size: one screen pixel per device pixel.
    QImage page(job.Width, job.Height, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        bv::platform::Canvas screen(&painter, bv::platform::TextMetricsSource::Qt);
        job.Print.DrawPreview(1, screen, bv::platform::TRect{0, 0, job.Width, job.Height});
    }
    ASSERT_TRUE(origin.has_value());
    if (const QString shot = ShotPath("print-preview-list-page1.png"); !shot.isEmpty())
        page.save(shot);

    QRegion boxes;
    const int lastOnPage = data.Pages.GetPage(1).StartDrawItemNo - 1;
    for (int d = 0; d <= lastOnPage; ++d) {
        const TDVDrawLineInfo &drawItem = data.DrawItem(d);
        boxes += QRect(origin->x() + drawItem.Left - 1, origin->y() + drawItem.Top - 1, drawItem.Width + 2,
                       drawItem.Height + 2);
    }
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) > 160)
                continue;
            (boxes.contains(QPoint(x, y)) ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 5000);
    EXPECT_EQ(outside, 0);
}

} // namespace
} // namespace dv
