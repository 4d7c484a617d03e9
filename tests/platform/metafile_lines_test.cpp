// Lines and fills in metafiles: hairlines in scaled mappings, arcs that go on from the current position,
// and pattern fills.
#include "platform/metafile/metafile_player.h"

#include "support/metafile_writer.h"
#include "support/pixel_count.h"
#include "support/played_metafile.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <functional>

#include <gtest/gtest.h>

using namespace bv::platform;
using bv::testing::BlackPixel;
using bv::testing::CountNear;
using bv::testing::DifferingShare;
using bv::testing::EmfWriter;
using bv::testing::MetafileFields;
using bv::testing::RedPixel;

namespace {

QImage PlayedLines(const QByteArray &metafile, QSize size, QSizeF shown)
{
    return bv::testing::PlayedOnWhite(metafile, size, QRectF(QPointF(0, 0), shown));
}

// The widest run of dark pixels along a row.
int DarkRun(const QImage &image, int y)
{
    int widest = 0;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        run = qGray(image.pixel(x, y)) < 160 ? run + 1 : 0;
        widest = std::max(widest, run);
    }
    return widest;
}

} // namespace

// A pen 0 or 1 unit wide without geometric style is a hairline: one pixel of the output in a mapping that
// makes a unit ten pixels, and when the picture is shown twice its size. A wider pen, or a geometric one,
// takes the scale.
TEST(MetafileLines, DrawsCosmeticPensOnePixelWide)
{
    constexpr int MM_ANISOTROPIC = 8, PS_GEOMETRIC = 0x10000, EMR_EXTCREATEPEN = 95;
    const struct
    {
        const char *Name;
        int Width;
        bool Geometric;
        int Pixels; // wide at twice the frame's size
    } cases[] = {
        {"width 0", 0, false, 2},
        {"width 1", 1, false, 2},
        {"width 2", 2, false, 40},
        {"geometric 1", 1, true, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 100, 100));
        emf.SetMapMode(MM_ANISOTROPIC).SetWindowExt(10, 10).SetViewportExt(100, 100);
        if (c.Geometric) {
            MetafileFields pen;
            pen.I32(1).I32(0).I32(0).I32(0).I32(0).I32(PS_GEOMETRIC).I32(c.Width).I32(0).I32(0).I32(0).I32(0);
            emf.Record(EMR_EXTCREATEPEN, pen.Bytes());
        } else {
            emf.CreatePen(1, 0, c.Width, BlackPixel);
        }
        emf.SelectObject(1).Polyline({QPoint(5, 1), QPoint(5, 9)});
        const QImage image = PlayedLines(emf.Bytes(), QSize(200, 200), QSizeF(200, 200));
        EXPECT_GE(DarkRun(image, 100), 1);
        EXPECT_LE(DarkRun(image, 100), c.Pixels);
        EXPECT_GE(DarkRun(image, 100), c.Pixels / 2);
    }
}

// ArcTo and AngleArc draw one line from the current position to the arc's start, then the arc, and move
// the position to its end, in a path as when drawn at once: the same strokes as the figure drawn directly.
TEST(MetafileLines, JoinsArcsToTheCurrentPositionWithOneLine)
{
    constexpr uint32_t EMR_MOVETOEX = 27, EMR_LINETO = 54, EMR_ARCTO = 55, EMR_ANGLEARC = 41, EMR_BEGINPATH = 59,
                       EMR_ENDPATH = 60, EMR_STROKEPATH = 64;
    // From (20, 80) a line to (150, 50), the upper half of the circle about (100, 50) of radius 50 to
    // (50, 50), and a line on to (50, 90).
    QPainterPath figure(QPointF(20, 80));
    figure.lineTo(150, 50);
    figure.arcTo(QRectF(50, 0, 100, 100), 0, 180);
    figure.lineTo(50, 90);
    const auto arcTo = [](EmfWriter &emf) { emf.Record(EMR_ARCTO, {50, 0, 150, 100, 150, 50, 50, 50}); };
    const auto angleArc = [](EmfWriter &emf) {
        emf.Record(EMR_ANGLEARC, MetafileFields().I32(100).I32(50).I32(50).F32(0).F32(180).Bytes());
    };
    const struct
    {
        const char *Name;
        std::function<void(EmfWriter &)> Arc;
        bool InPath;
    } cases[] = {{"ArcTo", arcTo, false},
                 {"ArcTo in a path", arcTo, true},
                 {"AngleArc", angleArc, false},
                 {"AngleArc in a path", angleArc, true}};
    QImage expected(200, 100, QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.strokePath(figure, QPen(Qt::black, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 200, 100));
        emf.CreatePen(1, 0, 4, BlackPixel).SelectObject(1);
        if (c.InPath)
            emf.Record(EMR_BEGINPATH);
        emf.Record(EMR_MOVETOEX, {20, 80});
        c.Arc(emf);
        emf.Record(EMR_LINETO, {50, 90});
        if (c.InPath)
            emf.Record(EMR_ENDPATH).Record(EMR_STROKEPATH, {0, 0, 200, 100});
        const QImage played = PlayedLines(emf.Bytes(), QSize(200, 100), QSizeF(200, 100));
        EXPECT_GT(CountNear(played, QRectF(0, 0, 200, 100), BlackPixel), 600);
        EXPECT_LT(DifferingShare(played, expected, 100), 0.004);
    }
}

