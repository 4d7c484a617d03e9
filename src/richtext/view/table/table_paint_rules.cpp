#include "platform/canvas.h"
#include "richtext/view/table/table_item_info.h"
#include "richtext/view/table/table_page_split.h"
#include "richtext/view/table/table_paint.h"

namespace dv {

void TDVTablePainter::PaintRule(bool vertical, int pos, int w, int from, int to)
{
    for (int i = 0; i < w; ++i) {
        const int at = pos - w / 2 + i;
        if (vertical)
            Line(at, from, at, to);
        else
            Line(from, at, to, at);
    }
}

void TDVTablePainter::PaintVerticalRules()
{
    const TDVTableItemInfo &t = FTable;
    if (t.VRuleWidth == 0 || t.VRuleColor == bv::clNone)
        return;
    const bool hRules = t.HRuleWidth != 0 && t.HRuleColor != bv::clNone;
    const int w = t.ScaleHorz(t.VRuleWidth);
    const int inset = hRules && t.HOutermostRule ? t.ScaleHorz(t.BorderWidth + t.BorderVSpacing / 2) : 0;
    const int from = FTableRect.Top + inset;
    const int to = FTableRect.Bottom - inset;
    FCanvas.Pen().Color = t.VRuleColor;
    const int firstCol = FirstVisible(
        FInfo.ColStarts, FClip.Left - FLeft - t.ScaleHorz(t.BorderWidth + t.CellHSpacing + t.BorderHSpacing));
    if (t.VOutermostRule && firstCol == 0)
        PaintRule(true, FLeft + t.ScaleHorz(t.BorderWidth + t.BorderHSpacing / 2), w, from, to);
    const int g = t.ScaleHorz(t.CellHSpacing + 2 * t.CellBorderWidth);
    for (int c = firstCol + 1; c < FInfo.ColStarts.Count(); ++c) {
        const int x = FInfo.ColStarts[c] + FLeft - (g + 1) / 2;
        if (x - w / 2 >= FClip.Right)
            break;
        PaintRule(true, x, w, from, to);
    }
    if (t.VOutermostRule)
        PaintRule(true, FTableRect.Right - t.ScaleHorz(t.BorderWidth + t.BorderHSpacing / 2) - w % 2, w, from, to);
}

void TDVTablePainter::PaintHorizontalRules()
{
    const TDVTableItemInfo &t = FTable;
    if (t.HRuleWidth == 0 || t.HRuleColor == bv::clNone)
        return;
    const bool vRules = t.VRuleWidth != 0 && t.VRuleColor != bv::clNone;
    const int w = t.ScaleVert(t.HRuleWidth);
    const int inset = vRules && t.VOutermostRule ? t.ScaleVert(t.BorderWidth + t.BorderHSpacing / 2) : 0;
    const int from = FTableRect.Left + inset;
    const int to = FTableRect.Right - inset;
    FCanvas.Pen().Color = t.HRuleColor;
    if (t.HOutermostRule && (FFirstRow < 2 || FPrinting))
        PaintRule(false, FTableRect.Top + t.ScaleVert(t.BorderWidth + t.BorderVSpacing / 2), w, from, to);
    const int g = t.ScaleVert(t.CellVSpacing + 2 * t.CellBorderWidth);
    // Between the heading rows, then above each painted row.
    auto paintRules = [&](int first, int last) {
        for (int r = first; r <= last; ++r) {
            int top = RowTop(r);
            // A band of rows shows the rules inside it, and the one above it at its top.
            if (const TDVRowPiece *piece = PieceOf(r); piece != nullptr && piece->IsBand()) {
                const auto [bandTop, bandBottom] = BandPlace(*piece);
                if (r == piece->Row)
                    top = bandTop;
                else if (top < bandTop || top >= bandBottom)
                    continue;
            }
            const int y = top - (g + 1) / 2;
            if (y - w / 2 >= FClip.Bottom)
                break;
            PaintRule(false, y, w, from, to);
        }
    };
    paintRules(1, FHeadingRows - 1);
    paintRules(std::max(FFirstRow - 1, 0) + 1, FLastRow);
    if (t.HOutermostRule)
        PaintRule(false, FTableRect.Bottom - t.ScaleVert(t.BorderWidth + t.BorderVSpacing / 2) - w % 2, w, from, to);
}

} // namespace dv
