#pragma once

#include "platform/font_engine.h"

#include <QFont>

#include <memory>
#include <vector>

namespace bv::platform {

// Text through Qt's fonts, sized in pixels. Kerning is off, as in the device context's plain text
// output, so that the width of a text is the sum of its characters' advances; each extent is that sum
// rounded to whole pixels. A word that needs shaping (NeedsShapedExtents) is measured shaped as it is drawn.
//
// Every font the engine has selected keeps its metrics, the advances and the shaped words measured so far, so
// that going back to a font costs a look-up and measuring a character or word already seen costs no
// allocation.
class QtFontEngine : public FontEngine
{
public:
    QtFontEngine();
    ~QtFontEngine() override;

    void SelectFont(const TFont &font) override;
    TTextMetric TextMetrics() const override;
    TOutlineTextMetric OutlineTextMetrics() const override;
    void PenPositions(QStringView text, qreal *positions, const TShapingContext &context) const override;
    void DrawText(QPainter &painter, int x, int top, QStringView text, const int *positions, const QColor &color,
                  const TShapingContext &context) const override;

    const QFont &CurrentQFont() const;

private:
    class TFace;

    std::vector<std::unique_ptr<TFace>> FFaces;
    TFace *FFace = nullptr;
};

// The QFont a canvas font stands for.
QFont ToQFont(const TFont &font);

} // namespace bv::platform
