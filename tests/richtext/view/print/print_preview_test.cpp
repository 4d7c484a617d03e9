#include "print_test_fixture.h"

#include "base/delphi_math.h"
#include "richtext/view/print/print_preview.h"

#include <QMouseEvent>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace dv {
namespace {

using bv::platform::TRect;
using dv_test::PrintFixture;

// A print job of the test view (pages of 800 x 600 device pixels at 192 ppi, so 400 x 300 screen pixels
// at 100 %) shown in a preview.
class PrintPreviewTest : public PrintFixture
{
protected:
    static constexpr int PreviewWidth = PageWidth / 2;
    static constexpr int PreviewHeight = PageHeight / 2;

    // A shown preview of outer size width x height bound to the print job.
    void ShowPreview(int width, int height, bool bind = true)
    {
        Preview = std::make_unique<TDVPrintPreview>();
        Preview->OnZoomChanged = [this](TCustomDVPrintPreview *) { ++ZoomChanges; };
        Preview->resize(width, height);
        Preview->show();
        QApplication::processEvents();
        if (bind)
            Preview->SetDVPrint(&Print);
        QApplication::processEvents();
    }
    void ClickPreview()
    {
        QWidget *target = Preview->viewport();
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        const QPointF global = target->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(target, &release);
    }
    int ClientWidth() const { return Preview->viewport()->width(); }
    int ClientHeight() const { return Preview->viewport()->height(); }
    bool BarShown(Qt::Orientation orientation) const
    {
        const QScrollBar *bar =
            orientation == Qt::Vertical ? Preview->verticalScrollBar() : Preview->horizontalScrollBar();
        return bar->isVisible();
    }
    QImage Shot()
    {
        Drawn.clear();
        return Preview->viewport()->grab().toImage();
    }
    QList<QByteArray> DrawnTexts() const
    {
        QList<QByteArray> texts;
        for (const dv_test::TDrawnText &text : Drawn)
            texts.append(text.Text);
        return texts;
    }
    static QRgb Rgb(const QImage &image, int x, int y) { return image.pixel(x, y) & 0xFFFFFF; }
    static QRgb Rgb(bv::TColor color) { return bv::platform::ToQColor(color).rgb() & 0xFFFFFF; }

    std::unique_ptr<TDVPrintPreview> Preview;
    int ZoomChanges = 0;
};

TEST_F(PrintPreviewTest, WithoutLaidOutPagesZoomRequestsOnlyStoreTheZoom)
{
    AddLines(3);
    // Bound to a print job that has not laid out its pages, then unbound.
    for (bool bind : {true, false}) {
        SCOPED_TRACE(bind);
        ShowPreview(500, 400, bind);
        EXPECT_FALSE(Preview->CanDrawContents());
        Preview->SetZoomPercent(150);
        Preview->SetZoomPercent(100);
        EXPECT_EQ(Preview->ZoomPercent(), 100);
        EXPECT_EQ(Preview->PrevZoomPercent(), 150);
        EXPECT_EQ(Preview->PageWidthPx(), 0);
        EXPECT_EQ(ZoomChanges, 0);
        // Only the background is painted.
        const QImage shot = Shot();
        EXPECT_EQ(Rgb(shot, ClientWidth() / 2, ClientHeight() / 2), Rgb(bv::clBtnShadow));
    }
    // The base control has contents of its own only through the hooks: its page size is unknown (-1).
    TCustomDVPrintPreview base;
    EXPECT_TRUE(base.CanDrawContents());
    EXPECT_EQ(base.GetPreviewWidth(), -1);
    EXPECT_EQ(base.GetPageCount(), 1);
}

TEST_F(PrintPreviewTest, TheWholePageFitsTheWindowWithoutScrollBarsAndFollowsItsSize)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ShowPreview(500, 400);
    ASSERT_TRUE(Preview->CanDrawContents());
    EXPECT_EQ(Preview->ZoomMode(), zmWholePage);
    const int zoom = Preview->ZoomPercent();
    EXPECT_LT(zoom, 125);
    EXPECT_GT(zoom, 90);
    EXPECT_EQ(Preview->PageWidthPx(), bv::MulDiv(PreviewWidth, zoom, 100));
    EXPECT_EQ(Preview->PageHeightPx(), bv::MulDiv(PreviewHeight, zoom, 100));
    EXPECT_FALSE(BarShown(Qt::Vertical));
    EXPECT_FALSE(BarShown(Qt::Horizontal));
    // Centred, with at least the background margin all round.
    const TRect page = Preview->PageRect();
    EXPECT_EQ(page.Left, (ClientWidth() - Preview->PageWidthPx()) / 2);
    EXPECT_EQ(page.Top, (ClientHeight() - Preview->PageHeightPx()) / 2);
    EXPECT_GE(page.Top, Preview->BackgroundMargin);
    EXPECT_GE(page.Left, Preview->BackgroundMargin);

