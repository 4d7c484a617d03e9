#pragma once

#include "platform/canvas.h"

#include <QByteArray>
#include <cstdint>
#include <vector>

namespace dv {

// The widths of pieces of one item text on a canvas's current font, from one measurement of the whole text: a
// piece is as wide as the difference of the pen positions at its ends, so fitting a line by its prefixes and
// taking the line's width measure nothing again. In raw Unicode text a piece that starts where a measured word
// does (at the start of the text or after its spaces, bv::platform::MeasuredWordEnd) is as wide as
// GetItemTextWidth measures it alone; in 8-bit text every piece is, its characters keeping their own widths (8-bit
// text whose characters' widths depend on their neighbours is measured piece by piece). The text is measured again
// when the canvas's font or character extra is not the one it was measured with, or when the widths are asked of
// another text or in another shaping context (the letters of the neighbouring runs of the text's first and last
// words).
class TTextRunWidths
{
public:
    // The width of count characters of an item text (raw Unicode, or bytes with itemOptions of 8-bit text) from
    // 1-based position first (clamped to the text).
    int Width(const bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions, int first, int count,
              const bv::platform::TShapingContext &context = {});

private:
    void Measure(const bv::platform::Canvas &canvas, const QByteArray &text, uint8_t itemOptions,
                 const bv::platform::TShapingContext &context);

    // The text measured. Holding it keeps its data from being changed in place: the same data is the same text.
    QByteArray FText;
    uint8_t FItemOptions = 0;
    bv::platform::TFont FFont;
    int FExtra = 0;
    QString FBefore;
    QString FAfter;
    // 8-bit text measured piece by piece.
    bool FByPiece = false;
    // FUnitEnd[c]: the end of the UTF-16 units of 8-bit item character c (all bytes of a multi-byte character
    // share it); raw Unicode character c is unit c.
    // FPositions[i]: the pen position after UTF-16 unit i. FAdjustments[i]: what GetItemTextWidth adds to the
    // rounded pen positions up to unit i: the character extra of every character, less (in raw Unicode) the width
    // of each zero-width character measured alone.
    std::vector<qsizetype> FUnitEnd;
    std::vector<qreal> FPositions;
    std::vector<int> FAdjustments;
};

} // namespace dv
