#include "platform/metafile/metafile_player.h"
#include "platform/metafile/metafile_work.h"

#include "support/metafile_writer.h"
#include "support/pixel_count.h"

#include <QFile>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPicture>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace bv::platform;
using bv::testing::CountNear;
using bv::testing::DifferingShare;
using bv::testing::EmfWriter;
using bv::testing::WmfWriter;

namespace {

constexpr QRgb RedRgb = 0xFFFF0000;
constexpr QRgb GreenRgb = 0xFF00FF00;
constexpr QRgb BlueRgb = 0xFF0000FF;
constexpr QRgb WhiteRgb = 0xFFFFFFFF;
constexpr QRgb BlackRgb = 0xFF000000;

// A picture of the metafile played over target on a white image of size (logical pixels) at a device
// pixel ratio.
QImage Played(const QByteArray &metafile, QSize size, QRectF target, qreal ratio = 1,
              MetafilePlayback expected = MetafilePlayback::Played)
{
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    EXPECT_EQ(PlayMetafile(painter, metafile, target), expected);
    return image;
}

int Area(QRectF logical, qreal ratio)
{
    return qRound(logical.width() * ratio) * qRound(logical.height() * ratio);
}

// A filled rectangle, an ellipse, a polyline in a mapped window, text and a bitmap: each as an enhanced
// metafile or a Windows one, framed 200 x 100 pixels.
QByteArray FilledRectangle()
{
    EmfWriter emf(QRect(0, 0, 200, 100));
    emf.CreateBrush(1, RedRgb).SelectObject(1).SelectNullPen().Rectangle(QRect(20, 10, 40, 30));
    return emf.Bytes();
}

QByteArray BlueEllipse()
{
    EmfWriter emf(QRect(0, 0, 200, 100));
    emf.CreateBrush(1, BlueRgb).SelectObject(1).SelectNullPen().Ellipse(QRect(100, 0, 100, 100));
    return emf.Bytes();
}

// A window 0..1000 x 0..500 over the 2 x 1 inch box: a thick green line from the window's top left to its
// bottom right, and a red rectangle in the window's right half.
QByteArray MappedPolyline()
{
    WmfWriter wmf(QRect(0, 0, 2880, 1440), 1440);
    wmf.SetMapMode(8).SetWindowOrg(0, 0).SetWindowExt(1000, 500);
    wmf.CreatePen(0, 20, GreenRgb).SelectObject(0).Polyline({QPoint(0, 0), QPoint(1000, 500)});
    wmf.CreatePen(5, 0, BlackRgb)
        .SelectObject(1)
        .CreateBrush(RedRgb)
        .SelectObject(2)
        .Rectangle(QRect(500, 0, 500, 250));
    return wmf.Bytes();
}

QByteArray Text(int align)
{
    EmfWriter emf(QRect(0, 0, 200, 100));
    emf.CreateFont(1, -40, QStringLiteral("DejaVu Sans")).SelectObject(1).SetBkMode(1).SetTextColor(BlackRgb);
    emf.SetTextAlign(align).TextOut(QPoint(100, 30), QStringLiteral("HHH"));
    return emf.Bytes();
}

QByteArray Bitmap()
{
    // Top row red and green, bottom row blue and white, stretched over the right half.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, RedRgb);
    image.setPixel(1, 0, GreenRgb);
    image.setPixel(0, 1, BlueRgb);
    image.setPixel(1, 1, WhiteRgb);
    EmfWriter emf(QRect(0, 0, 200, 100));
    emf.StretchDIBits(QRect(100, 0, 100, 100), image);
    return emf.Bytes();
}

} // namespace

TEST(MetafilePlayer, DrawsShapesWhereTheRecordsPlaceThemAtAnyPixelRatio)
{
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // Drawn at twice the frame's size, offset by (10, 20).
        const QRectF target(10, 20, 400, 200);
        const QImage rect = Played(FilledRectangle(), QSize(420, 240), target, ratio);
        const QRectF filled(10 + 40, 20 + 20, 80, 60);
        EXPECT_EQ(CountNear(rect, filled, RedRgb), Area(filled, ratio));
        EXPECT_EQ(CountNear(rect, QRectF(0, 0, 420, 240), RedRgb), Area(filled, ratio));

        const QImage ellipse = Played(BlueEllipse(), QSize(420, 240), target, ratio);
        // A circle of radius 100 centred at (310, 120): pi r^2 pixels, its centre blue, its box's corners not.
        const int blue = CountNear(ellipse, QRectF(0, 0, 420, 240), BlueRgb);
        EXPECT_NEAR(blue, 3.14159 * 100 * 100 * ratio * ratio, 0.02 * blue);
        EXPECT_EQ(CountNear(ellipse, QRectF(300, 110, 20, 20), BlueRgb), Area(QRectF(300, 110, 20, 20), ratio));
        EXPECT_EQ(CountNear(ellipse, QRectF(210, 20, 20, 20), BlueRgb), 0);
        EXPECT_EQ(CountNear(ellipse, QRectF(10, 20, 200, 200), BlueRgb), 0);
    }
}

