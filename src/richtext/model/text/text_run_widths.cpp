#include "richtext/model/text/text_run_widths.h"

#include "platform/font_characters.h"
#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <QtMath>
#include <algorithm>

namespace dv {

int TTextRunWidths::Width(const bv::platform::Canvas &canvas, const QByteArray &text, int first, int count,
                          const bv::platform::TShapingContext &context)
{
    if (FText.constData() != text.constData() || FText.size() != text.size() ||
        FFont != static_cast<const bv::platform::TFont &>(canvas.Font()) || FExtra != canvas.GetTextCharacterExtra() ||
        FBefore != context.Before || FAfter != context.After)
        Measure(canvas, text, context);
    const int length = static_cast<int>(FPositions.size());
    const int start = std::clamp(first - 1, 0, length);
    const int end = std::clamp(start + std::max(count, 0), start, length);
    if (end == start)
        return 0;
    const auto at = [](const auto &values, int i) { return i > 0 ? values[static_cast<size_t>(i - 1)] : 0; };
    return qRound(at(FPositions, end) - at(FPositions, start)) + at(FAdjustments, end) - at(FAdjustments, start);
}

void TTextRunWidths::Measure(const bv::platform::Canvas &canvas, const QByteArray &text,
                             const bv::platform::TShapingContext &context)
{
    FText = text;
    FFont = canvas.Font();
    FExtra = canvas.GetTextCharacterExtra();
    FBefore = context.Before.toString();
    FAfter = context.After.toString();
    const QString units = CanvasItemText(canvas, text, dvioUnicode).Text;
    const auto n = static_cast<size_t>(units.size());
    FPositions.assign(n, 0);
    canvas.GetTextPenPositions(units, FPositions.data(), context);

    int zeroWidths[std::size(ZeroWidthCharacters)];
    for (size_t z = 0; z < std::size(ZeroWidthCharacters); ++z)
        zeroWidths[z] = ZeroWidthCharacterExtent(canvas, ZeroWidthCharacters[z]);
    FAdjustments.assign(n, 0);
    int adjustment = 0;
    bv::platform::ForEachCharacter(units, [&](qsizetype start, qsizetype length) {
        adjustment += FExtra;
        const auto zero =
            std::find(std::begin(ZeroWidthCharacters), std::end(ZeroWidthCharacters), units[start].unicode());
        if (zero != std::end(ZeroWidthCharacters))
            adjustment -= zeroWidths[zero - std::begin(ZeroWidthCharacters)];
        std::fill_n(FAdjustments.begin() + start, length, adjustment);
    });
}

} // namespace dv
