#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/print_preview.h"
#include "sample_printed_document.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace dv {
namespace {

// The sample document measured with real DejaVu fonts and laid out on A4 pages at 150 ppi, shown whole in a preview.
// Set BV_SHOT_DIR to keep a picture of the preview there.
class PrintPreviewLookTest : public dv_test::DocViewFixture
{
protected:
    // The preview as the screen shows it, kept as name under BV_SHOT_DIR when that is set.
    static QImage Grab(TDVPrintPreview &preview, const char *name)
    {
        const QImage shot = preview.grab().toImage();
        if (const QByteArray dir = qgetenv("BV_SHOT_DIR"); !dir.isEmpty())
            shot.save(QDir(QString::fromLocal8Bit(dir)).filePath(QString::fromLatin1(name)));
        return shot;
    }

    void SetUpDocument()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        dv_test::SetUpSampleStyle(Style);
        dv_test::FillSampleDocument(Data());
    }
};

TEST_F(PrintPreviewLookTest, ARealDocumentShowsAsDarkTextOnAWhiteBorderedPage)
{
    SetUpDocument();
    dv_test::SampleA4PrintJob job(*View);
    ASSERT_TRUE(job.Formatted);

    TDVPrintPreview preview;
    preview.resize(520, 680);
    preview.SetMarginsPen(bv::platform::TPen{0xC0C0C0, 1, bv::platform::TPenStyle::psDot});
    preview.show();
    QApplication::processEvents();
    preview.SetDVPrint(&job.Print);
    QApplication::processEvents();
    const QImage shot = Grab(preview, "print_preview.png");

    // Inside the printable area most pixels are white and some are dark (the text).
    const bv::platform::TRect page = preview.PageRect();
    const QPoint origin = preview.viewport()->mapTo(&preview, QPoint(page.Left, page.Top));
    const int inset = page.Width() / 8;
    int white = 0;
    int dark = 0;
    for (int y = origin.y() + inset; y < origin.y() + page.Height() / 2; ++y)
        for (int x = origin.x() + inset; x < origin.x() + page.Width() - inset; ++x) {
            const int gray = qGray(shot.pixel(x, y));
            white += gray > 245 ? 1 : 0;
            dark += gray < 100 ? 1 : 0;
        }
    EXPECT_GT(white, dark * 3);
    EXPECT_GT(dark, 500);

    // A click shows the page at full size, scrolled within the window.
    preview.setFocus();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(100, 100), preview.viewport()->mapToGlobal(QPointF(100, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(preview.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(100, 100),
                        preview.viewport()->mapToGlobal(QPointF(100, 100)), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(preview.viewport(), &release);
    QApplication::processEvents();
    EXPECT_EQ(preview.ZoomPercent(), 100);
    EXPECT_TRUE(preview.verticalScrollBar()->isVisible());
    EXPECT_TRUE(preview.horizontalScrollBar()->isVisible());
    Grab(preview, "print_preview_full_size.png");
}

} // namespace
} // namespace dv