TEST(MetafilePlayer, PutsWholePixelsOnWholePixelsWhenDrawnAtItsOwnSize)
{
    // The frame of 200 x 100 pixels is stored as 5291 x 2645 hundredths of a millimetre, a little less than
    // it was; drawn at 200 x 100, the rectangle's edges stay on pixel edges: every pixel all red or all white.
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = Played(FilledRectangle(), QSize(200, 100), QRectF(0, 0, 200, 100), ratio);
        int red = 0;
        int white = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                red += image.pixel(x, y) == RedRgb;
                white += image.pixel(x, y) == WhiteRgb;
            }
        EXPECT_EQ(red, Area(QRectF(20, 10, 40, 30), ratio));
        EXPECT_EQ(red + white, image.width() * image.height());
    }
}

TEST(MetafilePlayer, MapsAWindowOntoTheFrame)
{
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        // The 2 x 1 inch box over 200 x 100 pixels: one window unit is a fifth of a pixel.
        const QImage image = Played(MappedPolyline(), QSize(200, 100), QRectF(0, 0, 200, 100), ratio);
        // The rectangle fills the window's right half, top half: (100, 0) .. (200, 50), the line drawn over it.
        EXPECT_GT(CountNear(image, QRectF(150, 5, 45, 15), RedRgb), 0.95 * Area(QRectF(150, 5, 45, 15), ratio));
        EXPECT_EQ(CountNear(image, QRectF(0, 55, 90, 40), RedRgb), 0);
        // The green line (4 pixels wide) runs along the diagonal, from (0, 0) to (200, 100).
        for (int x : {20, 60, 140, 180}) {
            EXPECT_GT(CountNear(image, QRectF(x - 1, x / 2.0 - 1, 2, 2), GreenRgb), 0) << x;
            EXPECT_EQ(CountNear(image, QRectF(x - 1, x / 2.0 + 10, 2, 2), GreenRgb), 0) << x;
        }
        EXPECT_EQ(CountNear(image, QRectF(0, 60, 50, 40), GreenRgb), 0);
    }
}

TEST(MetafilePlayer, PlacesTextByItsAlignment)
{
    constexpr int TA_TOP = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_BOTTOM = 8;
    const struct
    {
        int Align;
        QRectF Inked;
        QRectF Empty;
    } cases[] = {
        // 40-pixel characters from (100, 30): to the right and below, to the left, on both sides, above.
        {TA_TOP, QRectF(100, 30, 100, 45), QRectF(0, 0, 98, 100)},
        {TA_RIGHT, QRectF(0, 30, 100, 45), QRectF(102, 0, 98, 100)},
        {TA_CENTER, QRectF(50, 30, 100, 45), QRectF(0, 0, 40, 100)},
        {TA_BOTTOM, QRectF(100, 0, 100, 30), QRectF(0, 32, 200, 68)},
    };
    for (qreal ratio : {1.0, 2.0})
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << "align " << c.Align << " at " << ratio);
            const QImage image = Played(Text(c.Align), QSize(200, 100), QRectF(0, 0, 200, 100), ratio);
            const int inked = CountNear(image, QRectF(0, 0, 200, 100), BlackRgb);
            EXPECT_GT(inked, 300 * ratio * ratio);
            EXPECT_EQ(CountNear(image, c.Inked, BlackRgb), inked);
            EXPECT_EQ(CountNear(image, c.Empty, BlackRgb), 0);
        }
}

TEST(MetafilePlayer, StretchesABitmapTheRightWayUp)
{
    for (qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage image = Played(Bitmap(), QSize(200, 100), QRectF(0, 0, 200, 100), ratio);
        const QRectF quarter(0, 0, 40, 40);
        EXPECT_EQ(CountNear(image, quarter.translated(105, 5), RedRgb), Area(quarter, ratio));
        EXPECT_EQ(CountNear(image, quarter.translated(155, 5), GreenRgb), Area(quarter, ratio));
        EXPECT_EQ(CountNear(image, quarter.translated(105, 55), BlueRgb), Area(quarter, ratio));
        EXPECT_EQ(CountNear(image, quarter.translated(155, 55), WhiteRgb), Area(quarter, ratio));
        EXPECT_EQ(CountNear(image, QRectF(0, 0, 100, 100), WhiteRgb), Area(QRectF(0, 0, 100, 100), ratio));
    }
}

