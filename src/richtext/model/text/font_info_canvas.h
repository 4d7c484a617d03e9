#pragma once

#include "platform/canvas.h"
#include "platform/font_log.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/text/text_draw_sheet.h"
#include "richtext/model/text/text_draw_state.h"

namespace dv {

class TCustomDVFontInfo;

// A text style put on a canvas. "Own pixels per inch" is the OwnPixelsPerInch of the style's collection,
// used instead of the canvas font's resolution when asked for, the style has a collection and it is not 0.

// A logical font for the style: height -MulDiv(Size, pixels per inch, 72), weight 700 for bold else 400,
// italic, underline and strike-out from Style, charset and face name; everything else 0.
void FillLogFont(const TCustomDVFontInfo &style, bv::platform::TLogFont &logFont, const bv::platform::Canvas &canvas,
                 bool useOwnPixelsPerInch);

// Makes the canvas font the style's font (changing only what differs while CharScale is 100; otherwise
// a font made from the logical font, its glyphs scaled to CharScale percent of the average character
// width), then applies the reading order. The font colour is left alone.
void ApplyToCanvas(const TCustomDVFontInfo &style, bv::platform::Canvas &canvas, TDVBiDiMode defaultBiDiMode,
                   bool useOwnPixelsPerInch);

// The reading order (the style's, else defaultBiDiMode): left-to-right and right-to-left set character
// extra 0 and text alignment TA_LEFT or TA_RTLREADING; unspecified sets the style's CharSpacing as the
// character extra and clears only TA_RTLREADING from the alignment.
void ApplyBiDiToCanvas(const TCustomDVFontInfo &style, bv::platform::Canvas &canvas, TDVBiDiMode defaultBiDiMode);

// Font colour, brush colour and brush style for drawing the style's text in drawState: the sheet's
// selection colours, the hover colours, the printing colours of colorMode, or the style's own colours.
// The brush is clear exactly when its colour is clNone.
void ApplyColors(const TCustomDVFontInfo &style, bv::platform::Canvas &canvas, const TDVTextDrawSheet &sheet,
                 TDVTextDrawStates drawState, bool printing, TDVColorMode colorMode);

} // namespace dv
