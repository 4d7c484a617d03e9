// Text in metafiles: turned text in mappings whose y axis points down or up, text under a painter's own
// transform, and the fonts of symbols and pictures.
#include "platform/metafile/metafile_player.h"

#include "support/metafile_writer.h"
#include "support/pixel_count.h"
#include "support/played_metafile.h"

#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

using namespace bv::platform;
using bv::testing::BlackPixel;
using bv::testing::CountNear;
using bv::testing::EmfWriter;
using bv::testing::WmfWriter;

namespace {

constexpr int TaBaseline = 24, BkTransparent = 1, MmAnisotropic = 8;

QImage PlayedText(const QByteArray &metafile, QSize size)
{
    return bv::testing::PlayedOnWhite(metafile, size, QRectF(QPointF(0, 0), QSizeF(size)));
}

// The box of the dark pixels of an image; empty when there are none.
QRect Inked(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

// A line of text starting at the middle of a 200 x 200 picture, on its baseline, in a mapping whose y axis
// points down or up (the window's y extent negative).
QByteArray TurnedText(int escapement, bool yUp, int graphicsMode = 1)
{
    EmfWriter emf(QRect(0, 0, 200, 200));
    emf.SetMapMode(MmAnisotropic).SetViewportExt(200, 200);
    if (yUp)
        emf.SetWindowOrg(0, 200).SetWindowExt(200, -200);
    else
        emf.SetWindowExt(200, 200);
    emf.CreateFont(1, -16, QStringLiteral("DejaVu Sans"), escapement).SelectObject(1).SetBkMode(BkTransparent);
    emf.SetTextAlign(TaBaseline).TextOut(QPoint(100, 100), QStringLiteral("Axis title"), graphicsMode);
    return emf.Bytes();
}

} // namespace

// The escapement turns text counter-clockwise on a y-down mapping and clockwise on a y-up one, as the
// system's compatible graphics mode does: a chart drawn with y up turns its axis title by 2700 to read it
// from the bottom up. The text always stays upright (never mirrored) and wholly inside the picture.
TEST(MetafileText, TurnsTextByTheEscapementAsTheMappingOrientsIt)
{
    enum class Side { Above, Below, Right };
    const struct
    {
        int Escapement;
        bool YUp;
        Side Runs;
    } cases[] = {
        {900, false, Side::Above}, {2700, false, Side::Below}, {900, true, Side::Below},
        {2700, true, Side::Above}, {0, true, Side::Right},     {0, false, Side::Right},
    };
    // The same text unturned, for its length.
    const QRect straight = Inked(PlayedText(TurnedText(0, false), QSize(200, 200)));
    ASSERT_GT(straight.width(), 60);
    for (const auto &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Escapement << (c.YUp ? " y up" : " y down"));
        const QImage image = PlayedText(TurnedText(c.Escapement, c.YUp), QSize(200, 200));
        const QRect inked = Inked(image);
        ASSERT_FALSE(inked.isEmpty());
        EXPECT_TRUE(QRect(1, 1, 198, 198).contains(inked));
        switch (c.Runs) {
        case Side::Above:
            // From the reference point up, the glyphs' tops to the left (the text reads bottom-up).
            EXPECT_NEAR(inked.bottom(), 100, 2);
            EXPECT_NEAR(inked.height(), straight.width(), 3);
            EXPECT_LE(inked.right(), 102);
            break;
        case Side::Below:
            // From the reference point down, the glyphs' tops to the right (the text reads top-down).
            EXPECT_NEAR(inked.top(), 100, 2);
            EXPECT_NEAR(inked.height(), straight.width(), 3);
            EXPECT_GE(inked.left(), 98);
            break;
        case Side::Right:
            EXPECT_NEAR(inked.left(), 100, 2);
            EXPECT_LE(inked.bottom(), 104);
            EXPECT_EQ(inked, straight);
            break;
        }
    }
    // In the advanced graphics mode the text is laid out as on a y-down device and takes the whole mapping
    // with it: the flipped axis turns it to run down and mirrors it, the glyphs' tops to the left.
    const QRect advanced = Inked(PlayedText(TurnedText(900, true, 2), QSize(200, 200)));
    EXPECT_NEAR(advanced.top(), 100, 2);
    EXPECT_LE(advanced.right(), 102);
}