TEST(MetafilePlayer, HonoursArcsClippingSavedStatesTransformsAndMappingModes)
{
    constexpr uint32_t EMR_INTERSECTCLIPRECT = 30, EMR_SAVEDC = 33, EMR_RESTOREDC = 34, EMR_SETWORLDTRANSFORM = 35,
                       EMR_PIE = 47;
    const auto start = [] {
        EmfWriter emf(QRect(0, 0, 200, 100));
        emf.CreateBrush(1, RedRgb).SelectObject(1).SelectNullPen();
        return emf;
    };
    const struct
    {
        const char *Name;
        QByteArray Metafile;
        std::vector<QRectF> Red; // all red
        QRectF Empty;            // no red
    } cases[] = {
        // The quarter from the radial at 0 degrees counter-clockwise to the one at 90: the top right.
        {"pie",
         start().Record(EMR_PIE, {0, 0, 100, 100, 100, 50, 50, 0}).Bytes(),
         {QRectF(55, 20, 20, 20)},
         QRectF(0, 0, 45, 100)},
        // Clipped to the left half while saved; restored, the right half draws too.
        {"clip and restore",
         start()
             .Record(EMR_SAVEDC)
             .Record(EMR_INTERSECTCLIPRECT, {0, 0, 50, 100})
             .Rectangle(QRect(0, 0, 200, 50))
             .Record(EMR_RESTOREDC, {-1})
             .Rectangle(QRect(150, 50, 50, 50))
             .Bytes(),
         {QRectF(0, 0, 50, 50), QRectF(150, 50, 50, 50)},
         QRectF(52, 0, 96, 100)},
        // A world transform that doubles and moves by (100, 10).
        {"world transform",
         start()
             .Record(EMR_SETWORLDTRANSFORM,
                     bv::testing::MetafileFields().F32(2).F32(0).F32(0).F32(2).F32(100).F32(10).Bytes())
             .Rectangle(QRect(0, 0, 25, 20))
             .Bytes(),
         {QRectF(100, 10, 50, 40)},
         QRectF(0, 0, 98, 100)},
        // Tenths of a millimetre, y up: 254 units are 96 pixels.
        {"metric mapping",
         start().SetMapMode(2).Rectangle(QRect(0, -254, 254, 254)).Bytes(),
         {QRectF(0, 0, 96, 96)},
         QRectF(98, 0, 100, 100)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        const QImage image = Played(c.Metafile, QSize(200, 100), QRectF(0, 0, 200, 100));
        for (const QRectF &red : c.Red) {
            const QRectF inner = red.adjusted(1, 1, -1, -1);
            EXPECT_EQ(CountNear(image, inner, RedRgb), Area(inner, 1)) << inner.x() << "," << inner.y();
        }
        EXPECT_EQ(CountNear(image, c.Empty, RedRgb), 0);
    }
}

// A wide dashed outline that runs far past the picture's frame shows the dashes a plain stroke of the
// same figure shows; one that runs a billion units past it does too, as soon as the visible part is drawn.
TEST(MetafilePlayer, DrawsTheVisibleDashesOfAnOutlineThatRunsFarPastTheFrame)
{
    constexpr int PS_GEOMETRIC = 0x10000, PS_DASH = 1, PenWidth = 6, Far = 1 << 30;
    // Qt's dash line is 4 widths of dash and 2 of space. The huge line's reference starts a whole number
    // of periods after it, just left of the picture, so its dashes fall where the huge line's do.
    constexpr int Period = 6 * PenWidth;
    const int nearStart = -Far + (Far - 300) / Period * Period;
    const struct
    {
        const char *Name;
        std::vector<QPointF> Figure;    // as the metafile draws it
        std::vector<QPointF> Reference; // what Qt strokes for the part that shows
    } cases[] = {
        {"zigzag in and out", {{-900, 20}, {60, 50}, {150, 30}, {900, 95}, {-700, 70}}, {}},
        {"through a corner", {{-300, -250}, {400, 300}}, {}},
        {"a billion units each way", {{-Far, 50}, {Far, 50}}, {{nearStart, 50}, {600, 50}}},
        {"out and back", {{100, 40}, {100, -3000}, {120, 60}, {2000, 60}}, {}},
    };
    const QRectF target(10, 20, 400, 200);
    for (qreal ratio : {1.0, 2.0})
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.Name << " at " << ratio);
            EmfWriter emf(QRect(0, 0, 200, 100));
            emf.CreatePen(1, PS_GEOMETRIC | PS_DASH, PenWidth, RedRgb).SelectObject(1);
            bv::testing::MetafileFields points;
            points.I32(0).I32(0).I32(0).I32(0).I32(static_cast<int64_t>(c.Figure.size()));
            for (QPointF p : c.Figure)
                points.I32(std::lround(p.x())).I32(std::lround(p.y()));
            emf.Record(4, points.Bytes());
            const QImage played = Played(emf.Bytes(), QSize(420, 240), target, ratio);

            QImage expected(QSize(420, 240) * ratio, QImage::Format_RGB32);
            expected.setDevicePixelRatio(ratio);
            expected.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.setClipRect(target);
                painter.translate(target.topLeft());
                painter.scale(2, 2);
                QPainterPath figure;
                const std::vector<QPointF> &reference = c.Reference.empty() ? c.Figure : c.Reference;
                figure.addPolygon(QPolygonF(QList<QPointF>(reference.begin(), reference.end())));
                painter.strokePath(figure, QPen(QColor(RedRgb), PenWidth, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
            }
            // Dashes out of step would differ in hundreds of pixels; edges may differ in a few.
            EXPECT_GT(CountNear(played, target, RedRgb), 1000);
            EXPECT_LT(DifferingShare(played, expected, 64), 0.0005);
        }
}

