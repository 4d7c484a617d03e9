#pragma once

#include "platform/font_engine.h"

namespace bv::platform {

// Made-up metrics for layout tests: every number follows from the font's pixel height, width and bold
// style alone, whatever fonts the machine has.
//
//   em E        -Height when Height < 0; 12 when Height is 0.
//   ascent      E; descent E / 4 (so internal leading E / 4).
//               When Height > 0 (a cell height): descent Height / 5, ascent Height - descent, E = ascent.
//   external leading  E / 8.
//   advance a   Width when Width > 0, else max(1, E / 2); one more when bold. Every code unit is a wide,
//               including spaces, zero-width and combining characters (so code that must discount them
//               sees them), except: a character from U+2E80 to U+A4CF, U+AC00 to U+D7A3, U+F900 to U+FAFF or
//               U+FF00 to U+FF60 is 2a wide, and a surrogate pair is a wide as a whole.
//   average character width a; maximum 2a; overhang 0.
//   underline   size max(1, E / 12) at -(descent / 2); strike-out the same size at E / 3.
//
// Characters keep their advances whatever stands beside them, so a shaping context changes nothing.
//
// Drawing paints each character that is not white space as a solid box in the text colour: from its
// left edge, a - 1 pixels wide (at least 1), from top + descent down to the baseline (top + ascent,
// exclusive). Underline and strike-out are solid bands across the whole text.
class FixedFontEngine : public FontEngine
{
public:
    void SelectFont(const TFont &font) override;
    TTextMetric TextMetrics() const override { return FMetrics; }
    TOutlineTextMetric OutlineTextMetrics() const override { return FOutline; }
    void PenPositions(QStringView text, qreal *positions, const TShapingContext &context) const override;
    void DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions, const QColor &color,
                  const TShapingContext &context) const override;

private:
    int CharacterAdvance(char32_t code) const;

    TFont FFont;
    int FAdvance = 1;
    TTextMetric FMetrics;
    TOutlineTextMetric FOutline;
};

} // namespace bv::platform
