#include "platform/canvas.h"
#include "platform/symbol_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <functional>

using namespace bv;
using namespace bv::platform;

namespace {

// What the "Symbol" font shows for its codes, given as Latin characters or as the font's private codes.
TEST(SymbolFont, CodesBecomeTheCharactersTheFontShows)
{
    struct Case
    {
        char16_t code;
        char16_t shown;
    };
    const Case cases[] = {
        {0xB7, 0x2022},   // bullet
        {u'a', 0x03B1},   // alpha
        {u'W', 0x03A9},   // capital omega
        {u'p', 0x03C0},   // pi
        {0xA5, 0x221E},   // infinity
        {0xD6, 0x221A},   // square root
        {0xE5, 0x2211},   // n-ary sum
        {0xB3, 0x2265},   // greater-than or equal to
        {0xAE, 0x2192},   // rightwards arrow
        {u'"', 0x2200},   // for all
        {u'1', u'1'},     // digits and most punctuation are themselves
        {0xE6, 0x239B},   // top piece of a large parenthesis
        {0xF0B7, 0x2022}, // the private code of the bullet
        {0xF061, 0x03B1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SymbolFontCharacter(SymbolFontKind::Symbol, c.code), c.shown) << std::hex << int(c.code);
    // Codes where the font shows nothing, and characters that are no codes of it, stay as they are.
    for (const char16_t unit : {char16_t(0x0080), char16_t(0x7F), char16_t(0x0A), char16_t(0x21B5), char16_t(0x03B1),
                                char16_t(0xF000), char16_t(0xF100)})
        EXPECT_EQ(SymbolFontCharacter(SymbolFontKind::Symbol, unit), unit) << std::hex << int(unit);
    EXPECT_EQ(SymbolFontText(SymbolFontKind::Symbol, u"a\u00B7b"), QStringLiteral("\u03B1\u2022\u03B2"));
    EXPECT_EQ(SymbolFontOf(QStringLiteral("SYMBOL")), SymbolFontKind::Symbol);
    EXPECT_EQ(SymbolFontOf(QStringLiteral("Arial")), SymbolFontKind::None);
    EXPECT_EQ(SymbolFontText(SymbolFontKind::None, u"a\u00B7b"), QStringLiteral("a\u00B7b"));
}

// The picture fonts: a check-mark bullet, a smiley, a square bullet and an arrow bullet of Wingdings, and
// the check mark of Webdings. Signs of the later planes take two units.
TEST(SymbolFont, PictureFontsShowTheirSigns)
{
    EXPECT_EQ(SymbolFontOf(QStringLiteral("wingdings")), SymbolFontKind::Wingdings);
    EXPECT_EQ(SymbolFontOf(QStringLiteral("Webdings")), SymbolFontKind::Webdings);
    EXPECT_EQ(SymbolFontText(SymbolFontKind::Wingdings, u"\u00FCJ\u00A7\uF0D8"),
              QStringLiteral("\u2713\u263A\u25AA\u27A2"));
    EXPECT_EQ(SymbolFontText(SymbolFontKind::Webdings, u"a"), QStringLiteral("\u2713"));
    EXPECT_EQ(SymbolFontCharacter(SymbolFontKind::Wingdings, 0x24), char32_t(0x1F453)); // eyeglasses
    EXPECT_EQ(SymbolFontText(SymbolFontKind::Wingdings, u"$").size(), 2);
    EXPECT_EQ(SymbolFontCharacter(SymbolFontKind::Wingdings, u'a'), char32_t(0x264B));
}

// Every font of pictures a document or picture names shows its signs, never the letters that share their
// codes; a code without a sign of its own shows the substitute.
TEST(SymbolFont, EveryPictureFontShowsSignsForItsCodes)
{
    struct Case
    {
        const char *Font;
        SymbolFontKind Kind;
        char16_t Code;
        char32_t Shown;
    };
    const Case cases[] = {
        {"Wingdings 2", SymbolFontKind::Wingdings2, u'R', 0x2611},           // ballot box with check
        {"wingdings 2", SymbolFontKind::Wingdings2, u'T', 0x2612},           // ballot box with X
        {"Wingdings 2", SymbolFontKind::Wingdings2, 0xF050, 0x1F5F8},        // light check mark, private code
        {"Wingdings 3", SymbolFontKind::Wingdings3, u'p', 0x25B2},           // black up-pointing triangle
        {"Wingdings 3", SymbolFontKind::Wingdings3, u'!', 0x2B60},           // leftwards triangle-headed arrow
        {"Webdings", SymbolFontKind::Webdings, u'<', 0x23F9},                // black square for stop
        {"Zapf Dingbats", SymbolFontKind::Dingbats, u'4', 0x2714},           // heavy check mark
        {"Monotype Sorts", SymbolFontKind::Dingbats, u'H', 0x2605},          // black star
        {"Wingdings", SymbolFontKind::Wingdings, 0xFF, SymbolSubstitute},    // a maker's logo: no character
        {"Wingdings 2", SymbolFontKind::Wingdings2, 0xFF, SymbolSubstitute}, // no sign at all
        {"Symbol", SymbolFontKind::Symbol, 0xF0, SymbolSubstitute},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Font << " " << std::hex << int(c.Code));
        EXPECT_EQ(SymbolFontOf(QString::fromLatin1(c.Font)), c.Kind);
        EXPECT_EQ(SymbolFontCharacter(c.Kind, c.Code), c.Shown);
    }
    // No code of the picture fonts from the space up shows a Latin letter or digit.
    for (const SymbolFontKind kind :
         {SymbolFontKind::Wingdings, SymbolFontKind::Wingdings2, SymbolFontKind::Wingdings3, SymbolFontKind::Webdings})
        for (char16_t code = 0x21; code <= 0xFF; ++code) {
            const char32_t shown = SymbolFontCharacter(kind, code);
            EXPECT_FALSE(QChar::isLetterOrNumber(shown) && shown < 0x250) << int(kind) << " " << std::hex << int(code);
        }
}

// A sign that neither the font nor the fonts standing in for it have is drawn as a very like sign that
// common fonts have: an arrow of Wingdings 3 as the plain arrow, a shape of Wingdings 2 as the plain shape.
TEST(SymbolFont, SignsNoFontHasBecomeTheirLookalikes)
{
    EXPECT_EQ(SymbolLookalike(0x2B60), char32_t(0x2190));  // leftwards triangle-headed arrow
    EXPECT_EQ(SymbolLookalike(0x1F852), char32_t(0x2192)); // rightwards sans-serif arrow
    EXPECT_EQ(SymbolLookalike(0x1F7AA), char32_t(0x2715)); // medium saltire
    EXPECT_EQ(SymbolLookalike(0x2713), char32_t(0x2713));  // a sign common fonts have stays
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    const SymbolFontDrawing arrows(SymbolFontKind::Wingdings3, font);
    for (const char32_t sign : {char32_t(0x2B60), char32_t(0x2B62)}) {
        const QString shown = arrows.Text(sign == 0x2B60 ? u"!" : u"\"");
        if (metrics.inFontUcs4(sign))
            EXPECT_EQ(shown, QStringView(QChar::fromUcs4(sign)).toString()) << std::hex << int(sign);
        else
            EXPECT_EQ(shown, QStringView(QChar::fromUcs4(SymbolLookalike(sign))).toString()) << std::hex << int(sign);
    }
    // Signs the font has stay themselves.
    EXPECT_EQ(SymbolFontDrawing(SymbolFontKind::Wingdings2, font).Text(u"R"), QStringLiteral("\u2611"));
}

// Text of an ordinary font that holds the private codes of "Symbol" (as word processors write a list's bullet,
// U+F0B7, in the text's own font) draws what "Symbol" shows there when the font has no sign at the code; the
// rest of the text, and codes outside that range, stay as they are.
TEST(SymbolFont, PrivateSymbolCodesInAnotherFontDrawAsSymbolShowsThem)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    const QFontMetricsF metrics(font);
    for (const char16_t unit : {char16_t(0xF0B7), char16_t(0xF061), char16_t(0xF0AE)})
        ASSERT_FALSE(metrics.inFontUcs4(unit)) << std::hex << int(unit);
    const SymbolFontDrawing drawing(SymbolFontKind::None, font);
    EXPECT_EQ(drawing.Text(u"\uF0B7 item"), QStringLiteral("\u2022 item"));
    EXPECT_EQ(drawing.Text(u"\uF061\uF062 \uF0AE x"), QStringLiteral("\u03B1\u03B2 \u2192 x"));
    EXPECT_EQ(drawing.Text(u"\uF01F\uF100 plain \u00B7"), QStringLiteral("\uF01F\uF100 plain \u00B7"));
    // A font that has a sign at the code keeps it.
    for (const QString &family : QFontDatabase::families()) {
        QFont other(family);
        other.setPixelSize(20);
        if (!QFontMetricsF(other).inFontUcs4(0xF0B7) || QFontInfo(other).family() != family)
            continue;
        EXPECT_EQ(SymbolFontDrawing(SymbolFontKind::None, other).Text(u"\uF0B7"), QStringLiteral("\uF0B7"))
            << family.toStdString();
        break;
    }
}

