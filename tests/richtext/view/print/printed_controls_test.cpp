#include "../controls/edit_control.h"
#include "print_test_fixture.h"

#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/view/print/control_image.h"

#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace dv {
namespace {

using dv_test::NormalStyle;
using dv_test::PrintFixture;

// The page colour of the printable area: yellow, so that white control faces stand out.
constexpr bv::TColor PageColour = 0x00FFFF;
constexpr QRgb PageRgb = 0xFFFF00;

bool Near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) < 48;
}

// How a picture shows on a printed surface where it should lie: the share of its inner pixels (those whose
// neighbours have their colour, so that a renderer's smoothing of edges does not count) found at their
// place, and the share of its place that differs from the page colour.
struct Shown
{
    double Matching = 0;
    double Inked = 0;
};

bool Inner(const QImage &image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.valid(x + dx, y + dy) && image.pixel(x + dx, y + dy) != image.pixel(x, y))
                return false;
    return true;
}

// image drawn scale times its size with its top-left corner at origin of surface: each pixel is looked
// for at the middle of its scaled cell.
Shown ShownAt(const QImage &surface, const QImage &image, QPointF origin, double scale)
{
    int inner = 0;
    int matching = 0;
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint at(static_cast<int>(origin.x() + (x + 0.5) * scale),
                            static_cast<int>(origin.y() + (y + 0.5) * scale));
            const QRgb pixel = surface.pixel(at);
            inked += Near(pixel, PageRgb) ? 0 : 1;
            if (Inner(image, x, y)) {
                ++inner;
                matching += Near(pixel, image.pixel(x, y)) ? 1 : 0;
            }
        }
    return {static_cast<double>(matching) / inner, static_cast<double>(inked) / (image.width() * image.height())};
}

// A line of text, an edit box holding text and another line, printed on 192 ppi pages (two device pixels
// per screen pixel) over a yellow page.
class PrintedControlsTest : public PrintFixture
{
protected:
    PrintedControlsTest()
    {
        View->SetColor(PageColour);
        auto control = dv_test::NewEditControl(nullptr, Edit);
        Edit->setText(QStringLiteral("secret"));
        Data().AddTextItem("before", NormalStyle, 0);
        Data().AddItem("", std::make_unique<TDVControlItemInfo>(&Data(), std::move(control), 0));
        Data().AddTextItem("after", NormalStyle, 0);
    }

    // Where the control's picture starts on a page, in device pixels: its draw item inside the margins, moved
    // by the item's spacing.
    QPoint ControlOnPage()
    {
        int dNo = 0;
        while (Main().DrawItem(dNo).ItemNo != 1)
            ++dNo;
        const TDVDrawLineInfo &drawItem = Main().DrawItem(dNo);
        const int spacing = 2 * Data().GetItem(1)->GetBorderWidth();
        return {Margins.Left + drawItem.Left + spacing, Margins.Top + drawItem.Top + spacing};
    }

    // The handler's picture: red on the left, green on the right, the control's size.
    static QImage HandlerPicture()
    {
        QImage image(60, 20, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 0));
        for (int y = 0; y < image.height(); ++y)
            for (int x = image.width() / 2; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(0, 160, 0));
        return image;
    }

    QLineEdit *Edit = nullptr;
};

TEST_F(PrintedControlsTest, TheControlsPictureShowsAtItsPlaceOnThePageThePreviewAndAPdf)
{
    // What prints: without a handler the hand-drawn edit box; with one its picture; a handler that gives
    // none prints nothing there.
    struct Case
    {
        const char *Name;
        bool Handler;
        std::optional<QImage> Picture;
    };
    const QImage drawnEdit = GetControlImage(Edit)->Image();
    const Case cases[] = {{"no handler", false, drawnEdit},
                          {"handler", true, HandlerPicture()},
                          {"handler giving nothing", true, std::nullopt}};
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        int asked = 0;
        Print.OnPrintComponent = nullptr;
        if (c.Handler)
            Print.OnPrintComponent = [&](TCustomDVPrint *sender, QObject *printMe, const QSize &,
                                         std::unique_ptr<TGraphic> &image) {
                ++asked;
                EXPECT_EQ(sender, &Print);
                EXPECT_EQ(printMe, Edit);
                if (c.Picture) {
                    auto bitmap = std::make_unique<TBitmap>();
                    bitmap->SetImage(*c.Picture);
                    image = std::move(bitmap);
                }
            };
        const QImage &expected = c.Picture ? *c.Picture : drawnEdit;
        const auto expectShown = [&](const QImage &surface, QPointF origin, double scale) {
            const Shown shown = ShownAt(surface, expected, origin, scale);
            if (c.Picture) {
                EXPECT_GT(shown.Matching, 0.97);
                EXPECT_GT(shown.Inked, 0.5);
            } else {
                EXPECT_EQ(shown.Inked, 0.0);
            }
        };
        ASSERT_TRUE(FormatPages());

        DrawPage(1);
        {
            SCOPED_TRACE("page");
            expectShown(Page, ControlOnPage(), 2);
        }
        // The preview at half the page's size shows the page at screen size.
        bv::platform::Canvas screen(Painter.get(), bv::platform::TextMetricsSource::Fixed);
        Page.fill(Qt::white);
        Print.DrawPreview(1, screen, bv::platform::TRect{0, 0, PageWidth / 2, PageHeight / 2});
        {
            SCOPED_TRACE("preview");
            expectShown(Page, QPointF(ControlOnPage()) / 2, 1);
        }
        EXPECT_EQ(asked, c.Handler ? 2 : 0);

        if (renderer.isEmpty())
            continue;
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("printout.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setResolution(192);
            writer.setPageMargins(QMarginsF());
            ASSERT_TRUE(Print.Print(writer, Margins));
        }
        ASSERT_EQ(
            QProcess::execute(renderer, {"-png", "-r", "192", "-f", "1", "-singlefile", pdf, dir.filePath("page")}), 0);
        const QImage printed(dir.filePath(QStringLiteral("page.png")));
        ASSERT_FALSE(printed.isNull());
        SCOPED_TRACE("PDF");
        expectShown(printed, ControlOnPage(), 2);
    }
}

