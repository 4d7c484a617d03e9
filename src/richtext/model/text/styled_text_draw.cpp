/*
 * Paints runs of styled text on a canvas that already carries the font and colours, for screen and
 * printer. DrawStyledText first lets the printer path place the characters by computed advances
 * and falls back to plain output when that path declines; PrintStyledTextPieces sends several
 * positioned pieces out in one call. Both finish with the same helper for the lines the characters
 * lack. The brush is the shared state: backgrounds must be filled before it is set to clear, and
 * it is left clear on return, except when there are no pieces to print.
 */
#include "richtext/model/text/styled_text_draw.h"

#include "richtext/model/styles/font_info.h"
#include "richtext/model/styles/style_switches.h"
#include "richtext/model/text/canvas_item_text.h"
#include "richtext/model/text/character_mark_bits.h"
#include "richtext/model/text/character_marks.h"
#include "richtext/model/text/item_text.h"
#include "richtext/model/text/text_measure.h"

#include <vector>

namespace dv {

using bv::platform::Canvas;
using bv::platform::TBrushStyle;
using bv::platform::TPenStyle;

namespace {

// A run of item text and where its characters start.
struct Run
{
    const QByteArray &text;
    uint8_t options;
    int count;
    int x;
    int top;
};

// Draws the run with advances taken from its measured extents: the extra added to each, or, stretched,
// the difference to the available width spread from the first character on. False when the run is not
// drawn this way (fewer than two characters, or nothing to stretch).
bool DrawFitted(Canvas &canvas, const Run &run, int width, int spaceBefore, int extra, bool stretched)
{
    if (run.count < 2)
        return false;
    std::vector<int> advances(run.count, 0);
    int fit = 0;
    // Only the extents matter here; fit is required by the call but not used. The limit of twice
    // the width leaves room for text wider than its box.
    GetItemTextFit(canvas, run.text, 2 * width, fit, advances.data(), run.options);
    // Turns running widths into single advances. Going from the end keeps the left neighbour
    // cumulative until it has been used: 5, 9, 15 becomes 5, 4, 6.
    for (int i = run.count - 1; i > 0; --i)
        advances[i] -= advances[i - 1];
    if (!stretched) {
        for (int &advance : advances)
            advance += extra;
    } else {
        int difference = width - spaceBefore - GetItemTextWidth(run.text, canvas, run.options);
        if (difference == 0)
            return false;
        // Dividing what is left by the characters left spreads the rounding remainder, so the sum
        // comes out exact: 7 units over 3 characters add 2, 2 and 3. A negative difference narrows
        // the advances in the same way.
        for (int i = 0; i < run.count && difference != 0; ++i) {
            const int add = difference / (run.count - i);
            advances[i] += add;
            difference -= add;
        }
    }
    ItemTextOut(canvas, run.x, run.top, run.text, run.options, advances.data());
    return true;
}

// Returns false when the characters still have to be drawn by the caller. By then the background
// of the whole box, gap included, is painted and the brush is clear, so the caller's plain output
// must not fill it again.
bool DrawForPrinter(Canvas &canvas, const Run &run, int left, int width, int height, int spaceBefore, bool fitWidth)
{
    if (canvas.Brush().Style != TBrushStyle::bsClear)
        canvas.FillRect({left, run.top, left + width, run.top + height});
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Pen().Style = TPenStyle::psSolid;
    if (fitWidth)
        return DrawFitted(canvas, run, width, spaceBefore, 0, true);
    const int extra = canvas.GetTextCharacterExtra();
    if (extra == 0)
        return false;
    // DrawFitted adds extra to every advance itself, so the text is measured with the canvas's own
    // extra at 0; otherwise the spacing could count twice. The old value is put back for later
    // drawing.
    canvas.SetTextCharacterExtra(0);
    const bool drawn = DrawFitted(canvas, run, width, spaceBefore, extra, false);
    canvas.SetTextCharacterExtra(extra);
    return drawn;
}

// A line in the font colour, as wide as the font's underline.
void SetLinePen(Canvas &canvas, int width)
{
    canvas.Pen().Color = canvas.Font().Color;
    canvas.Pen().Width = width;
}

// The lines the characters' own drawing leaves out: an underlined font's line under the gap before them, and
// an overline style's line over the whole box.
void DrawBoxLines(const TCustomDVFontInfo &style, Canvas &canvas, int left, int top, int width, int spaceBefore)
{
    bv::platform::TOutlineTextMetric outline;
    bool haveOutline = false;
    if (spaceBefore != 0 && (canvas.Font().Style & bv::platform::fsUnderline)) {
        haveOutline = canvas.GetOutlineTextMetrics(outline);
        if (haveOutline) {
            bv::platform::TTextMetric metrics;
            canvas.GetTextMetrics(metrics);
            SetLinePen(canvas, outline.otmsUnderscoreSize);
            canvas.Pen().Style = TPenStyle::psInsideFrame;
            // The underscore position is measured upwards from the baseline, hence the minus sign,
            // and half the thickness centres the pen. With top 100, ascent 20, position -3 and
            // size 2, y is 100 + 3 + 20 + 1 = 124.
            const int y = top - outline.otmsUnderscorePosition + metrics.tmAscent + outline.otmsUnderscoreSize / 2;
            canvas.MoveTo(left, y);
            canvas.LineTo(left + spaceBefore + 1, y);
            canvas.Pen().Style = TPenStyle::psSolid;
        }
    }
    if (style.StyleEx.Contains(dvfsOverline)) {
        // The metrics fetched for the underline are reused. A font that has none gets an overline
        // one unit thick, whereas the gap's underline is left out.
        if (!haveOutline)
            haveOutline = canvas.GetOutlineTextMetrics(outline);
        SetLinePen(canvas, haveOutline ? outline.otmsUnderscoreSize : 1);
        canvas.MoveTo(left, top);
        canvas.LineTo(left + width, top);
    }
}

} // namespace

bool IsUnicodeStyle(const TCustomDVFontInfo &style)
{
    // The pointer form of the cast gives null for a style of another class, which then counts as
    // not Unicode.
    const auto *info = dynamic_cast<const TFontInfo *>(&style);
    return info && info->Unicode;
}

void DrawStyledText(const TCustomDVFontInfo &style, const QByteArray &text, Canvas &canvas, int styleNo,
                    int spaceBefore, int left, int top, int width, int height, TDVTextDrawSheet &sheet,
                    TDVTextDrawStates drawState, bool printing, bool fitWidth, TDVColorMode colorMode,
                    TDVBiDiMode defaultBiDiMode)
{
    // A reading order set in the style wins over the default. Only when both are unspecified may
    // the printer path place characters by advances.
    const TDVBiDiMode bidi = style.BiDiMode != dvbdUnspecified ? style.BiDiMode : defaultBiDiMode;
    const uint8_t options = IsUnicodeStyle(style) ? dvioUnicode : 0;
    const Run run{text, options, GetItemTextLength(text, options), left + spaceBefore, top};

    // The short-circuit matters: DrawForPrinter paints the background as a side effect, so it must
    // run only when printing without a reading order.
    const bool fitted =
        printing && bidi == dvbdUnspecified && DrawForPrinter(canvas, run, left, width, height, spaceBefore, fitWidth);
    if (!fitted) {
        ItemTextOut(canvas, run.x, top, text, options);
        if (drawState.Contains(tdsShowSpecialCharacters) &&
            (SpecialCharacterDisplay & (scdSpaces | scdNonBreakingSpaces)) && !printing)
            DrawSpecialCharacters(canvas, text, options, run.x, top, width);
    }

    if (spaceBefore != 0 && !printing) {
        // With no characters to show as selected, the gap is painted in the style's unselected
        // colours. The state is copied with just that one flag removed, so the others still reach
        // the sheet.
        if (drawState.Contains(tdsSelected) && text.isEmpty()) {
            TDVTextDrawStates unselected = drawState;
            unselected.Exclude(tdsSelected);
            sheet.ApplyStyleColor(canvas, styleNo, unselected, false, colorMode);
        }
        if (canvas.Brush().Style != TBrushStyle::bsClear)
            canvas.FillRect({left, top, left + spaceBefore, top + height});
    }
    canvas.Brush().Style = TBrushStyle::bsClear;
    DrawBoxLines(style, canvas, left, top, width, spaceBefore);
}

void PrintStyledTextPieces(const TCustomDVFontInfo &style, const QByteArray &text,
                           const std::vector<TDVPrintedPiece> &pieces, Canvas &canvas, int top, int right, int height)
{
    // Must come before front(), which is undefined on an empty vector.
    if (pieces.empty())
        return;
    const int left = pieces.front().Left;
    // One fill covers all pieces and their gaps, so no piece's background can paint over
    // characters already drawn by its neighbour.
    if (canvas.Brush().Style != TBrushStyle::bsClear)
        canvas.FillRect({left, top, right, top + height});
    canvas.Brush().Style = TBrushStyle::bsClear;
    canvas.Pen().Style = TPenStyle::psSolid;
    std::vector<bv::platform::TTextPiece> placed;
    placed.reserve(pieces.size());
    // Offsets count from the first piece's left edge and skip each gap: with left 100, a piece at
    // 160 with a gap of 10 is placed at 70.
    for (const TDVPrintedPiece &piece : pieces)
        placed.push_back({piece.Start, piece.Left + piece.SpaceBefore - left});
    ItemTextOutPieces(canvas, left, top, text, IsUnicodeStyle(style) ? dvioUnicode : 0, placed);
    // Each piece's box ends where the next begins, so the pieces must come in order from left to
    // right for the widths to be positive.
    for (size_t p = 0; p < pieces.size(); ++p) {
        const int pieceRight = p + 1 < pieces.size() ? pieces[p + 1].Left : right;
        DrawBoxLines(style, canvas, pieces[p].Left, top, pieceRight - pieces[p].Left, pieces[p].SpaceBefore);
    }
}

} // namespace dv