// A painter that is already moved and scaled (a printed page) places and sizes the text with the rest of
// the picture, once.
TEST(MetafileText, FollowsThePaintersOwnTransformOnce)
{
    const QByteArray metafile = TurnedText(0, false);
    const QRect plain = Inked(PlayedText(metafile, QSize(200, 200)));
    QImage image(QSize(400, 400), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(40, 20);
        painter.scale(1.5, 1.5);
        EXPECT_EQ(PlayMetafile(painter, metafile, QRectF(0, 0, 200, 200)), MetafilePlayback::Played);
    }
    const QRect moved = Inked(image);
    EXPECT_NEAR(moved.left(), 40 + 1.5 * plain.left(), 2);
    EXPECT_NEAR(moved.top(), 20 + 1.5 * plain.top(), 3);
    EXPECT_NEAR(moved.width(), 1.5 * plain.width(), 4);
}

// A picture font's codes draw the signs the font shows, in enhanced and Windows metafiles alike, whether
// the text holds the codes or the font's private codes: Wingdings 2 "R" is a box with a check mark.
TEST(MetafileText, DrawsTheSignsOfPictureFonts)
{
    constexpr int SymbolCharSet = 2;
    const auto emf = [](const QString &face, const QString &text) {
        EmfWriter writer(QRect(0, 0, 100, 60));
        writer.CreateFont(1, -40, face, 0, SymbolCharSet).SelectObject(1).SetBkMode(BkTransparent);
        return writer.TextOut(QPoint(10, 5), text).Bytes();
    };
    const auto wmf = [](const QString &face, const QByteArray &text) {
        WmfWriter writer(QRect(0, 0, 100, 60), 96);
        writer.CreateFont(-40, face, 0, SymbolCharSet).SelectObject(0).SetBkMode(BkTransparent);
        return writer.TextOut(QPoint(10, 5), text).Bytes();
    };
    const QString face = QStringLiteral("Wingdings 2");
    const QImage checkBox = PlayedText(emf(face, QStringLiteral("\u2611")), QSize(100, 60));
    ASSERT_GT(CountNear(checkBox, QRectF(0, 0, 100, 60), BlackPixel), 40);
    EXPECT_EQ(PlayedText(emf(face, QStringLiteral("R")), QSize(100, 60)), checkBox);
    EXPECT_EQ(PlayedText(emf(face, QStringLiteral("\uF052")), QSize(100, 60)), checkBox);
    EXPECT_NE(PlayedText(emf(QStringLiteral("DejaVu Sans"), QStringLiteral("R")), QSize(100, 60)),
              PlayedText(emf(QStringLiteral("DejaVu Sans"), QStringLiteral("\u2611")), QSize(100, 60)));
    // The Windows metafile's 8-bit text, and a sign of Wingdings 3 (an up-pointing triangle).
    EXPECT_EQ(PlayedText(wmf(face, "R"), QSize(100, 60)), checkBox);
    EXPECT_EQ(PlayedText(wmf(QStringLiteral("Wingdings 3"), "p"), QSize(100, 60)),
              PlayedText(emf(QStringLiteral("Wingdings 3"), QStringLiteral("\u25B2")), QSize(100, 60)));
}

// Text written with its characters' advances is underlined as one line across the whole width the advances
// give it: four narrow letters twenty pixels apart have one unbroken underline 80 pixels long.
TEST(MetafileText, UnderlinesTextWithAdvancesAlongItsWholeWidth)
{
    EmfWriter emf(QRect(0, 0, 100, 40));
    emf.CreateFont(1, -16, QStringLiteral("DejaVu Sans"), 0, 0, true).SelectObject(1).SetBkMode(BkTransparent);
    emf.SetTextAlign(TaBaseline).TextOut(QPoint(10, 20), QStringLiteral("iiii"), 1, {20, 20, 20, 20});
    const QImage image = PlayedText(emf.Bytes(), QSize(100, 40));
    // The longest run of dark pixels along any row below the baseline.
    int longest = 0;
    for (int y = 20; y < image.height(); ++y) {
        int run = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = qGray(image.pixel(x, y)) < 128 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    EXPECT_GE(longest, 78);
    EXPECT_LE(longest, 82);
}
