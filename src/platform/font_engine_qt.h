#pragma once

#include "platform/font_engine.h"

#include <QFont>
#include <QHash>

namespace bv::platform {

// Text through Qt's fonts, sized in pixels. Kerning is off, as in the device context's plain text
// output, so that the width of a text is the sum of its characters' advances; each extent is that sum
// rounded to whole pixels.
class QtFontEngine : public FontEngine
{
public:
    void SelectFont(const TFont &font) override;
    TTextMetric TextMetrics() const override { return FMetrics; }
    TOutlineTextMetric OutlineTextMetrics() const override { return FOutline; }
    void CumulativeExtents(QStringView text, int *extents) const override;
    void DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                  const QColor &color) const override;

    const QFont &CurrentQFont() const { return FQFont; }

private:
    qreal Advance(QStringView cluster) const;

    QFont FQFont;
    TTextMetric FMetrics;
    TOutlineTextMetric FOutline;
    mutable QHash<QString, qreal> FAdvances;
};

// The QFont a canvas font stands for.
QFont ToQFont(const TFont &font);

} // namespace bv::platform
