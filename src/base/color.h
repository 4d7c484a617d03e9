/*
 * Packs colours into one 32-bit integer and takes them apart again. The top bit splits the values
 * into two kinds: when it is set, the low byte is the index of a system colour; when it is clear,
 * the three low bytes hold blue, green and red, from high to low. The two specials leave that bit
 * clear as well, so code has to compare against them before it reads channels.
 */
#pragma once

#include <cstdint>

namespace bv {

// A colour as the stored files and settings keep it: 0x00BBGGRR for an RGB colour,
// 0x80000000 + n for system colour n (resolved only when painting), and two specials.
using TColor = int32_t;

// Neither special carries the system flag and the channel getters do not recognise them: clNone
// reads as 255, 255, 255, like white, and clDefault as 0, 0, 0, like black.
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr uint32_t clSystemColorFlag = 0x80000000u;

// SystemColor(15) is 0x8000000F, which is negative as a TColor. The index is not checked; only
// 0..255 comes back unchanged from SystemColorIndexOf.
constexpr TColor SystemColor(int index)
{
    return static_cast<TColor>(clSystemColorFlag | static_cast<uint32_t>(index));
}

// Indices of the system colours, as the stored colour values number them.
enum SysColorIndex : int {
    COLOR_SCROLLBAR = 0,
    COLOR_BACKGROUND = 1,
    COLOR_ACTIVECAPTION = 2,
    COLOR_INACTIVECAPTION = 3,
    COLOR_MENU = 4,
    COLOR_WINDOW = 5,
    COLOR_WINDOWFRAME = 6,
    COLOR_MENUTEXT = 7,
    COLOR_WINDOWTEXT = 8,
    COLOR_CAPTIONTEXT = 9,
    COLOR_ACTIVEBORDER = 10,
    COLOR_INACTIVEBORDER = 11,
    COLOR_APPWORKSPACE = 12,
    COLOR_HIGHLIGHT = 13,
    COLOR_HIGHLIGHTTEXT = 14,
    COLOR_BTNFACE = 15,
    COLOR_BTNSHADOW = 16,
    COLOR_GRAYTEXT = 17,
    COLOR_BTNTEXT = 18,
    COLOR_INACTIVECAPTIONTEXT = 19,
    COLOR_BTNHIGHLIGHT = 20,
    COLOR_3DDKSHADOW = 21,
    COLOR_3DLIGHT = 22,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24,
    // The numbering skips 25, so the values are not contiguous.
    COLOR_HOTLIGHT = 26,
    COLOR_GRADIENTACTIVECAPTION = 27,
    COLOR_GRADIENTINACTIVECAPTION = 28,
    COLOR_MENUHILIGHT = 29,
    COLOR_MENUBAR = 30,
    // One more than the highest index, which is the size a table indexed by these values needs;
    // the unnamed slot 25 is counted too.
    SysColorCount = 31
};

constexpr TColor clScrollBar = SystemColor(COLOR_SCROLLBAR);
constexpr TColor clBackground = SystemColor(COLOR_BACKGROUND);
constexpr TColor clActiveCaption = SystemColor(COLOR_ACTIVECAPTION);
constexpr TColor clInactiveCaption = SystemColor(COLOR_INACTIVECAPTION);
constexpr TColor clMenu = SystemColor(COLOR_MENU);
constexpr TColor clWindow = SystemColor(COLOR_WINDOW);
constexpr TColor clWindowFrame = SystemColor(COLOR_WINDOWFRAME);
constexpr TColor clMenuText = SystemColor(COLOR_MENUTEXT);
constexpr TColor clWindowText = SystemColor(COLOR_WINDOWTEXT);
constexpr TColor clCaptionText = SystemColor(COLOR_CAPTIONTEXT);
constexpr TColor clActiveBorder = SystemColor(COLOR_ACTIVEBORDER);
constexpr TColor clInactiveBorder = SystemColor(COLOR_INACTIVEBORDER);
constexpr TColor clAppWorkSpace = SystemColor(COLOR_APPWORKSPACE);
constexpr TColor clHighlight = SystemColor(COLOR_HIGHLIGHT);
constexpr TColor clHighlightText = SystemColor(COLOR_HIGHLIGHTTEXT);
constexpr TColor clBtnFace = SystemColor(COLOR_BTNFACE);
constexpr TColor clBtnShadow = SystemColor(COLOR_BTNSHADOW);
constexpr TColor clGrayText = SystemColor(COLOR_GRAYTEXT);
constexpr TColor clBtnText = SystemColor(COLOR_BTNTEXT);
constexpr TColor clInactiveCaptionText = SystemColor(COLOR_INACTIVECAPTIONTEXT);
constexpr TColor clBtnHighlight = SystemColor(COLOR_BTNHIGHLIGHT);
constexpr TColor cl3DDkShadow = SystemColor(COLOR_3DDKSHADOW);
constexpr TColor cl3DLight = SystemColor(COLOR_3DLIGHT);
constexpr TColor clInfoText = SystemColor(COLOR_INFOTEXT);
constexpr TColor clInfoBk = SystemColor(COLOR_INFOBK);
constexpr TColor clHotLight = SystemColor(COLOR_HOTLIGHT);
constexpr TColor clGradientActiveCaption = SystemColor(COLOR_GRADIENTACTIVECAPTION);
constexpr TColor clGradientInactiveCaption = SystemColor(COLOR_GRADIENTINACTIVECAPTION);
constexpr TColor clMenuHighlight = SystemColor(COLOR_MENUHILIGHT);
constexpr TColor clMenuBar = SystemColor(COLOR_MENUBAR);

// Red sits in the lowest byte, the reverse of RRGGBB notation: 0x000080 is a dark red and 0x800000
// a dark blue.
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;

constexpr bool IsSystemColor(TColor c)
{
    return (static_cast<uint32_t>(c) & clSystemColorFlag) != 0;
}

// Meaningful only when IsSystemColor is true, since the flag is not tested here: clBtnFace gives
// 15, but clRed gives 255. The result can exceed SysColorCount, so check it before indexing a
// table.
constexpr int SystemColorIndexOf(TColor c)
{
    return static_cast<int>(static_cast<uint32_t>(c) & 0xFFu);
}

// Keeps the low eight bits of each channel, so out-of-range input wraps: 256 becomes 0 and -1
// becomes 255. RGBColor(0x12, 0x34, 0x56) is 0x00563412; the top byte stays zero, so the result is
// never a system colour or a special.
constexpr TColor RGBColor(int r, int g, int b)
{
    return static_cast<TColor>((static_cast<uint32_t>(b & 0xFF) << 16) | (static_cast<uint32_t>(g & 0xFF) << 8) |
                               static_cast<uint32_t>(r & 0xFF));
}

// The getters do not resolve system colours: for clBtnFace this returns the index 15, not a red
// level.
constexpr int GetRValue(TColor c)
{
    return static_cast<int>(static_cast<uint32_t>(c) & 0xFFu);
}
constexpr int GetGValue(TColor c)
{
    return static_cast<int>((static_cast<uint32_t>(c) >> 8) & 0xFFu);
}
constexpr int GetBValue(TColor c)
{
    return static_cast<int>((static_cast<uint32_t>(c) >> 16) & 0xFFu);
}

} // namespace bv