TEST(MetafilePlayer, PrintsTheSameVectorsIntoAPdf)
{
    const QString renderer = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (renderer.isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("picture.pdf"));
    {
        QPdfWriter writer(pdf);
        writer.setResolution(96);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // The filled rectangle and the bitmap, side by side, each 200 x 100 pixels at 96 per inch.
        EXPECT_EQ(PlayMetafile(painter, FilledRectangle(), QRectF(0, 0, 200, 100)), MetafilePlayback::Played);
        EXPECT_EQ(PlayMetafile(painter, Bitmap(), QRectF(0, 100, 200, 100)), MetafilePlayback::Played);
        EXPECT_EQ(PlayMetafile(painter, MappedPolyline(), QRectF(200, 0, 200, 100)), MetafilePlayback::Played);
    }
    // Rendered at 192 pixels per inch: every length doubles.
    ASSERT_EQ(QProcess::execute(renderer, {"-png", "-r", "192", "-singlefile", pdf, dir.filePath("page")}), 0);
    QImage page(dir.filePath(QStringLiteral("page.png")));
    ASSERT_FALSE(page.isNull());
    page.setDevicePixelRatio(2);
    const QRectF filled(20, 10, 40, 30);
    EXPECT_GT(CountNear(page, filled.adjusted(1, 1, -1, -1), RedRgb), 0.98 * Area(filled.adjusted(1, 1, -1, -1), 2));
    EXPECT_EQ(CountNear(page, QRectF(0, 0, 200, 100), RedRgb), CountNear(page, filled.adjusted(-1, -1, 1, 1), RedRgb));
    const QRectF quarter(0, 0, 40, 40);
    EXPECT_GT(CountNear(page, quarter.translated(105, 105), RedRgb), 0.98 * Area(quarter, 2));
    EXPECT_GT(CountNear(page, quarter.translated(105, 155), BlueRgb), 0.98 * Area(quarter, 2));
    EXPECT_GT(CountNear(page, QRectF(350, 5, 45, 15), RedRgb), 0.95 * Area(QRectF(350, 5, 45, 15), 2));
    EXPECT_GT(CountNear(page, QRectF(259, 29, 2, 2), GreenRgb), 0);
}

TEST(MetafilePlayer, SkipsDamagedRecordsAndStopsWhereSizesDoNotFit)
{
    // An unknown record and a rectangle record too short for its corners are skipped; drawing goes on.
    EmfWriter skipping(QRect(0, 0, 200, 100));
    skipping.CreateBrush(1, RedRgb).SelectObject(1).SelectNullPen();
    skipping.Record(999, {1, 2, 3}).Record(43, {20, 10});
    skipping.Rectangle(QRect(20, 10, 40, 30));
    const QImage skipped = Played(skipping.Bytes(), QSize(200, 100), QRectF(0, 0, 200, 100));
    EXPECT_EQ(CountNear(skipped, QRectF(0, 0, 200, 100), RedRgb), 40 * 30);

    // A record claiming more bytes than are left ends the picture; what came before stays drawn.
    QByteArray cut = FilledRectangle();
    cut.insert(cut.size() - 20, QByteArray::fromHex("2b000000ffff0000"));
    const QImage stopped = Played(cut, QSize(200, 100), QRectF(0, 0, 200, 100), 1, MetafilePlayback::Stopped);
    EXPECT_EQ(CountNear(stopped, QRectF(0, 0, 200, 100), RedRgb), 40 * 30);

    QByteArray wmf = MappedPolyline();
    wmf.chop(6);
    wmf.append(QByteArray::fromHex("ffff0000 1b04"));
    Played(wmf, QSize(200, 100), QRectF(0, 0, 200, 100), 1, MetafilePlayback::Stopped);

    for (const QByteArray &bytes : {QByteArray(), QByteArray("no metafile at all"), FilledRectangle().left(60)})
        Played(bytes, QSize(20, 20), QRectF(0, 0, 20, 20), 1, MetafilePlayback::NotMetafile);
}

