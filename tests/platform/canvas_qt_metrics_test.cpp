#include "platform/canvas.h"
#include "platform/font_engine_qt.h"
#include "support/dejavu_font.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

using namespace bv;
using namespace bv::platform;

TEST(CanvasQtMetrics, MetricsAddUpLikeTheDeviceContexts)
{
    for (int height : {-9, -13, -16, -40}) {
        Canvas canvas;
        canvas.Font() = bvtest::DejaVuFont(height);
        TTextMetric m;
        ASSERT_TRUE(canvas.GetTextMetrics(m));
        SCOPED_TRACE(height);
        EXPECT_EQ(m.tmHeight, m.tmAscent + m.tmDescent);
        EXPECT_EQ(m.tmInternalLeading, m.tmHeight + height);
        EXPECT_GT(m.tmAscent, -height / 2);
        EXPECT_GT(m.tmDescent, 0);
        EXPECT_GT(m.tmAveCharWidth, 0);
        EXPECT_GE(m.tmMaxCharWidth, m.tmAveCharWidth);
        TOutlineTextMetric o;
        ASSERT_TRUE(canvas.GetOutlineTextMetrics(o));
        EXPECT_LT(o.otmsUnderscorePosition, 0); // below the baseline
        EXPECT_GT(o.otmsStrikeoutPosition, 0);
        EXPECT_GE(o.otmsUnderscoreSize, 1);
    }
}

TEST(CanvasQtMetrics, PositiveHeightIsTheCellHeight)
{
    for (int height : {12, 20, 33}) {
        Canvas canvas;
        canvas.Font() = bvtest::DejaVuFont(height);
        EXPECT_NEAR(canvas.TextHeight(u"x"), height, 1) << height;
    }
}

TEST(CanvasQtMetrics, ExtentsAreWholePixelsThatGrowWithTheTextAndTheExtra)
{
    Canvas canvas;
    canvas.Font() = bvtest::DejaVuFont(-16);
    const QString text = QStringLiteral("Wiggly text");
    std::vector<int> extents(text.size());
    int fit = 0;
    TSize size;
    ASSERT_TRUE(canvas.GetTextExtentExPoint(text, -1, &fit, extents.data(), size));
    EXPECT_EQ(fit, text.size());
    EXPECT_EQ(size.cx, extents.back());
    for (qsizetype i = 1; i < text.size(); ++i)
        EXPECT_GT(extents[i], extents[i - 1]) << i;
    EXPECT_LT(canvas.TextWidth(u"iii"), canvas.TextWidth(u"WWW"));

    ASSERT_TRUE(canvas.GetTextExtentExPoint(text, extents[4], &fit, nullptr, size));
    EXPECT_EQ(fit, 5);

    const int plain = size.cx;
    canvas.SetTextCharacterExtra(3);
    EXPECT_EQ(canvas.TextWidth(text), plain + 3 * text.size());

    canvas.SetTextCharacterExtra(0);
    canvas.Font().Style = fsBold;
    EXPECT_GT(canvas.TextWidth(text), plain);
    canvas.Font().Height = -32;
    EXPECT_GT(canvas.TextWidth(text), 2 * plain - text.size());
}

TEST(CanvasQtMetrics, WidthStretchesTheGlyphs)
{
    Canvas canvas;
    canvas.Font() = bvtest::DejaVuFont(-20);
    const int natural = canvas.TextWidth(u"stretch me");
    TTextMetric m;
    canvas.GetTextMetrics(m);
    canvas.Font().Width = m.tmAveCharWidth * 2;
    EXPECT_NEAR(canvas.TextWidth(u"stretch me"), 2 * natural, natural / 10);
}

