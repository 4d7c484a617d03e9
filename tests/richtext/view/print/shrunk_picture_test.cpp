#include "richtext/view/controls/doc_view_fixture.h"

#include "platform/canvas.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/view/print/main_printable_data.h"
#include "richtext/view/print/print_job.h"
#include "richtext/view/print/print_view.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace dv {
namespace {

// A 400 x 400 white picture crossed by one-pixel black lines every 8 pixels, each at an odd place, so that a
// quarter-size copy has each line between its pixels.
std::unique_ptr<TBitmap> LinedPicture()
{
    QImage image(400, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 1; i < 400; i += 8)
        for (int j = 0; j < 400; ++j) {
            image.setPixel(i, j, qRgb(0, 0, 0));
            image.setPixel(j, i, qRgb(0, 0, 0));
        }
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetImage(image);
    return bitmap;
}

// How a picture shows in a surface: pixels of ink (darker than mid-grey) and of grey (between that and
// near white).
struct InkCount
{
    int Dark = 0;
    int Grey = 0;
};

InkCount CountInk(const QImage &surface)
{
    InkCount count;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) {
            const int gray = qGray(surface.pixel(x, y));
            if (gray < 128)
                ++count.Dark;
            else if (gray < 240)
                ++count.Grey;
        }
    return count;
}

// The picture shown at a quarter of its size, the only item of a view without margins.
class ShrunkPictureTest : public dv_test::DocViewFixture
{
protected:
    ShrunkPictureTest()
    {
        View->LeftMargin = View->RightMargin = View->TopMargin = View->BottomMargin = 0;
        auto item = std::make_unique<TDVGraphicItemInfo>(&Data(), LinedPicture(), 0);
        item->StretchedWidth = 100;
        item->StretchedHeight = 100;
        Data().AddItem("", std::move(item));
        Show(300, 200);
    }
};

// The view's document on a page of 300 x 200 pixels at ppi without margins: the page itself, or with preview
// the page previewed at 300 x 200 screen pixels.
QImage PrintedPage(TCustomDocView &view, int ppi, bool preview)
{
    QImage sheet(300 * ppi / 96, 200 * ppi / 96, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    bv::platform::Canvas device(&painter, bv::platform::TextMetricsSource::Fixed);
    device.SetPixelsPerInch(ppi, ppi);
    TDVPrint print;
    print.PrintView().SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
    print.AssignSource(view);
    if (!print.FormatPages(device, sheet.width(), sheet.height(), TDVPageMargins{}))
        return {};
    if (!preview) {
        print.MainData().DrawPage(1, device, false, false);
        painter.end();
        return sheet;
    }
    QImage shown(300, 200, QImage::Format_RGB32);
    shown.fill(Qt::white);
    QPainter screenPainter(&shown);
    bv::platform::Canvas screen(&screenPainter, bv::platform::TextMetricsSource::Fixed);
    print.DrawPreview(1, screen, bv::platform::TRect{0, 0, 300, 200});
    screenPainter.end();
    return shown;
}

TEST_F(ShrunkPictureTest, AShrunkPictureIsSmoothedOnTheScreenInThePreviewAndInPrint)
{
    struct Route
    {
        const char *Name;
        std::function<QImage()> Shown;
    };
    const Route routes[] = {
        {"screen",
         [this] {
             QImage image(View->viewport()->size(), QImage::Format_RGB32);
             image.fill(Qt::white);
             View->viewport()->render(&image);
             return image;
         }},
        {"page at 96 ppi", [this] { return PrintedPage(*View, 96, false); }},
        {"preview of a 192 ppi page at half size", [this] { return PrintedPage(*View, 192, true); }},
    };
    for (const Route &route : routes) {
        SCOPED_TRACE(route.Name);
        const QImage shown = route.Shown();
        ASSERT_FALSE(shown.isNull());
        const InkCount ink = CountInk(shown);
        // Every line falls between the quarter-size pixels: each shows as a grey row or column, none black
        // and none dropped.
        EXPECT_EQ(ink.Dark, 0);
        EXPECT_GT(ink.Grey, 7000);
    }
}

} // namespace
} // namespace dv