TEST(MetafilePlayer, GivesTheObjectsOfTheLargestTableTheirPlaces)
{
    // 70,000 pens for the 65,535 places the header declares: the one made into the last place is blue and
    // the 4,465 that find no place are green. Freed, place 7 takes the black pen made next.
    WmfWriter wmf(QRect(0, 0, 2000, 1000), 1000);
    wmf.DeclareObjects(65535);
    for (int i = 0; i < 70000; ++i)
        wmf.CreatePen(0, 100, i == 65534 ? BlueRgb : i > 65534 ? GreenRgb : RedRgb);
    wmf.DeleteObject(7).CreatePen(0, 100, BlackRgb);
    wmf.SelectObject(65534).Polyline({QPoint(0, 250), QPoint(2000, 250)});
    wmf.SelectObject(7).Polyline({QPoint(0, 750), QPoint(2000, 750)});
    const QImage image = Played(wmf.Bytes(), QSize(200, 100), QRectF(0, 0, 200, 100));
    EXPECT_GT(CountNear(image, QRectF(0, 22, 200, 6), BlueRgb), 0.9 * 200 * 6);
    EXPECT_GT(CountNear(image, QRectF(0, 72, 200, 6), BlackRgb), 0.9 * 200 * 6);
    EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 100), GreenRgb), 0);
    EXPECT_EQ(CountNear(image, QRectF(0, 0, 200, 100), RedRgb), 0);
}

TEST(MetafilePlayer, StopsAPictureThatCostsMoreThanOnePlayMayAndKeepsWhatItDrew)
{
    // On a 1000 x 1000 pixel frame: a red square at the top left, then more fills of the right half in blue
    // than one play may cost, then a green square at the bottom left.
    const int fills = static_cast<int>(MetafileWork::Budget / (500 * 1000)) + 100;
    EmfWriter emf(QRect(0, 0, 1000, 1000));
    emf.SelectNullPen().CreateBrush(1, RedRgb).SelectObject(1).Rectangle(QRect(0, 0, 100, 100));
    emf.CreateBrush(2, BlueRgb).SelectObject(2);
    WmfWriter wmf(QRect(0, 0, 1000, 1000), 96);
    wmf.CreatePen(5, 0, 0).SelectObject(0).CreateBrush(RedRgb).SelectObject(1).Rectangle(QRect(0, 0, 100, 100));
    wmf.CreateBrush(BlueRgb).SelectObject(2);
    for (int i = 0; i < fills; ++i) {
        emf.Rectangle(QRect(500, 0, 500, 1000));
        wmf.Rectangle(QRect(500, 0, 500, 1000));
    }
    emf.CreateBrush(3, GreenRgb).SelectObject(3).Rectangle(QRect(0, 500, 100, 100));
    wmf.CreateBrush(GreenRgb).SelectObject(3).Rectangle(QRect(0, 500, 100, 100));
    for (const QByteArray &metafile : {emf.Bytes(), wmf.Bytes()}) {
        SCOPED_TRACE(metafile.left(4).toHex().toStdString());
        const QRectF frame(0, 0, 1000, 1000);
        const QImage image = Played(metafile, QSize(1000, 1000), frame, 1, MetafilePlayback::OverBudget);
        EXPECT_EQ(CountNear(image, frame, RedRgb), 100 * 100);
        EXPECT_EQ(CountNear(image, frame, BlueRgb), 500 * 1000);
        EXPECT_EQ(CountNear(image, frame, GreenRgb), 0);
        // Recorded as vectors, where no pixel is drawn, the records cost too little to stop.
        QPicture recorded;
        QPainter recorder(&recorded);
        EXPECT_EQ(PlayMetafile(recorder, metafile, frame), MetafilePlayback::Played);
    }
}