TEST(CanvasQtMetrics, TextIsDrawnInsideItsCell)
{
    QImage image(120, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    TTextMetric m;
    int width = 0;
    {
        QPainter painter(&image);
        Canvas canvas(&painter);
        canvas.Font() = bvtest::DejaVuFont(-20);
        canvas.Font().Color = clBlack;
        canvas.Brush().Style = TBrushStyle::bsClear;
        canvas.GetTextMetrics(m);
        width = canvas.TextWidth(u"Hg");
        canvas.TextOut(10, 10, u"Hg");
    }
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                ++inked;
                EXPECT_GE(y, 10);
                EXPECT_LT(y, 10 + m.tmHeight);
                EXPECT_GE(x, 10);
                EXPECT_LT(x, 10 + width + 1);
            }
    EXPECT_GT(inked, 20);
}

// Text whose characters join, stack or carry marks is measured shaped, as it is drawn: the width up to each
// character cluster is the width of that much text drawn, so the caret and the selection stand on the glyphs.
// Summing each character's own advance measured a lone virama on its dotted circle and put the caret of a
// Devanagari word far to the right of it. Measured word by word, a line of several words still measures as
// drawn, its spaces in the font of the words before them.
TEST(CanvasQtMetrics, ShapedTextIsMeasuredAsItIsDrawn)
{
    if (QFontDatabase::families(QFontDatabase::Devanagari).isEmpty())
        GTEST_SKIP() << "no font for Devanagari (install fonts-lohit-deva)";
    Canvas canvas;
    canvas.Font() = bvtest::DejaVuFont(-20);
    const QFontMetricsF metrics(ToQFont(canvas.Font()));
    for (const QString &text :
         {QString::fromUtf16(u"\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e"),
          QString::fromUtf16(u"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f abc"),
          QString::fromUtf16(u"A\u0308kn e\u0301t\u00e9 o\u0302\u0323"),
          // Spaces between words of a script the font lacks: drawn in the font that stands in for it.
          QString::fromUtf16(u"\u09ac\u09be\u0982\u09b2\u09be \u09ad\u09be\u09b7\u09be \u0995\u09cd\u09b7 "
                             u"\u09ac\u09be\u0982\u09b2\u09be"),
          QString::fromUtf16(u"\u0928\u092e\u0938\u094d\u0924\u0947 \u0926\u0941\u0928\u093f\u092f\u093e "
                             u"\u0915\u094d\u0937\u0924\u094d\u0930\u093f\u092f \u0939\u093f\u0928\u094d\u0926"
                             u"\u0940 \u092d\u093e\u0937\u093e \u0935\u093f\u0926\u094d\u092f\u093e\u0932\u092f")}) {
        SCOPED_TRACE(text.toStdString());
        std::vector<int> extents(static_cast<size_t>(text.size()));
        int fit = 0;
        TSize size;
        ASSERT_TRUE(canvas.GetTextExtentExPoint(text, -1, &fit, extents.data(), size));
        EXPECT_TRUE(std::is_sorted(extents.begin(), extents.end()));
        QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
        for (qsizetype end = clusters.toNextBoundary(); end > 0; end = clusters.toNextBoundary())
            EXPECT_NEAR(extents[static_cast<size_t>(end - 1)], metrics.horizontalAdvance(text.left(end)), 1.0)
                << "up to " << end;
    }
}

