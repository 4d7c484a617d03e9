#pragma once

#include "richtext/model/base/display_names.h"
#include "richtext/model/styles/font_info_types.h"
#include "richtext/model/styles/para_types.h"

#include <QString>

#include <vector>

namespace dv {

class TCustomDVParaInfo;
struct TDVDeviceResolution;

// The arithmetic of finishing a screen line, apart from the document: how far the line moves for its
// alignment, how much space line spacing adds below it, how justification shares the free space out, how far
// a pending right or centred tab widens, and in which visual order the pieces of a bidirectional line stand.

// How far every draw item of a finished line moves right. free is the room between the end of the line's last
// draw item and the line's right edge (negative when the line overflows). Right alignment uses it as it is,
// centring halves it (toward zero) and never moves left; left and justified lines do not move (a justified
// line spreads its pieces instead).
int AlignmentShift(TDVAlignment alignment, int free);

// Justification applies to a line: a justified paragraph without a reading order, not its last line.
bool IsJustifiedLine(TDVAlignment alignment, bool lastLine, bool hasBiDi);

// The extra height below a line for its paragraph's line spacing, in device pixels: space-between spacing
// scaled vertically (nothing when negative); a percentage of 50 or more adds (percentage - 100) percent of the
// text height of the line (textBottom - textTop, 0 without text on the line), so that 150 % adds half a line
// and 60 % tightens; below 50 % nothing.
int LineSpacingExtra(const TCustomDVParaInfo &para, bool lineHasText, int textTop, int textBottom,
                     const TDVDeviceResolution &res);

// The widths justification adds to the gaps of a line, in line order: each gap takes the free room divided
// by the gaps still waiting, so that the later gaps receive the remainder (10 pixels over 3 gaps: 3, 3, 4).
std::vector<int> JustificationShares(int free, int gaps);

// How much a pending tab widens when its line ends: the stop position is first clamped to the line's right
// edge; a right tab fills the room up to the stop (0 when the line already reaches it), a centred tab half the
// room that centres the text after it on the stop.
int PendingTabGrowth(TDVTabAlign align, int stop, int rightEdge, int tabEnd, int lineEnd);

// The embedding level of each piece of a line (given in logical order by its text; a picture or other object
// as U+FFFC, a tab as U+0009, an empty text as nothing) in a paragraph of reading order paraMode: the
// bidirectional algorithm runs over the line's whole text, so that a neutral character such as the space
// between two right-to-left words takes their direction whichever piece it lies in, and text against the
// paragraph's direction stands one level deeper. A piece takes the lowest level of its characters (a piece that
// holds text of both directions is drawn as one and stands where its outermost text does); a piece without
// characters takes the level of the character before it (the paragraph's at the start of the line), so that it
// never divides a run.
std::vector<int> PieceLevels(const std::vector<QString> &pieces, TDVBiDiMode paraMode);

// The visual order (left to right) of the pieces of a line, given in logical order with their embedding levels:
// from the highest level down to 1, every run of pieces at or above the level is reversed, as bidirectional
// text is shown: in a right-to-left paragraph the logical first piece stands rightmost, a left-to-right run
// inside it keeps its own order.
std::vector<int> VisualOrder(const std::vector<int> &levels);

} // namespace dv
