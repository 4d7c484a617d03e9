#include "platform/font_engine_fixed.h"

#include "platform/font_characters.h"

#include <QPainter>
#include <algorithm>
#include <vector>

namespace bv::platform {

namespace {

bool IsWide(char32_t c)
{
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFF60);
}

char32_t CodePointAt(QStringView text, qsizetype start, qsizetype length)
{
    return length == 2 ? QChar::surrogateToUcs4(text[start], text[start + 1]) : text[start].unicode();
}

} // namespace

void FixedFontEngine::SelectFont(const TFont &font)
{
    FFont = font;
    TTextMetric m;
    int em;
    if (font.Height > 0) {
        m.tmDescent = font.Height / 5;
        m.tmAscent = font.Height - m.tmDescent;
        em = m.tmAscent;
    } else {
        em = EmHeightOf(font);
        m.tmAscent = em;
        m.tmDescent = em / 4;
    }
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = m.tmHeight - em;
    m.tmExternalLeading = em / 8;
    const bool bold = (font.Style & fsBold) != 0;
    FAdvance = (font.Width > 0 ? font.Width : std::max(1, em / 2)) + (bold ? 1 : 0);
    m.tmAveCharWidth = FAdvance;
    m.tmMaxCharWidth = 2 * FAdvance;
    m.tmWeight = bold ? 700 : 400;
    m.tmItalic = (font.Style & fsItalic) != 0;
    m.tmUnderlined = (font.Style & fsUnderline) != 0;
    m.tmStruckOut = (font.Style & fsStrikeOut) != 0;
    m.tmCharSet = font.Charset;
    FMetrics = m;
    const int line = std::max(1, em / 12);
    FOutline = {line, -(m.tmDescent / 2), line, em / 3};
}

int FixedFontEngine::CharacterAdvance(char32_t code) const
{
    return IsWide(code) ? 2 * FAdvance : FAdvance;
}

void FixedFontEngine::PenPositions(QStringView text, qreal *positions, const TShapingContext &) const
{
    int sum = 0;
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        sum += CharacterAdvance(CodePointAt(text, start, length));
        for (qsizetype i = start; i < start + length; ++i)
            positions[i] = sum;
    });
}

void FixedFontEngine::DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                               const QColor &color, const TShapingContext &) const
{
    if (text.isEmpty())
        return;
    std::vector<int> extents(text.size());
    CumulativeExtents(text, extents.data());
    const int baseline = top + FMetrics.tmAscent;
    int right = x;
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        const char32_t code = CodePointAt(text, start, length);
        const int advance = CharacterAdvance(code);
        const int left = x + (positions ? positions[start] : (start > 0 ? extents[start - 1] : 0));
        right = std::max(right, left + advance);
        if (!QChar::isSpace(code))
            painter.fillRect(
                QRect(left, top + FMetrics.tmDescent, std::max(1, advance - 1), FMetrics.tmAscent - FMetrics.tmDescent),
                color);
    });
    const auto band = [&](int position, int size) {
        painter.fillRect(QRect(x, baseline - position, right - x, size), color);
    };
    if (FFont.Style & fsUnderline)
        band(FOutline.otmsUnderscorePosition, FOutline.otmsUnderscoreSize);
    if (FFont.Style & fsStrikeOut)
        band(FOutline.otmsStrikeoutPosition, FOutline.otmsStrikeoutSize);
}

} // namespace bv::platform