// An edit box taking half the line's width, in a view shown far wider than the printed page's text area.
class PercentControlPrintTest : public PrintFixture
{
protected:
    PercentControlPrintTest()
    {
        View->SetColor(PageColour);
        auto control = dv_test::NewEditControl(nullptr, Edit);
        Edit->setText(QStringLiteral("half"));
        auto item = std::make_unique<TDVControlItemInfo>(&Data(), std::move(control), 0);
        item->PercentWidth = 50;
        Data().AddItem("", std::move(item));
        Show(1200, 200);
    }

    QLineEdit *Edit = nullptr;
};

TEST_F(PercentControlPrintTest, APercentWidthControlPrintsAsWideAsThePageLaysItOut)
{
    // On the screen the box takes half of the view's width.
    ASSERT_GT(Edit->width(), 500);
    ASSERT_TRUE(FormatPages());
    const TDVDrawLineInfo &drawItem = Main().DrawItem(0);
    ASSERT_LE(drawItem.Width, Print.PrintView().PageClientWidth / 2);
    DrawPage(1);
    // Nothing of the box shows right of its place in the printable area, on the rows it takes.
    const int right = Margins.Left + drawItem.Left + drawItem.Width;
    int inkedRight = 0;
    int inkedInside = 0;
    for (int y = Margins.Top + drawItem.Top; y < Margins.Top + drawItem.Top + drawItem.Height; ++y)
        for (int x = Margins.Left; x < PageWidth - Margins.Right; ++x)
            if (!Near(PixelAt(x, y), PageRgb))
                (x < right ? inkedInside : inkedRight) += 1;
    EXPECT_EQ(inkedRight, 0);
    EXPECT_GT(inkedInside, drawItem.Width * drawItem.Height / 2);
    // The screen keeps its own width.
    EXPECT_GT(Edit->width(), 500);
}

// How finely a picture of text is drawn inside rect of a page: the columns in which dark ink starts or ends
// along a row. Text drawn at the page's resolution has edges at nearly any column; a smaller picture
// enlarged onto the page has them only where its enlarged pixels meet.
int InkEdgeColumns(const QImage &page, const QRect &rect)
{
    QSet<int> columns;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x < rect.right(); ++x)
            if ((qGray(page.pixel(x, y)) < 128) != (qGray(page.pixel(x + 1, y)) < 128))
                columns.insert(x);
    return static_cast<int>(columns.size());
}

// A line of body text and an edit box holding the same word in the same font, measured with real fonts and
// printed at the printer's resolution.
class SharpControlTest : public dv_test::DocViewFixture
{
protected:
    static constexpr const char *Word = "Mailbox";

    SharpControlTest()
    {
        View->SetTextMetricsSource(bv::platform::TextMetricsSource::Qt);
        dv::TFontInfo &font = *Style.TextStyles().GetItem(NormalStyle);
        font.FontName = QStringLiteral("DejaVu Sans");
        font.Size = 10;
        auto control = dv_test::NewEditControl(nullptr, Edit);
        Edit->setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
        Edit->setText(QString::fromLatin1(Word));
        Edit->resize(100, 24);
        Data().AddTextItem(Word, NormalStyle, 0);
        Data().AddItem("", std::make_unique<TDVControlItemInfo>(&Data(), std::move(control), 0));
    }

    // The rectangle on the page of the draw item of item itemNo.
    static QRect OnPage(TDVPrint &print, int itemNo, const TDVPageMargins &margins)
    {
        TCustomMainPtblDVData &data = print.MainData();
        for (int d = 0; d < data.DrawItemCount(); ++d) {
            const TDVDrawLineInfo &drawItem = data.DrawItem(d);
            if (drawItem.ItemNo == itemNo)
                return {margins.Left + drawItem.Left, margins.Top + drawItem.Top, drawItem.Width, drawItem.Height};
        }
        return {};
    }

    QLineEdit *Edit = nullptr;
};

TEST_F(SharpControlTest, AControlsPrintedTextIsAsFinelyDrawnAsTheBodyText)
{
    for (const int dpi : {192, 300}) {
        SCOPED_TRACE(dpi);
        const int width = 1000 * dpi / 96;
        const int height = 300 * dpi / 96;
        const TDVPageMargins margins{dpi / 4, dpi / 4, dpi / 4, dpi / 4};
        QImage page(width, height, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        bv::platform::Canvas device(&painter, bv::platform::TextMetricsSource::Qt);
        device.SetPixelsPerInch(dpi, dpi);
        TDVPrint print;
        print.AssignSource(*View);
        ASSERT_TRUE(print.FormatPages(device, width, height, margins));
        print.MainData().DrawPage(1, device, false, false);
        painter.end();

        const QRect text = OnPage(print, 0, margins);
        // The edit box's inside, less its frame.
        const int frame = 3 * dpi / 96;
        const QRect box = OnPage(print, 1, margins).adjusted(frame, frame, -frame, -frame);
        ASSERT_FALSE(text.isEmpty());
        ASSERT_FALSE(box.isEmpty());
        const int body = InkEdgeColumns(page, text);
        const int control = InkEdgeColumns(page, box);
        EXPECT_GT(body, 40);
        EXPECT_GE(control, body * 8 / 10) << "body text " << body << ", control " << control;
    }
}

} // namespace
} // namespace dv
