#pragma once

#include "platform/font.h"
#include "richtext/model/base/display_names.h"
#include "richtext/model/draw/device_resolution.h"

#include <cstdint>

namespace bv::platform {
class Canvas;
}

namespace dv {

class TDVFontInfoCache;

// State bits of a document laid out as a part of a printed page: the page part continues a paragraph begun on
// an earlier page (its first line is indented as a following line), and the part's last line is not the
// paragraph's last.
constexpr uint32_t dvstContinuedParagraph = 1u << 21;
constexpr uint32_t dvstPagePartNotLast = 1u << 22;

// Where the layout of a document stands while its lines are built: the current line, the space waiting
// below it, the next draw item's place in the list, the font on the measuring canvas and a right or centred
// tab waiting for the rest of its line. One record serves a whole formatting pass (or a partial reformat).
struct TDVFormatState
{
    // Horizontal position inside the current line, from the line's left edge.
    int X = 0;
    // Document y of the current line's baseline.
    int Baseline = 0;
    // Space reserved below the baseline: the line's descent, plus spacing waiting for the next line.
    int Below = 0;
    // The current line's height above the baseline.
    int Ascent = 0;
    // The next line starts a paragraph or follows a line break.
    bool HardBreak = true;
    // Width available to the current line, and the document x of its left edge.
    int LineWidth = -1;
    int LineLeft = 0;
    // Index at which the next draw item is inserted.
    int InsertAt = 0;
    // Vertical shift of the current text style, pixels.
    int VShiftPx = 0;
    // The indent that acts as an implicit tab stop, and the indent on the right side (device pixels).
    int TabIndent = 0;
    int RightIndent = 0;
    // Text style whose font is on the measuring canvas; -1 none.
    int CurrentStyle = -1;
    // First item of the current paragraph; -1 until found.
    int ParaStartItem = -1;
    // A trial pass stops at the first item that would start below this document y (-1: every item is laid out).
    int StopBelow = -1;
    // Handed unchanged to every item's UpdateSize.
    uint8_t LayoutFlag1 = 0;
    uint8_t LayoutFlag2 = 0;
    // True until the first line was finished: the first finishing call only clears it.
    bool NoLineYet = true;
    // A right or centred tab waiting for the rest of its line: its draw item (-1 none), alignment and stop.
    int PendingTab = -1;
    TDVTabAlign PendingTabAlign = dvtaLeft;
    int PendingTabPos = 0;
    // A space was consumed at the last soft break.
    bool SpaceEaten = false;
    // The canvas the pass formats for (handed to the items), the prepared fonts (nullptr: the styles are
    // applied to Canvas), the canvas that carries CurrentStyle's font and that font's metrics.
    bv::platform::Canvas *Canvas = nullptr;
    TDVFontInfoCache *FontCache = nullptr;
    bv::platform::Canvas *TextCanvas = nullptr;
    bv::platform::TTextMetric TextMetrics;
    // Resolution of the canvas (its DeviceLeftMargin is the scaled left margin, where lines start).
    TDVDeviceResolution Res;
};

} // namespace dv
