#include "platform/canvas.h"
#include "richtext/view/controls/doc_view_fixture.h"
#include "richtext/view/print/main_printable_data.h"
#include "richtext/view/print/print_job.h"
#include "richtext/view/print/print_view.h"
#include "support/process_limits.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

namespace dv {
namespace {

// A 4 x 4 red PNG shown goalWidth x goalHeight twips between two paragraphs.
QByteArray PictureDocument(int goalWidth, int goalHeight)
{
    static const QByteArray png =
        QByteArray::fromHex("89504e470d0a1a0a0000000d494844520000000400000004080200000026930929"
                            "000000104944415478da63f8cfc000470cc47100ae930ff1385e8c1100000000"
                            "49454e44ae426082");
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard Text before.\\par{\\pict\\pngblip\\picw4\\pich4\\picwgoal" +
           QByteArray::number(goalWidth) + "\\pichgoal" + QByteArray::number(goalHeight) + " " + png.toHex() +
           "}\\par Text after.\\par}";
}

long PeakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reads the document into a view, lays it out on A4 pages at 150 pixels per inch with margins of three
// quarters of an inch, draws every page and previews page 1: the picture's pixels that the page holds are
// all that is drawn, so each document is printed, its picture with it, within 512 MiB of address space and
// 60 seconds, touching less than 100 MiB of memory more than before.
void PrintWithinBounds(const QByteArray &rtf)
{
    bvtest::LimitAddressSpaceTo(qint64{512} << 20);
    alarm(60);
    // An image that the limit refuses comes back null, and the picture could still print from its source: the
    // memory touched is what tells that no page-sized image was made.
    const long startKiB = PeakResidentKiB();
    TDVStyle style;
    TDocView view;
    view.SetStyle(&style);
    QBuffer buffer;
    buffer.setData(rtf);
    buffer.open(QIODevice::ReadOnly);
    if (!view.LoadRTFFromStream(buffer))
        _exit(4);
    view.Format();
    QImage sheet(1240, 1754, QImage::Format_RGB32);
    QPainter painter(&sheet);
    bv::platform::Canvas device(&painter);
    device.SetPixelsPerInch(150, 150);
    TDVPrint print;
    print.AssignSource(view);
    if (!print.FormatPages(device, sheet.width(), sheet.height(), TDVPageMargins{112, 112, 112, 112}) ||
        print.PagesCount() == 0)
        _exit(5);
    // The picture is printed: a memory limit does not leave its place empty.
    bool red = false;
    for (int pageNo = 1; pageNo <= print.PagesCount(); ++pageNo) {
        sheet.fill(Qt::white);
        print.MainData().DrawPage(pageNo, device, false, false);
        for (int y = 0; y < sheet.height() && !red; ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(sheet.constScanLine(y));
            red = std::find(line, line + sheet.width(), qRgb(255, 0, 0)) != line + sheet.width();
        }
    }
    painter.end();
    if (!red)
        _exit(6);
    QImage preview(600, 850, QImage::Format_RGB32);
    QPainter previewPainter(&preview);
    bv::platform::Canvas screen(&previewPainter);
    print.DrawPreview(1, screen, bv::platform::TRect{0, 0, 600, 850});
    previewPainter.end();
    _exit(PeakResidentKiB() - startKiB < 100 * 1024 ? 0 : 7);
}

TEST(HugePicturePrintDeathTest, APictureShownFarLargerThanThePagePrintsWithinBoundedMemoryAndTime)
{
    // Fonts and painting have threads of their own by now: each child starts afresh instead of forking them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct
    {
        const char *Name;
        int Width;
        int Height;
    } cases[] = {
        {"a million twips square", 1000000, 1000000},
        {"as wide as the page, a million twips high", 9000, 1000000},
        {"a million twips wide, one inch high", 1000000, 1440},
        {"150,000 twips square", 150000, 150000},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EXIT(PrintWithinBounds(PictureDocument(c.Width, c.Height)), ::testing::ExitedWithCode(0), "");
    }
}

} // namespace
} // namespace dv
