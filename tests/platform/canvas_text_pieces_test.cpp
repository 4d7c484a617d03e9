#include "platform/canvas.h"
#include "platform/canvas_text_pieces.h"
#include "platform/font_engine_qt.h"
#include "support/dejavu_font.h"
#include "support/pixel_count.h"

#include <QFontDatabase>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <gtest/gtest.h>

using namespace bv;
using namespace bv::platform;

namespace {

// A device that only counts the text items painted on it.
class TextItemCounter : public QPaintDevice
{
public:
    int TextItems() const { return FEngine.TextItems; }
    QPaintEngine *paintEngine() const override { return &FEngine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine() : QPaintEngine(AllFeatures) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawTextItem(const QPointF &, const QTextItem &) override { ++TextItems; }
        Type type() const override { return User; }
        int TextItems = 0;
    };
    mutable Engine FEngine;
};

bool HasDevanagari()
{
    return !QFontDatabase::families(QFontDatabase::Devanagari).isEmpty();
}

// The words of text with their leading spaces, each moved right by 9 pixels more than the one before, from
// where the canvas's own output puts them: a justified line.
std::vector<TTextPiece> SpreadWords(Canvas &canvas, const QString &text)
{
    std::vector<TTextPiece> pieces{{0, 0}};
    int extra = 0;
    for (qsizetype i = 1; i < text.size(); ++i)
        if (text[i] == u' ') {
            extra += 9;
            pieces.push_back({i, canvas.TextWidth(QStringView(text).first(i)) + extra});
        }
    return pieces;
}

QImage Drawn(const TFont &font, const QString &text, bool asPieces)
{
    QImage image(900, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas(&painter);
    canvas.Font() = font;
    canvas.Brush().Style = TBrushStyle::bsClear;
    const std::vector<TTextPiece> pieces = SpreadWords(canvas, text);
    if (asPieces) {
        TextOutPieces(canvas, 10, 10, text, pieces);
    } else {
        for (size_t p = 0; p < pieces.size(); ++p) {
            const qsizetype end = p + 1 < pieces.size() ? pieces[p + 1].Start : text.size();
            canvas.TextOut(10 + pieces[p].X, 10, QStringView(text).sliced(pieces[p].Start, end - pieces[p].Start));
        }
    }
    return image;
}

} // namespace

// The words of a justified line drawn as pieces of one text look exactly as each word drawn alone where the line
// places it, in plain and bold type: also where shaping joins characters into one glyph (a letter and its
// combining accent) or two spaces stand together. (A space after a word of another script is drawn in that word's
// font, as the line is measured and as a left-aligned line draws it; a word drawn alone would take its own font's.)
TEST(CanvasTextPieces, PiecesLookAsEachPieceDrawnAlone)
{
    for (const QString &text : {QStringLiteral("Justified lines spread their words \u2192 over the whole line"),
                                QStringLiteral("A cafe\u0301 serves  two spaced words and an accent"),
                                QStringLiteral("Accents e\u0301 in the first word, then  more words")}) {
        for (const TFont &font : {bvtest::DejaVuFont(-16), bvtest::DejaVuFont(-23, fsBold)}) {
            SCOPED_TRACE(text.toStdString() + " " + std::to_string(font.Height));
            const QImage pieces = Drawn(font, text, true);
            const QImage alone = Drawn(font, text, false);
            EXPECT_GT(bv::testing::CountInked(alone), 300);
            EXPECT_EQ(bv::testing::DifferingShare(pieces, alone, 0), 0.0);
        }
    }
}

// However many pieces, their glyphs reach the device as one text item per font: a line of 40 words of one font
// is one item; with a word of another font among them, two.
TEST(CanvasTextPieces, APieceOfEachWordStillMakesOneTextItemPerFont)
{
    QString words;
    for (int i = 0; i < 40; ++i)
        words += (i > 0 ? QStringLiteral(" word") : QStringLiteral("word")) + QString::number(i);
    std::vector<std::pair<QString, int>> cases = {{words, 1}};
    if (HasDevanagari())
        cases.emplace_back(words + QStringLiteral(" \u0915\u093F"), 2);
    for (const auto &[text, items] : cases) {
        TextItemCounter device;
        {
            QPainter painter(&device);
            Canvas canvas(&painter);
            canvas.Font() = bvtest::DejaVuFont(-16);
            canvas.Brush().Style = TBrushStyle::bsClear;
            const std::vector<TTextPiece> pieces = SpreadWords(canvas, text);
            ASSERT_GE(pieces.size(), 40u);
            TextOutPieces(canvas, 0, 0, text, pieces);
        }
        EXPECT_EQ(device.TextItems(), items);
    }
}