    // Properties set up afterwards take effect once loading ends.
    Preview->BackgroundMargin = 60;
    Preview->Loaded();
    EXPECT_LT(Preview->ZoomPercent(), zoom);
    EXPECT_GE(Preview->PageRect().Left, 60);
    Preview->BackgroundMargin = 20;

    ZoomChanges = 0;
    Preview->resize(900, 700);
    QApplication::processEvents();
    EXPECT_GT(Preview->ZoomPercent(), zoom);
    EXPECT_GE(ZoomChanges, 1);
    EXPECT_FALSE(BarShown(Qt::Vertical));
}

TEST_F(PrintPreviewTest, ThePageWidthFitsTheWindowAndOnlyTheHeightScrolls)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ShowPreview(300, 200);
    Preview->SetZoomMode(zmPageWidth);
    QApplication::processEvents();
    // The vertical bar took its room: the page is as wide as the client area less the margins.
    EXPECT_TRUE(BarShown(Qt::Vertical));
    EXPECT_FALSE(BarShown(Qt::Horizontal));
    EXPECT_NEAR(Preview->PageWidthPx(), ClientWidth() - 2 * Preview->BackgroundMargin, 2);
    EXPECT_EQ(Preview->VRange(), 2 * Preview->BackgroundMargin + Preview->PageHeightPx());
    // Page, border and shadow scroll together, pixel by pixel; an arrow moves 10 pixels.
    const TRect top = Preview->PageRect();
    EXPECT_EQ(top.Top, Preview->BackgroundMargin);
    Preview->SetVScrollPos(5);
    EXPECT_EQ(Preview->PageRect().Top, top.Top - 5);
    EXPECT_EQ(Rgb(Shot(), top.Left + 10, top.Top - 5), Rgb(bv::clHighlight));
    Preview->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(Preview->VPos(), 15);
    EXPECT_EQ(Rgb(Shot(), top.Left + 10, top.Top - 15), Rgb(bv::clHighlight));
}

TEST_F(PrintPreviewTest, APageLargerThanTheWindowStartsAtTheBackgroundMargin)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ShowPreview(300, 250);
    Preview->SetZoomMode(zmPercent);
    Preview->SetZoomPercent(200);
    EXPECT_EQ(Preview->PageWidthPx(), 2 * PreviewWidth);
    EXPECT_EQ(Preview->PageHeightPx(), 2 * PreviewHeight);
    EXPECT_EQ(Preview->HRange(), 2 * Preview->BackgroundMargin + 2 * PreviewWidth);
    EXPECT_EQ(Preview->VRange(), 2 * Preview->BackgroundMargin + 2 * PreviewHeight);
    EXPECT_EQ(Preview->PageRect(), (TRect{20, 20, 20 + 2 * PreviewWidth, 20 + 2 * PreviewHeight}));
    Preview->ScrollToX(30);
    EXPECT_EQ(Preview->PageRect().Left, -10);
}