TFont SymbolTestFont()
{
    TFont font;
    font.Name = QStringLiteral("Symbol");
    font.Charset = 2;
    font.Height = -24;
    font.Color = clBlack;
    return font;
}

// An image of what draw paints through a canvas with font selected.
QImage PaintedWithFont(const TFont &font, const std::function<void(Canvas &)> &draw)
{
    QImage image(80, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    Canvas canvas(&painter);
    canvas.Font() = font;
    canvas.Brush().Style = TBrushStyle::bsClear;
    draw(canvas);
    return image;
}

int SymbolInkPixels(const QImage &image)
{
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            inked += qGray(image.pixel(x, y)) < 128;
    return inked;
}

// Text of the "Symbol" font is measured and drawn as the characters that font shows, whichever font stands
// in for it: code 0xB7 as the bullet, not as the middle dot of a Latin font.
TEST(SymbolFont, CanvasMeasuresAndDrawsTheShownCharacters)
{
    const TFont symbol = SymbolTestFont();
    {
        Canvas canvas;
        canvas.Font() = symbol;
        EXPECT_GT(canvas.TextWidth(u"\u00B7"), 0);
        EXPECT_EQ(canvas.TextWidth(u"\u00B7"), canvas.TextWidth(u"\u2022"));
        EXPECT_EQ(canvas.TextWidth(u"abg"), canvas.TextWidth(u"\u03B1\u03B2\u03B3"));
    }
    const QImage bullet = PaintedWithFont(symbol, [](Canvas &canvas) { canvas.TextOut(10, 5, u"\u2022"); });
    const QImage code = PaintedWithFont(symbol, [](Canvas &canvas) { canvas.TextOut(10, 5, u"\u00B7"); });
    EXPECT_GT(SymbolInkPixels(bullet), 20);
    EXPECT_EQ(code, bullet);
    // Placed character by character, as a line of a document is drawn.
    const int advances[] = {20, 20};
    const QImage placed =
        PaintedWithFont(symbol, [&](Canvas &canvas) { canvas.ExtTextOut(10, 5, 0, nullptr, u"\u00B7a", advances); });
    const QImage placedShown = PaintedWithFont(
        symbol, [&](Canvas &canvas) { canvas.ExtTextOut(10, 5, 0, nullptr, u"\u2022\u03B1", advances); });
    EXPECT_EQ(placed, placedShown);
    // Another font keeps the middle dot, a much smaller sign.
    TFont latin = symbol;
    latin.Name = QStringLiteral("DejaVu Sans");
    latin.Charset = 1;
    EXPECT_LT(SymbolInkPixels(PaintedWithFont(latin, [](Canvas &canvas) { canvas.TextOut(10, 5, u"\u00B7"); })),
              SymbolInkPixels(bullet) / 2);
}

// Where the font found for "Symbol" is itself a font of symbols, as "Standard Symbols PS" is (it shows the
// signs at the codes 0x20..0xFF, has none of them as Unicode characters and is completed by no other font),
// every sign is drawn at its code: the code, its private code and the sign's character alike draw the
// sign, never nothing.
TEST(SymbolFont, FontOfSymbolsFoundForTheNameDrawsTheSignsAtTheirCodes)
{
    const TFont symbol = SymbolTestFont();
    QFont found(symbol.Name);
    found.setPixelSize(24);
    const QString family = QFontInfo(found).family();
    if (!QFontDatabase::writingSystems(family).contains(QFontDatabase::Symbol))
        GTEST_SKIP() << "\"Symbol\" is drawn in " << family.toStdString()
                     << ", no font of symbols; install one, such as \"Standard Symbols PS\" (fonts-urw-base35)";
    const auto painted = [&](QStringView text) {
        return PaintedWithFont(symbol, [&](Canvas &canvas) { canvas.TextOut(10, 5, text); });
    };
    constexpr char16_t FirstSymbolCode = 0x21;
    for (char16_t code = FirstSymbolCode; code <= 0xFE; ++code) {
        const char32_t sign = SymbolFontCharacter(SymbolFontKind::Symbol, code);
        if (sign == SymbolSubstitute || (code >= 0x7F && code <= 0x9F))
            continue;
        const char16_t character[] = {code, 0};
        const QImage shown = painted(character);
        EXPECT_GT(SymbolInkPixels(shown), 0) << std::hex << int(code);
        const char16_t privateCode[] = {char16_t(0xF000 + code), 0};
        EXPECT_EQ(painted(privateCode), shown) << std::hex << int(code);
        if (sign > 0xFF) {
            // A sign the font shows at two codes is drawn at the first.
            char16_t first = FirstSymbolCode;
            while (SymbolFontCharacter(SymbolFontKind::Symbol, first) != sign)
                ++first;
            const char16_t asCharacter[] = {char16_t(sign), 0};
            const char16_t firstCode[] = {first, 0};
            EXPECT_EQ(painted(asCharacter), first == code ? shown : painted(firstCode)) << std::hex << int(code);
        }
    }
    // The bullet is the font's bullet, much bigger than a middle dot.
    TFont latin = symbol;
    latin.Name = QStringLiteral("DejaVu Sans");
    latin.Charset = 1;
    EXPECT_GT(SymbolInkPixels(painted(u"\u2022")),
              2 * SymbolInkPixels(PaintedWithFont(latin, [](Canvas &canvas) { canvas.TextOut(10, 5, u"\u00B7"); })));
}

} // namespace
