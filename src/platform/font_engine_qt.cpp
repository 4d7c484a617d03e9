#include "platform/font_engine_qt.h"

#include "platform/face_kind.h"
#include "platform/font_characters.h"
#include "platform/shaped_extents.h"
#include "platform/symbol_font.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <array>

namespace bv::platform {

namespace {

constexpr int ReferencePixelSize = 100;

QFont::StyleHint StyleHintOf(TFontFamilyKind family)
{
    switch (family) {
    case TFontFamilyKind::ffRoman:
        return QFont::Serif;
    case TFontFamilyKind::ffSwiss:
        return QFont::SansSerif;
    case TFontFamilyKind::ffModern:
        return QFont::TypeWriter;
    case TFontFamilyKind::ffScript:
        return QFont::Cursive;
    case TFontFamilyKind::ffDecorative:
        return QFont::Decorative;
    default:
        return QFont::AnyStyle;
    }
}

// The kind of face to ask for: the font's own pitch, and for a face that is not installed the kind its
// document described, so that the substitute looks like the face the document wanted.
TFaceKind KindToAskFor(const TFont &font)
{
    TFaceKind kind;
    if (const std::optional<TFaceKind> remembered = RememberedFaceKind(font.Name);
        remembered && !QFontDatabase::hasFamily(font.Name))
        kind = *remembered;
    if (font.Pitch != TFontPitch::fpDefault)
        kind.Pitch = font.Pitch;
    return kind;
}

void AskForKind(QFont &f, const TFaceKind &kind)
{
    QFont::StyleHint hint = StyleHintOf(kind.Family);
    if (kind.Pitch == TFontPitch::fpFixed) {
        f.setFixedPitch(true);
        hint = QFont::TypeWriter;
    } else if (kind.Pitch == TFontPitch::fpVariable && hint == QFont::TypeWriter) {
        hint = QFont::AnyStyle;
    }
    if (hint != QFont::AnyStyle)
        f.setStyleHint(hint);
}

QFont BaseQFont(const TFont &font, int pixelSize)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    f.setKerning(false);
    AskForKind(f, KindToAskFor(font));
    return f;
}

// A positive height is the cell height: find the em size whose ascent + descent comes to it.
int EmPixels(const TFont &font)
{
    if (font.Height <= 0)
        return EmHeightOf(font);
    const QFontMetricsF reference(BaseQFont(font, ReferencePixelSize));
    const qreal cell = reference.ascent() + reference.descent();
    return cell > 0 ? std::max(1, qRound(font.Height * ReferencePixelSize / cell)) : font.Height;
}

} // namespace

QFont ToQFont(const TFont &font)
{
    QFont f = BaseQFont(font, EmPixels(font));
    if (font.Width > 0) {
        const qreal natural = QFontMetricsF(f).averageCharWidth();
        if (natural > 0)
            f.setStretch(std::clamp(qRound(100 * font.Width / natural), 1, 4000));
    }
    return f;
}

// One selected font: its QFont, metrics and the advances of the characters measured in it. Characters of
// the basic plane are kept in pages of 256 advances, the others in a hash; both are filled on first use.
// Text of the "Symbol", "Wingdings" and "Webdings" fonts is measured and drawn as the Unicode characters
// those fonts show, so that the font standing in for them (or Qt's fallback for characters that one lacks)
// draws the same signs; a look-alike font of symbols found for the name draws them at their codes.
class QtFontEngine::TFace
{
public:
    explicit TFace(const TFont &font)
        : Key(font), Font(ToQFont(font)), Metrics(Font), Symbols(SymbolFontOf(font.Name), Font), Shaped(Font)
    {
        const QFontMetrics fm(Font);
        TTextMetric m;
        m.tmAscent = fm.ascent();
        m.tmDescent = fm.descent();
        m.tmHeight = m.tmAscent + m.tmDescent;
        m.tmInternalLeading = std::max(0, m.tmHeight - Font.pixelSize());
        m.tmExternalLeading = std::max(0, fm.leading());
        m.tmAveCharWidth = qRound(Metrics.averageCharWidth());
        m.tmMaxCharWidth = qRound(Metrics.maxWidth());
        m.tmWeight = (font.Style & fsBold) ? 700 : 400;
        m.tmItalic = (font.Style & fsItalic) != 0;
        m.tmUnderlined = (font.Style & fsUnderline) != 0;
        m.tmStruckOut = (font.Style & fsStrikeOut) != 0;
        m.tmCharSet = font.Charset;
        TextMetric = m;
        const int line = std::max(1, qRound(Metrics.lineWidth()));
        // The underline lies at least one pixel below the baseline, however small the font.
        Outline = {line, -std::max(1, qRound(Metrics.underlinePos())), line, qRound(Metrics.strikeOutPos())};
    }