// A pattern brush's pixels are pixels of the output too: a picture shown at a quarter of its size keeps
// the pattern's red rows red, where a shrunk pattern would blend them into a pale pink.
TEST(MetafileLines, RepeatsPatternBrushesInPixelsOfTheOutput)
{
    constexpr uint32_t EMR_CREATEDIBPATTERNBRUSHPT = 94;
    QImage pattern(8, 8, QImage::Format_RGB32);
    pattern.fill(Qt::white);
    for (int x = 0; x < 8; ++x)
        pattern.setPixel(x, 0, RedPixel);
    const QByteArray dib = bv::testing::PackedDIB(pattern);
    constexpr int Fixed = 32;
    MetafileFields brush;
    brush.I32(1).I32(0).I32(Fixed).I32(40).I32(Fixed + 40).I32(dib.size() - 40).Raw(dib);
    EmfWriter emf(QRect(0, 0, 400, 400));
    emf.Record(EMR_CREATEDIBPATTERNBRUSHPT, brush.Bytes()).SelectObject(1).SelectNullPen();
    emf.Rectangle(QRect(0, 0, 400, 400));
    const QImage image = PlayedLines(emf.Bytes(), QSize(100, 100), QSizeF(100, 100));
    const QRectF inside(8, 8, 84, 84);
    EXPECT_NEAR(CountNear(image, inside, RedPixel), inside.width() * inside.height() / 8,
                inside.width() * inside.height() * 0.02);
}

// A pie from the east of its circle to the top of the picture's logical units. In the compatible mode it
// turns as the device shows it, whatever the mapping mirrors; in the advanced mode (a world transform is
// set only there) it turns in logical units and the mapping mirrors it with the rest: with the y axis up
// the counter-clockwise pie becomes a clockwise one, with x mirrored by the world transform it lies on the
// left. The arc direction turns it the other way in either mode.
TEST(MetafileLines, TurnsArcsAsTheGraphicsModeSays)
{
    constexpr int MM_ANISOTROPIC = 8, AD_CLOCKWISE = 2;
    constexpr uint32_t EMR_SETARCDIRECTION = 57, EMR_SETWORLDTRANSFORM = 35, EMR_PIE = 47;
    const auto yUp = [](EmfWriter &emf) {
        emf.SetMapMode(MM_ANISOTROPIC).SetWindowExt(100, -100).SetViewportExt(100, 100).SetViewportOrg(0, 100);
    };
    const auto world = [](EmfWriter &emf, float m11, float dx) {
        emf.Record(EMR_SETWORLDTRANSFORM, MetafileFields().F32(m11).F32(0).F32(0).F32(1).F32(dx).F32(0).Bytes());
    };
    const struct
    {
        const char *Name;
        std::function<void(EmfWriter &)> Mapping;
        bool Clockwise;
        QPoint End;
        // The quarters of the disc the pie covers as the picture shows them: upper left, upper right,
        // lower left, lower right.
        std::array<bool, 4> Covered;
    } cases[] = {
        {"compatible, y up", yUp, false, QPoint(50, 100), {false, true, false, false}},
        {"compatible, y up, clockwise", yUp, true, QPoint(50, 100), {true, false, true, true}},
        {"advanced, y up",
         [&](EmfWriter &emf) {
             yUp(emf);
             world(emf, 1, 0);
         },
         false,
         QPoint(50, 100),
         {true, false, true, true}},
        {"advanced, x mirrored",
         [&](EmfWriter &emf) { world(emf, -1, 100); },
         false,
         QPoint(50, 0),
         {true, false, false, false}},
        {"advanced, x mirrored, clockwise",
         [&](EmfWriter &emf) { world(emf, -1, 100); },
         true,
         QPoint(50, 0),
         {false, true, true, true}},
    };
    const QRectF quarters[] = {QRectF(30, 25, 15, 15), QRectF(55, 25, 15, 15), QRectF(30, 60, 15, 15),
                               QRectF(55, 60, 15, 15)};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EmfWriter emf(QRect(0, 0, 100, 100));
        emf.CreateBrush(1, BlackPixel).SelectObject(1).SelectNullPen();
        c.Mapping(emf);
        if (c.Clockwise)
            emf.Record(EMR_SETARCDIRECTION, {AD_CLOCKWISE});
        emf.Record(EMR_PIE, {10, 10, 90, 90, 100, 50, c.End.x(), c.End.y()});
        const QImage image = PlayedLines(emf.Bytes(), QSize(100, 100), QSizeF(100, 100));
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(CountNear(image, quarters[i], BlackPixel), c.Covered[i] ? 225 : 0) << "quarter " << i;
    }
}
