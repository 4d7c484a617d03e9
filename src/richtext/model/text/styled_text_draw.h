#pragma once

#include "platform/canvas.h"
#include "richtext/model/draw/color_mode.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/text/text_draw_sheet.h"
#include "richtext/model/text/text_draw_state.h"

#include <QByteArray>

#include <vector>

namespace dv {

class TCustomDVFontInfo;

// True for a text style whose items hold raw Unicode.
bool IsUnicodeStyle(const TCustomDVFontInfo &style);

// The default drawing of a run of text (prepared for display) in a style whose font and colours the canvas
// already carries. The box is (left, top, width, height); its first spaceBefore units are a gap before
// the characters. When printing without a reading order, the characters are placed by their measured
// widths: stretched over the box less the gap with fitWidth, else spaced by the canvas's character extra.
// On screen the gap is painted with the brush, spaces and non-breaking spaces are shown by symbols when
// drawState asks for it, and an underlined font underlines the gap too; an overline style gets its line.
void DrawStyledText(const TCustomDVFontInfo &style, const QByteArray &text, bv::platform::Canvas &canvas, int styleNo,
                    int spaceBefore, int left, int top, int width, int height, TDVTextDrawSheet &sheet,
                    TDVTextDrawStates drawState, bool printing, bool fitWidth, TDVColorMode colorMode,
                    TDVBiDiMode defaultBiDiMode);

// A piece of a printed run of text (PrintStyledTextPieces): its characters begin at Start (0-based, characters of
// the run's text); its box runs from Left to the next piece's Left (the last one's to the run's right edge), and
// its first SpaceBefore units are a gap before the characters.
struct TDVPrintedPiece
{
    int Start = 0;
    int Left = 0;
    int SpaceBefore = 0;
};

// Prints a run of text (prepared for display) in pieces, each as DrawStyledText prints it alone (printing, no
// reading order, no character extra, not fitted), but in one text output: the words of a justified line with
// their widened spaces. right is the run's right edge.
void PrintStyledTextPieces(const TCustomDVFontInfo &style, const QByteArray &text,
                           const std::vector<TDVPrintedPiece> &pieces, bv::platform::Canvas &canvas, int top, int right,
                           int height);

} // namespace dv