TEST_F(PrintPreviewTest, AClickSwitchesBetweenFullSizeAndThePreviousZoom)
{
    AddLines(10);
    ASSERT_TRUE(FormatPages());
    // Bound in the percent mode: the page shows at 100 %.
    ShowPreview(500, 400, false);
    Preview->SetZoomMode(zmPercent);
    Preview->SetDVPrint(&Print);
    ASSERT_EQ(Preview->ZoomPercent(), 100);
    ASSERT_EQ(Preview->PageWidthPx(), PreviewWidth);
    // At 100 % the next click zooms out to the initial 50 %.
    EXPECT_EQ(Preview->Cursor(), DefaultZoomOutCursor);
    ClickPreview();
    EXPECT_EQ(Preview->ZoomPercent(), 50);
    EXPECT_EQ(Preview->Cursor(), DefaultZoomInCursor);
    ClickPreview();
    EXPECT_EQ(Preview->ZoomPercent(), 100);
    EXPECT_EQ(Preview->PrevZoomPercent(), 50);

    // From the whole page a click goes to 100 % and the next back to the whole page's zoom.
    Preview->SetZoomMode(zmWholePage);
    const int wholePage = Preview->ZoomPercent();
    ASSERT_NE(wholePage, 100);
    ClickPreview();
    EXPECT_EQ(Preview->ZoomMode(), zmPercent);
    EXPECT_EQ(Preview->ZoomPercent(), 100);
    ClickPreview();
    EXPECT_EQ(Preview->ZoomPercent(), wholePage);

    // Cursors set by number show at once; without the switching click mode a click changes nothing.
    Preview->SetZoomInCursor(-21);
    EXPECT_EQ(Preview->Cursor(), wholePage < 100 ? -21 : DefaultZoomOutCursor);
    Preview->SetClickMode(dvcmNone);
    EXPECT_EQ(Preview->Cursor(), 0);
    ClickPreview();
    EXPECT_EQ(Preview->ZoomPercent(), wholePage);
    EXPECT_TRUE(Preview->hasFocus());
}

TEST_F(PrintPreviewTest, ThePageIsDrawnWithItsBorderShadowAndMarginLines)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ShowPreview(500, 400);
    Preview->SetZoomMode(zmPercent);
    Preview->SetZoomPercent(100);
    const TRect page = Preview->PageRect();
    const QImage shot = Shot();
    const QRgb background = Rgb(bv::clBtnShadow);
    EXPECT_EQ(Rgb(shot, 2, 2), background);
    // The border (2 pixels) lies on the page's outer pixels; inside it the sheet is white.
    EXPECT_EQ(Rgb(shot, page.Left, page.Top + 50), Rgb(bv::clHighlight));
    EXPECT_EQ(Rgb(shot, page.Left + 1, page.Top + 50), Rgb(bv::clHighlight));
    EXPECT_EQ(Rgb(shot, page.Left + 3, page.Top + 3), 0xFFFFFFu);
    // The page's lines are drawn, the first at its place on the scaled page.
    ASSERT_FALSE(Drawn.empty());
    EXPECT_EQ(Drawn.front().Text, "Line 0");
    // No margin lines by default (clear pen).
    const int marginX = page.Left + Margins.Left / 2;
    EXPECT_EQ(Rgb(shot, marginX, page.Top + 100), 0xFFFFFFu);

    Preview->SetMarginsPen(bv::platform::TPen{0x00FF00, 1, bv::platform::TPenStyle::psSolid});
    EXPECT_EQ(Rgb(Shot(), marginX, page.Top + 100), 0x00FF00u);

    // The shadow darkens a 4-pixel band right of and below the page, from 4 pixels below its top; 1 and
    // 4 give the same shadow, 0 none.
    struct ShadowCase
    {
        int Width;
        bool Shadow;
    };
    for (const ShadowCase &c : {ShadowCase{4, true}, ShadowCase{1, true}, ShadowCase{0, false}}) {
        SCOPED_TRACE(c.Width);
        Preview->ShadowWidth = c.Width;
        const QImage image = Shot();
        const int midY = page.Top + page.Height() / 2;
        const int midX = page.Left + page.Width() / 2;
        EXPECT_EQ(Rgb(image, page.Right, midY) != background, c.Shadow);
        EXPECT_EQ(Rgb(image, midX, page.Bottom) != background, c.Shadow);
        EXPECT_EQ(Rgb(image, page.Right + 4, midY), background);
        EXPECT_EQ(Rgb(image, midX, page.Bottom + 4), background);
        EXPECT_EQ(Rgb(image, page.Left - 1, midY), background);
        if (c.Shadow) {
            // Darkest next to the page, fading outwards.
            EXPECT_LT(qRed(image.pixel(page.Right, midY)), qRed(image.pixel(page.Right + 3, midY)));
        }
    }
}

