#pragma once

#include "platform/font.h"

#include <QColor>
#include <QStringView>

class QPainter;

namespace bv::platform {

// What a canvas measures and draws text through: one selected font at a time, whole-pixel results.
// QtFontEngine measures real glyphs; FixedFontEngine gives made-up, deterministic metrics for layout tests.
class FontEngine
{
public:
    virtual ~FontEngine() = default;

    virtual void SelectFont(const TFont &font) = 0;
    virtual TTextMetric TextMetrics() const = 0;
    virtual TOutlineTextMetric OutlineTextMetrics() const = 0;

    // positions[i] = the pen position after text[0..i] (UTF-16 code units) in pixels, unrounded and without
    // character extra. The low half of a surrogate pair adds nothing: the pair's width is counted on its high
    // half. Text is measured word by word (MeasuredWordEnd), so a piece text.mid(s, n) that starts where a word
    // does measures alone positions[s + n - 1] - positions[s - 1].
    virtual void PenPositions(QStringView text, qreal *positions) const = 0;

    // extents[i] = the width of text[0..i]: positions[i] rounded to whole pixels.
    void CumulativeExtents(QStringView text, int *extents) const;

    // Draws text in the selected font with its baseline at top + tmAscent. With positions, character i
    // starts at x + positions[i]; without, the engine places the characters itself from x.
    virtual void DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                          const QColor &color) const = 0;
};

} // namespace bv::platform
