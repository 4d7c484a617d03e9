/*
 * Tests whether a decoration's text range meets a draw item's range, and paints the misspelling
 * decoration as a single zigzag polyline.
 */
#include "richtext/model/draw/word_painter.h"

#include "platform/canvas.h"

#include <vector>

namespace dv {

namespace {

constexpr int MaxWavePoints = 1024;

} // namespace

bool TDVWordPainter::Touches(int32_t drawItemOffs, int32_t drawItemLength) const
{
    // Both comparisons are inclusive, so ranges that only adjoin count as meeting: start 5 with
    // length 3 touches an item at offset 8. The 64-bit sums keep offsets near the 32-bit limit
    // from overflowing.
    return int64_t{StartOffs} + Length >= drawItemOffs && int64_t{drawItemOffs} + drawItemLength >= StartOffs;
}

void TDVWordMisspellPainter::Draw(bv::platform::Canvas &canvas, const TDVDrawLineInfo &, bv::TColor liveSpellingColor,
                                  const bv::platform::TRect &rect, int) const
{
    std::vector<bv::platform::TPoint> points;
    points.reserve(MaxWavePoints);
    for (int x = rect.Left; x < rect.Right && static_cast<int>(points.size()) < MaxWavePoints; x += 2)
        points.push_back({x, points.size() % 2 == 0 ? rect.Bottom - 2 : rect.Bottom});
    if (points.size() < 2)
        return;
    // With Left 0 and Right 5 the points at 0, 2, 4 become 0, 2, 5.
    points.back().X = rect.Right;

    bv::platform::TPen &pen = canvas.Pen();
    const bv::platform::TPen saved = pen;
    pen.Color = liveSpellingColor;
    pen.Width = 1;
    canvas.Polyline(points);
    pen.Color = saved.Color;
    pen.Width = saved.Width;
}

} // namespace dv