// Arabic is measured shaped too: its letters join, and a joined letter is narrower than the same letter alone,
// so summing the letters' own advances laid Arabic out a third wider than it is drawn. At every word's end the
// width is that of the text drawn so far, whatever order the bidirectional algorithm shows it in.
TEST(CanvasQtMetrics, RightToLeftTextIsMeasuredAsItIsDrawn)
{
    Canvas canvas;
    canvas.Font() = bvtest::DejaVuFont(-19);
    const QFontMetricsF metrics(ToQFont(canvas.Font()));
    for (const QString &text :
         {QString::fromUtf16(u"\u0627\u0644\u0633\u0644\u0627\u0645 \u0639\u0644\u064a\u0643"
                             u"\u0645 \u0643\u062a\u0627\u0628 "),
          // Lam-alef ligature, a mark, digits inside a word, a Latin word between.
          QString::fromUtf16(u"\u0627\u0644\u0623\u0648\u0644 \u0645\u064e\u0631\u062d\u0628"
                             u"\u0627 \u0643\u062a\u0627\u0628123 abc \u0634\u0643\u0631\u0627")}) {
        SCOPED_TRACE(text.toStdString());
        std::vector<int> extents(static_cast<size_t>(text.size()));
        TSize size;
        ASSERT_TRUE(canvas.GetTextExtentExPoint(text, -1, nullptr, extents.data(), size));
        EXPECT_TRUE(std::is_sorted(extents.begin(), extents.end()));
        for (qsizetype end = 1; end <= text.size(); ++end) {
            if (end < text.size() && text[end - 1] != u' ')
                continue;
            EXPECT_NEAR(extents[static_cast<size_t>(end - 1)], metrics.horizontalAdvance(text.left(end)), 1.0)
                << "up to " << end;
        }
    }
}

// A word whose letters are measured and drawn in two pieces (its first letter in another colour) joins them as
// the whole word does when each piece is shaped with the other as its context: the pieces measure as wide as
// the word and draw the same glyphs. Alone, each piece shows its edge letters unjoined, and wider.
TEST(CanvasQtMetrics, APieceOfAWordIsShapedInItsContext)
{
    const QString word = QString::fromUtf16(u"\u0643\u062a\u0627\u0628");
    const QString first = word.left(1);
    const QString rest = word.mid(1);
    const auto width = [](Canvas &canvas, const QString &text, const TShapingContext &context) {
        std::vector<qreal> positions(static_cast<size_t>(text.size()));
        canvas.GetTextPenPositions(text, positions.data(), context);
        return positions.back();
    };
    // The inked columns of the word drawn whole, or in two pieces (right to left: the first letter right of
    // the rest), with or without their context.
    const auto inked = [&](bool whole, bool inContext) {
        QImage image(200, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            Canvas canvas(&painter);
            canvas.Font() = bvtest::DejaVuFont(-30);
            canvas.Font().Color = clBlack;
            canvas.Brush().Style = TBrushStyle::bsClear;
            canvas.SetTextAlign(TA_RTLREADING);
            if (whole) {
                canvas.TextOut(20, 10, word);
            } else {
                const int restWidth =
                    qRound(width(canvas, rest, inContext ? TShapingContext{first, {}} : TShapingContext{}));
                if (inContext)
                    canvas.SetShapingContext(rest, first, {});
                canvas.TextOut(20, 10, rest);
                if (inContext)
                    canvas.SetShapingContext(first, {}, rest);
                canvas.TextOut(20 + restWidth, 10, first);
                canvas.ClearShapingContext();
            }
        }
        int left = image.width();
        int right = -1;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    ++count;
                }
        return std::make_pair(right - left, count);
    };

    Canvas canvas;
    canvas.Font() = bvtest::DejaVuFont(-19);
    const qreal joined = QFontMetricsF(ToQFont(canvas.Font())).horizontalAdvance(word);
    EXPECT_NEAR(width(canvas, first, {{}, rest}) + width(canvas, rest, {first, {}}), joined, 0.5);
    EXPECT_GT(width(canvas, first, {}) + width(canvas, rest, {}), joined + 3);
    // Context that only spaces reach, or none, changes nothing.
    EXPECT_EQ(width(canvas, QStringLiteral(" ") + rest, {first, {}}), width(canvas, QStringLiteral(" ") + rest, {}));

    const auto [wholeWidth, wholeInk] = inked(true, false);
    const auto [piecesWidth, piecesInk] = inked(false, true);
    const auto [apartWidth, apartInk] = inked(false, false);
    EXPECT_NEAR(piecesWidth, wholeWidth, 2);
    EXPECT_NEAR(piecesInk, wholeInk, wholeInk / 20);
    EXPECT_GT(apartWidth, wholeWidth + 4);
}
