#include "platform/font_engine_qt.h"

#include "platform/font_characters.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace bv::platform {

namespace {

constexpr int ReferencePixelSize = 100;

QFont BaseQFont(const TFont &font, int pixelSize)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold((font.Style & fsBold) != 0);
    f.setItalic((font.Style & fsItalic) != 0);
    f.setUnderline((font.Style & fsUnderline) != 0);
    f.setStrikeOut((font.Style & fsStrikeOut) != 0);
    f.setKerning(false);
    if (font.Pitch == TFontPitch::fpFixed) {
        f.setFixedPitch(true);
        f.setStyleHint(QFont::TypeWriter);
    }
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

void QtFontEngine::SelectFont(const TFont &font)
{
    FQFont = ToQFont(font);
    FAdvances.clear();
    const QFontMetrics fm(FQFont);
    const QFontMetricsF fmf(FQFont);
    TTextMetric m;
    m.tmAscent = fm.ascent();
    m.tmDescent = fm.descent();
    m.tmHeight = m.tmAscent + m.tmDescent;
    m.tmInternalLeading = std::max(0, m.tmHeight - FQFont.pixelSize());
    m.tmExternalLeading = std::max(0, fm.leading());
    m.tmAveCharWidth = qRound(fmf.averageCharWidth());
    m.tmMaxCharWidth = qRound(fmf.maxWidth());
    m.tmWeight = (font.Style & fsBold) ? 700 : 400;
    m.tmItalic = (font.Style & fsItalic) != 0;
    m.tmUnderlined = (font.Style & fsUnderline) != 0;
    m.tmStruckOut = (font.Style & fsStrikeOut) != 0;
    m.tmCharSet = font.Charset;
    FMetrics = m;
    const int line = std::max(1, qRound(fmf.lineWidth()));
    // The underline lies at least one pixel below the baseline, however small the font.
    FOutline = {line, -std::max(1, qRound(fmf.underlinePos())), line, qRound(fmf.strikeOutPos())};
}

qreal QtFontEngine::Advance(QStringView cluster) const
{
    const QString key = cluster.toString();
    auto it = FAdvances.constFind(key);
    if (it == FAdvances.constEnd())
        it = FAdvances.insert(key, QFontMetricsF(FQFont).horizontalAdvance(key));
    return *it;
}

void QtFontEngine::CumulativeExtents(QStringView text, int *extents) const
{
    qreal sum = 0;
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        sum += Advance(text.mid(start, length));
        for (qsizetype i = start; i < start + length; ++i)
            extents[i] = qRound(sum);
    });
}

void QtFontEngine::DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                            const QColor &color) const
{
    painter.setFont(FQFont);
    painter.setPen(color);
    const int baseline = top + FMetrics.tmAscent;
    if (!positions) {
        painter.drawText(QPointF(x, baseline), text.toString());
        return;
    }
    ForEachCharacter(text, [&](qsizetype start, qsizetype length) {
        painter.drawText(QPointF(x + positions[start], baseline), text.mid(start, length).toString());
    });
}

} // namespace bv::platform
