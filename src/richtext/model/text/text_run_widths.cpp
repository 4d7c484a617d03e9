#include "richtext/model/text/text_run_widths.h"

#include "platform/font_characters.h"
#include "platform/shaped_extents.h"
#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <QtMath>
#include <algorithm>

namespace dv {

namespace {

// Most text is measured without a context: two empty ones are told equal without comparing them.
bool SameContextLetters(const QString &kept, QStringView asked)
{
    return asked.isEmpty() ? kept.isEmpty() : kept == asked;
}

} // namespace

int TTextRunWidths::Width(const bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int first,
                          int count, const bv::platform::TShapingContext &context)
{
    if (FText.constData() != text.constData() || FText.size() != text.size() || FItemOptions != itemOptions ||
        FFont != static_cast<const bv::platform::TFont &>(canvas.Font()) || FExtra != canvas.GetTextCharacterExtra() ||
        !SameContextLetters(FBefore, context.Before) || !SameContextLetters(FAfter, context.After))
        Measure(canvas, text, itemOptions, context);
    const bool unicode = IsUnicodeItem(itemOptions);
    const int length = static_cast<int>(unicode ? FPositions.size() : FUnitEnd.size());
    const int start = std::clamp(first - 1, 0, length);
    const int end = std::clamp(start + std::max(count, 0), start, length);
    if (end == start)
        return 0;
    if (FByPiece)
        return GetItemTextWidth(CopyItemText(text, start + 1, end - start, itemOptions), canvas, itemOptions);
    const auto unitEnd = [this, unicode](int c) -> qsizetype {
        return unicode || c <= 0 ? c : FUnitEnd[static_cast<size_t>(c - 1)];
    };
    const auto at = [](const auto &values, qsizetype i) { return i > 0 ? values[static_cast<size_t>(i - 1)] : 0; };
    const qsizetype from = unitEnd(start);
    const qsizetype to = unitEnd(end);
    return qRound(at(FPositions, to) - at(FPositions, from)) + at(FAdjustments, to) - at(FAdjustments, from);
}

void TTextRunWidths::Measure(const bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions,
                             const bv::platform::TShapingContext &context)
{
    FText = text;
    FItemOptions = itemOptions;
    FFont = canvas.Font();
    FExtra = canvas.GetTextCharacterExtra();
    FBefore = context.Before.isEmpty() ? QString() : context.Before.toString();
    FAfter = context.After.isEmpty() ? QString() : context.After.toString();
    const bool unicode = IsUnicodeItem(itemOptions);
    TCanvasItemText decoded = CanvasItemText(canvas, text, itemOptions);
    const QString &units = decoded.Text;
    // Raw Unicode is one code unit a character: its unit ends are not kept, so that a long paragraph's
    // measurement holds no more memory than its positions.
    FUnitEnd = unicode ? std::vector<qsizetype>() : std::move(decoded.UnitEnd);
    if (unicode)
        std::vector<qsizetype>().swap(decoded.UnitEnd);
    // 8-bit text is measured alone without the neighbouring runs' letters; a piece of it measures as the
    // difference of pen positions only where each byte is a character of one code unit (a piece of a multi-byte
    // character decodes as something else) and each character keeps its own width.
    // Unicode text, the most measured, skips both passes.
    const auto unitPerByte = [this] {
        for (size_t c = 0; c < FUnitEnd.size(); ++c)
            if (FUnitEnd[c] != static_cast<qsizetype>(c + 1))
                return false;
        return true;
    };
    FByPiece = !unicode && (!unitPerByte() || bv::platform::MayNeedShapedExtents(units));
    if (FByPiece)
        return;
    const auto n = static_cast<size_t>(units.size());
    FPositions.assign(n, 0);
    canvas.GetTextPenPositions(units, FPositions.data(), unicode ? context : bv::platform::TShapingContext{});

    int zeroWidths[std::size(ZeroWidthCharacters)];
    if (unicode)
        for (size_t z = 0; z < std::size(ZeroWidthCharacters); ++z)
            zeroWidths[z] = ZeroWidthCharacterExtent(canvas, ZeroWidthCharacters[z]);
    FAdjustments.assign(n, 0);
    int adjustment = 0;
    bv::platform::ForEachCharacter(units, [&](qsizetype start, qsizetype length) {
        adjustment += FExtra;
        const auto zero =
            std::find(std::begin(ZeroWidthCharacters), std::end(ZeroWidthCharacters), units[start].unicode());
        if (unicode && zero != std::end(ZeroWidthCharacters))
            adjustment -= zeroWidths[zero - std::begin(ZeroWidthCharacters)];
        std::fill_n(FAdjustments.begin() + start, length, adjustment);
    });
}

} // namespace dv
