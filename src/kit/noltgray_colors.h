#pragma once

#include "base/color.h"
#include "kit/kit_palette.h"

#include <array>
#include <cstdint>
#include <span>

// The colour rules of the "NoltGray" toolbar and menu theme: for every element the theme paints,
// which palette colours it takes in which state. The rules are data; the painting code only
// asks them for a colour and never names a palette slot itself.
namespace kit {

// What the theme paints.
enum class TNoltElement : uint8_t {
    MenuBar,          // background of the menu bar
    MenuBarItem,      // a title of the menu bar
    MenuItem,         // a popup menu item, beside its image column
    MenuImageColumn,  // the icon and check-mark column of a popup menu item
    MenuSeparator,    // separator line of a popup menu
    MenuFrame,        // border and background of a popup menu
    MenuScrollButton, // scroll button of a popup menu too long for the screen
    Toolbar,          // background and border of a toolbar
    ToolbarButton,    // toolbar buttons: plain, drop-down, split and the chevron
    ToolbarSeparator, // separator between toolbar items
    ToolbarGrip,      // the dots of a toolbar's drag handle
    FloatingFrame,    // frame of a floating toolbar
    FloatingCaption,  // caption band of a floating toolbar with its title
    CloseButton,      // close and float buttons of dock panels and floating windows
    DockPanel,        // caption band of a dock panel
    EditItem,         // line edit, combo box or spin box inside a toolbar
    EditButton,       // drop-down button of a combo box inside a toolbar
    SpinButton,       // up and down buttons of a spin box inside a toolbar
    CheckBox,         // check boxes and radio buttons the theme draws
    StatusBar,        // background of the status bar
    StatusPanel,      // separator at the right of a status-bar panel
    StatusGrip,       // the dots of the status bar's size grip
};

// States a rule may test; an element is in any combination of them.
enum TNoltState : unsigned {
    nsHot = 0x01,      // under the mouse or selected by the keyboard (disabled items can be hot too)
    nsPressed = 0x02,  // pushed down, or its menu is open
    nsChecked = 0x04,  // ticked or toggled on
    nsDisabled = 0x08, // not enabled
    nsInactive = 0x10, // its window is not the active window
    nsMixed = 0x20,    // a check box in the third, undecided state
};
using TNoltStates = unsigned;

// states when condition holds, none otherwise.
constexpr TNoltStates NoltStatesIf(bool condition, TNoltStates states)
{
    return condition ? states : 0;
}

// Which colour of an element a rule gives.
enum class TNoltPart : uint8_t {
    Face,   // background: solid, vertical gradient or one-pixel checker dither
    Band,   // caption band of a dock panel
    Frame,  // one-pixel outline
    Light,  // light line of a raised edge or a double separator line
    Shadow, // dark line of a raised edge, a separator or a grip
    Text,   // caption text
    Mark,   // glyph: arrow, tick, radio dot, cross or chevron
};

enum class TNoltFillKind : uint8_t { None, Solid, Gradient, Dither };

// A colour made from palette slots when it is asked for.
struct TNoltInk
{
    enum TOp : uint8_t { None, Slot, Shift, Blend, Darken };
    TOp op = None;
    TKitColor a = kcBtnFace;
    TKitColor b = kcBtnFace;
    int amount = 0; // Shift: the amount added to each byte; Blend and Darken: the weight of a (0..255)

    bool operator==(const TNoltInk &) const = default;
};

constexpr TNoltInk Ink(TKitColor slot)
{
    return {TNoltInk::Slot, slot, slot, 0};
}
// slot + amount on every RGB byte, clamped.
constexpr TNoltInk Shifted(TKitColor slot, int amount)
{
    return {TNoltInk::Shift, slot, slot, amount};
}
// blend(a, b, weight): weight parts of a and 255 - weight parts of b.
constexpr TNoltInk Blended(TKitColor a, TKitColor b, int weight)
{
    return {TNoltInk::Blend, a, b, weight};
}
// blend(slot, black, weight).
constexpr TNoltInk Darkened(TKitColor slot, int weight)
{
    return {TNoltInk::Darken, slot, slot, weight};
}

// One rule: for element and part, when every state of `when` is set and none of `unless`.
struct TNoltRule
{
    TNoltElement element;
    TNoltPart part;
    TNoltStates when;
    TNoltStates unless;
    TNoltFillKind kind;
    TNoltInk first;
    TNoltInk second; // the second colour of a gradient (bottom row) or a dither
};

// The rules in the order they are tried; the first that matches wins.
std::span<const TNoltRule> NoltGrayRules();
// The rule that gives element's part in states; null when none does.
const TNoltRule *NoltGrayRule(TNoltElement element, TNoltPart part, TNoltStates states);

// A resolved fill: kind None when no rule matches (nothing is painted).
struct TNoltFill
{
    TNoltFillKind kind = TNoltFillKind::None;
    TColor first = bv::clNone;
    TColor second = bv::clNone;

    bool operator==(const TNoltFill &) const = default;
};

// The colours of the first matching rule, taken from the palette as it stands now.
TNoltFill NoltGrayFill(TNoltElement element, TNoltPart part, TNoltStates states);
// The first colour of that rule; clNone when none matches.
TColor NoltGrayColor(TNoltElement element, TNoltPart part, TNoltStates states);
// The colour of one ink, from the palette as it stands now.
TColor NoltInkColor(const TNoltInk &ink);

// One pixel of a grip dot, relative to the dot's origin.
struct TNoltGripPixel
{
    int dx;
    int dy;
    TColor color;
};
// The seven pixels of one grip dot of a toolbar grip or of the status bar's size grip: shades of
// the element's Face blended with its Shadow colour (top-left) and Light colour (bottom-right).
std::array<TNoltGripPixel, 7> NoltGripDot(TNoltElement grip);

} // namespace kit
