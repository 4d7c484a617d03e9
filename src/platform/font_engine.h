#pragma once

#include "platform/font.h"

#include <QColor>
#include <QStringView>

class QPainter;

namespace bv::platform {

// The letters that stand beside a text within its word but are measured or drawn apart from it (the
// neighbouring runs of a word whose letters carry different formatting). Shaping takes them as context:
// letters that join (Arabic) take the forms they have in the whole word, so the word measures and draws as
// it would in one run. Empty views: no context.
struct TShapingContext
{
    QStringView Before;
    QStringView After;

    bool IsEmpty() const { return Before.isEmpty() && After.isEmpty(); }
};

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
    // does measures alone positions[s + n - 1] - positions[s - 1]. The context's letters shape the first word
    // (Before) and the last word (After) of text when text does not begin or end with a space there.
    virtual void PenPositions(QStringView text, qreal *positions, const TShapingContext &context) const = 0;

    // extents[i] = the width of text[0..i]: positions[i] rounded to whole pixels.
    void CumulativeExtents(QStringView text, int *extents) const;

    // Draws text in the selected font with its baseline at top + tmAscent. With positions, character i
    // starts at x + positions[i]; without, the engine places the characters itself from x, shaped with the
    // context as PenPositions measures them.
    virtual void DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions,
                          const QColor &color, const TShapingContext &context) const = 0;
};

} // namespace bv::platform