    // The advance of one character: a single code unit, or a surrogate pair.
    qreal Advance(QStringView character) const
    {
        if (character.size() == 1) {
            const char16_t unit = character[0].unicode();
            std::unique_ptr<TPage> &page = FPages[unit >> 8];
            if (!page) {
                page = std::make_unique<TPage>();
                page->fill(Unmeasured);
            }
            qreal &advance = (*page)[unit & 0xFF];
            if (advance == Unmeasured)
                advance = Metrics.horizontalAdvance(Shown(character));
            return advance;
        }
        const char32_t code = QChar::surrogateToUcs4(character[0], character[1]);
        auto it = FOtherPlanes.constFind(code);
        if (it == FOtherPlanes.constEnd())
            it = FOtherPlanes.insert(code, Metrics.horizontalAdvance(character.toString()));
        return *it;
    }

    // The characters the font shows for text.
    QString Shown(QStringView text) const { return Symbols.Text(text); }

    const TFont Key; // the selected font, its colour left out: the colour measures nothing
    const QFont Font;
    const QFontMetricsF Metrics;
    const SymbolFontDrawing Symbols;
    const ShapedWords Shaped;
    TTextMetric TextMetric;
    TOutlineTextMetric Outline;

private:
    static constexpr qreal Unmeasured = -1;
    using TPage = std::array<qreal, 256>;
    mutable std::array<std::unique_ptr<TPage>, 256> FPages;
    mutable QHash<char32_t, qreal> FOtherPlanes;
};

QtFontEngine::QtFontEngine() = default;

QtFontEngine::~QtFontEngine() = default;

void QtFontEngine::SelectFont(const TFont &font)
{
    // Documents use a handful of fonts; past this many the kept ones are dropped and measured anew.
    constexpr size_t MaxKeptFaces = 64;
    TFont key = font;
    key.Color = 0;
    const auto kept = std::find_if(FFaces.begin(), FFaces.end(),
                                   [&](const std::unique_ptr<TFace> &face) { return face->Key == key; });
    if (kept != FFaces.end()) {
        FFace = kept->get();
        return;
    }
    if (FFaces.size() >= MaxKeptFaces)
        FFaces.clear();
    FFace = FFaces.emplace_back(std::make_unique<TFace>(key)).get();
}

TTextMetric QtFontEngine::TextMetrics() const
{
    return FFace ? FFace->TextMetric : TTextMetric{};
}

TOutlineTextMetric QtFontEngine::OutlineTextMetrics() const
{
    return FFace ? FFace->Outline : TOutlineTextMetric{};
}

const QFont &QtFontEngine::CurrentQFont() const
{
    static const QFont none;
    return FFace ? FFace->Font : none;
}

void QtFontEngine::PenPositions(QStringView text, qreal *positions, const TShapingContext &context) const
{
    qreal x = 0;
    const auto addAdvances = [&](qsizetype from, qsizetype to) {
        ForEachCharacter(text.sliced(from, to - from), [&](qsizetype start, qsizetype length) {
            x += FFace->Advance(text.sliced(from + start, length));
            std::fill_n(positions + from + start, length, x);
        });
    };
    if (!MayNeedShapedExtents(text)) {
        addAdvances(0, text.size());
        return;
    }
    // Places text[start, end), which stands in word (shaped as one run) after beforeSize letters of context.
    const auto placeWord = [&](qsizetype start, qsizetype end, QStringView word, qsizetype beforeSize) {
        const QString shown = NeedsShapedExtents(word) ? FFace->Shown(word) : QString();
        if (shown.size() != word.size()) {
            addAdvances(start, end);
            return;
        }
        const std::vector<qreal> &shaped = FFace->Shaped.PenPositions(shown);
        const qreal base = beforeSize > 0 ? shaped[static_cast<size_t>(beforeSize - 1)] : 0;
        for (qsizetype i = start; i < end; ++i)
            positions[i] = x + shaped[static_cast<size_t>(beforeSize + i - start)] - base;
        x = positions[end - 1];
    };
    for (qsizetype start = 0, end = 0; start < text.size(); start = end) {
        end = MeasuredWordEnd(text, start);
        const QStringView own = text.sliced(start, end - start);
        // The context joins the text's first word unless the text begins with spaces, and its last word unless
        // it ends with them.
        const bool joinsBefore = start == 0 && !context.Before.isEmpty() && text[0] != u' ';
        const bool joinsAfter = end == text.size() && !context.After.isEmpty() && text.back() != u' ';
        if (!joinsBefore && !joinsAfter) {
            placeWord(start, end, own, 0);
            continue;
        }
        const QStringView before = joinsBefore ? context.Before : QStringView();
        const QStringView after = joinsAfter ? context.After : QStringView();
        placeWord(start, end, before.toString().append(own).append(after), before.size());
    }
}

void QtFontEngine::DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                            const QColor &color, const TShapingContext &context) const
{
    painter.setFont(FFace->Font);
    painter.setPen(color);
    const int baseline = top + FFace->TextMetric.tmAscent;
    if (!positions) {
        const QString shown = FFace->Shown(text);
        if (!context.IsEmpty() && MayNeedShapedExtents(shown) &&
            DrawShapedInContext(painter, QPointF(x, baseline), FFace->Font, painter.layoutDirection(),
                                FFace->Shown(context.Before), shown, FFace->Shown(context.After)))
            return;
        painter.drawText(QPointF(x, baseline), shown);
        return;
    }
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        painter.drawText(QPointF(x + positions[start], baseline), FFace->Shown(text.mid(start, length)));
    });
}

} // namespace bv::platform
