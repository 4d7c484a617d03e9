#pragma once

#include <cstdint>

class QAbstractScrollArea;
class QScrollBar;

namespace dv {

// Which bar of a scrolling control a call addresses.
constexpr int SB_HORZ = 0;
constexpr int SB_VERT = 1;

// Scroll notification codes, as a bar or a key reports them to the control.
constexpr int SB_LINEUP = 0;
constexpr int SB_LINELEFT = 0;
constexpr int SB_LINEDOWN = 1;
constexpr int SB_LINERIGHT = 1;
constexpr int SB_PAGEUP = 2;
constexpr int SB_PAGELEFT = 2;
constexpr int SB_PAGEDOWN = 3;
constexpr int SB_PAGERIGHT = 3;
constexpr int SB_THUMBPOSITION = 4;
constexpr int SB_THUMBTRACK = 5;
constexpr int SB_TOP = 6;
constexpr int SB_BOTTOM = 7;
constexpr int SB_ENDSCROLL = 8;

// Fields of TDVScrollInfo that a call reads or writes.
constexpr uint32_t SIF_RANGE = 0x01;
constexpr uint32_t SIF_PAGE = 0x02;
constexpr uint32_t SIF_POS = 0x04;
constexpr uint32_t SIF_DISABLENOSCROLL = 0x08;
constexpr uint32_t SIF_TRACKPOS = 0x10;
constexpr uint32_t SIF_ALL = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS;

// Arrows of EnableScrollBar.
constexpr uint32_t ESB_ENABLE_BOTH = 0;
constexpr uint32_t ESB_DISABLE_BOTH = 3;

// The state of one scroll bar: positions nMin .. nMax, of which nPage are visible at once, so the
// largest position is nMax - nPage + 1. A page that covers the whole range leaves nothing to scroll.
struct TDVScrollInfo
{
    uint32_t fMask = 0;
    int32_t nMin = 0;
    int32_t nMax = 0;
    uint32_t nPage = 0;
    int32_t nPos = 0;
    int32_t nTrackPos = 0;
};

// The scroll-bar calls of the controls. They act on whatever bars the control holds at the time of
// the call, so bars that replace the standard ones (setVerticalScrollBar) keep working. The bars
// repaint themselves, so redraw only tells what the caller wants.
struct TDVScrollBarEntryPoints
{
    // Forces the bar on screen (show) or takes it off until a new range needs it.
    bool (*ShowScrollBar)(QAbstractScrollArea *control, int bar, bool show);
    // Reads the fields of fMask; false for an unknown bar.
    bool (*GetScrollInfo)(QAbstractScrollArea *control, int bar, TDVScrollInfo &info);
    int (*GetScrollPos)(QAbstractScrollArea *control, int bar);
    // Sets the position (clamped to the range) and answers the previous one.
    int (*SetScrollPos)(QAbstractScrollArea *control, int bar, int pos, bool redraw);
    // Writes the fields of fMask and answers the resulting (clamped) position. A bar whose page covers
    // its range leaves the screen, or stays shown but disabled with SIF_DISABLENOSCROLL.
    int (*SetScrollInfo)(QAbstractScrollArea *control, int bar, const TDVScrollInfo &info, bool redraw);
    // ESB_DISABLE_BOTH disables the bar, anything else enables it.
    bool (*EnableScrollBar)(QAbstractScrollArea *control, int bar, uint32_t arrows);
};

// The table the controls call through; holds the platform's functions from program start.
extern TDVScrollBarEntryPoints DVScrollBarEntryPoints;

// The bar of control that the calls above address, or nullptr for an unknown bar.
QScrollBar *ScrollBarOf(QAbstractScrollArea *control, int bar);

} // namespace dv