TEST_F(PrintPreviewTest, ThePreviewShowsThePageItsNumberNamesAndNothingForAPageThatDoesNotExist)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ASSERT_GE(Print.PagesCount(), 3);
    ShowPreview(500, 400);
    EXPECT_EQ(Preview->GetPageCount(), Print.PagesCount());
    // The texts of page 2 as the page itself draws them.
    Drawn.clear();
    Main().DrawPage(2, *Device, false, false);
    const QList<QByteArray> pageTwo = DrawnTexts();
    ASSERT_FALSE(pageTwo.isEmpty());
    Preview->SetPageNo(2);
    Shot();
    EXPECT_EQ(DrawnTexts(), pageTwo);

    for (int pageNo : {0, Print.PagesCount() + 1}) {
        Preview->SetPageNo(pageNo);
        const QImage shot = Shot();
        EXPECT_TRUE(Drawn.empty()) << pageNo;
        EXPECT_EQ(Rgb(shot, Preview->PageRect().Left + 5, Preview->PageRect().Top + 5), Rgb(bv::clBtnShadow));
    }
}

TEST_F(PrintPreviewTest, ACachedPageIsDrawnOnceAndAgainAfterTheJobLaysThePagesOutAnew)
{
    AddLines(60);
    ASSERT_TRUE(FormatPages());
    ShowPreview(500, 400);
    Preview->CachePageImage = true;
    const QImage first = Shot();
    const size_t drawnOnce = Drawn.size();
    ASSERT_GT(drawnOnce, 0u);
    // Replayed: the same picture without drawing the text again.
    const QImage again = Shot();
    EXPECT_TRUE(Drawn.empty());
    EXPECT_EQ(again, first);
    // Another page, another size and a new layout each draw the page again.
    Preview->SetPageNo(2);
    Shot();
    EXPECT_FALSE(Drawn.empty());
    Preview->SetZoomMode(zmPercent);
    Preview->SetZoomPercent(60);
    Shot();
    EXPECT_FALSE(Drawn.empty());
    ASSERT_TRUE(FormatPages());
    Shot();
    EXPECT_FALSE(Drawn.empty());
    // Without the cache every paint draws the page.
    Preview->CachePageImage = false;
    Shot();
    EXPECT_FALSE(Drawn.empty());
    Shot();
    EXPECT_FALSE(Drawn.empty());
}

TEST_F(PrintPreviewTest, APreviewForgetsAPrintJobThatIsDestroyed)
{
    AddLines(5);
    auto job = std::make_unique<TDVPrint>();
    job->PrintView().SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    job->AssignSource(*View);
    ASSERT_TRUE(job->FormatPages(*Device, PageWidth, PageHeight, Margins));
    ShowPreview(500, 400, false);
    Preview->SetDVPrint(job.get());
    ASSERT_TRUE(Preview->CanDrawContents());
    job.reset();
    EXPECT_EQ(Preview->DVPrint(), nullptr);
    EXPECT_FALSE(Preview->CanDrawContents());
    EXPECT_EQ(Rgb(Shot(), ClientWidth() / 2, ClientHeight() / 2), Rgb(bv::clBtnShadow));
}

} // namespace
} // namespace dv
