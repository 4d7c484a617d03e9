#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/print_job.h"
#include "richtext/view/print/print_preview.h"

#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::LinkStyle;
using dv_test::NormalStyle;

// A document as a user would print it (a title, wrapped paragraphs, a link), measured with real DejaVu
// fonts and laid out on A4 pages at 150 ppi, shown whole in a preview. Set BV_SHOT_DIR to keep a picture
// of the preview there.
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

    static constexpr int Dpi = 150;
    static constexpr int A4Width = 1240;
    static constexpr int A4Height = 1754;

    void SetUpDocument()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        TFontInfo &title = *Style.TextStyles().Add();
        title.FontName = QStringLiteral("DejaVu Sans");
        title.Size = 20;
        title.Style = {fsBold};
        TParaInfo &centred = *Style.ParaStyles().Add();
        centred.Alignment = dvaCenter;
        centred.SpaceAfter = 12;
        TParaInfo &body = *Style.ParaStyles().Add();
        body.Alignment = dvaJustify;
        body.SpaceAfter = 8;
        body.FirstIndent = 20;
        const int titleStyle = Style.TextStyles().Count() - 1;
        Data().AddTextItem("Vault export: household accounts", titleStyle, 1);
        const QByteArray paragraph =
            "The entries below were exported from the vault on request. Every account lists its user name, "
            "the address of the service and the date of the last password change; the passwords themselves "
            "are not printed. Keep this sheet in a safe place and destroy it once it is no longer needed.";
        for (int i = 0; i < 6; ++i) {
            Data().AddTextItem("Section " + QByteArray::number(i + 1) + ". ", BoldStyle, 2);
            Data().AddTextItem(paragraph, NormalStyle, -1);
        }
        Data().AddTextItem("More at ", NormalStyle, 2);
        Data().AddTextItem("https://example.org/help", LinkStyle, -1);
    }
};

TEST_F(PrintPreviewLookTest, ARealDocumentShowsAsDarkTextOnAWhiteBorderedPage)
{
    SetUpDocument();
    QImage sheet(A4Width, A4Height, QImage::Format_RGB32);
    QPainter sheetPainter(&sheet);
    bv::platform::Canvas device(&sheetPainter, bv::platform::TextMetricsSource::Qt);
    device.SetPixelsPerInch(Dpi, Dpi);
    device.Font().PixelsPerInch = Dpi;
    TDVPrint print;
    print.AssignSource(*View);
    ASSERT_TRUE(print.FormatPages(device, A4Width, A4Height, TDVPageMargins{Dpi, Dpi, Dpi, Dpi}));

    TDVPrintPreview preview;
    preview.resize(520, 680);
    preview.SetMarginsPen(bv::platform::TPen{0xC0C0C0, 1, bv::platform::TPenStyle::psDot});
    preview.show();
    QApplication::processEvents();
    preview.SetDVPrint(&print);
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
