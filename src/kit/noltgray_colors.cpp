/*
 * Turns an element, a part and a set of states into the colours the theme paints with. BuildRules
 * fills one ordered table on first use; NoltGrayRule walks it and returns the first match, so
 * specific rules stand before the catch-all ones. NoltGrayFill then resolves the inks of that rule
 * against the current palette, and NoltGrayColor keeps just the first colour. Since the table
 * holds palette slots and not finished colours, it needs no rebuilding when the palette changes.
 * NoltGripDot mixes the resolved colours of a grip into the shades of a single dot.
 */
#include "kit/noltgray_colors.h"

#include "kit/color_math.h"

#include <vector>

namespace kit {

namespace {

using E = TNoltElement;
using P = TNoltPart;
using K = TNoltFillKind;

// Tests nothing: as `when` it matches whatever the states are, as `unless` it rules nothing out,
// because states & 0 is 0 on both sides.
constexpr TNoltStates kAny = 0;

// The two faces of a pressed-looking and of a hovered button: checker dithers of near-white shades.
constexpr TNoltInk kPressedDitherA = Blended(kcBtnHighlight, kcBtnFace, 128);
constexpr TNoltInk kHotDitherB = Blended(kcBtnHighlight, kcBtnFace, 192);
constexpr TNoltInk kHotFrame = Blended(kcBtnShadow, kcBtnFace, 192);
constexpr TNoltInk kSoftShadow = Blended(kcBtnShadow, kcBtnFace, 210);
// A weight of 127 keeps about half of each byte, so a shadow byte of 128 comes out near 64.
constexpr TNoltInk kPopupFrame = Darkened(kcBtnShadow, 127);

TNoltRule Solid(E element, P part, TNoltStates when, TNoltStates unless, TNoltInk ink)
{
    return {element, part, when, unless, K::Solid, ink, {}};
}

TNoltRule Gradient(E element, P part, TNoltStates when, TNoltStates unless, TNoltInk top, TNoltInk bottom)
{
    return {element, part, when, unless, K::Gradient, top, bottom};
}

TNoltRule Dither(E element, P part, TNoltStates when, TNoltStates unless, TNoltInk a, TNoltInk b)
{
    return {element, part, when, unless, K::Dither, a, b};
}

// Matches but paints nothing. It ends the search, so a disabled element does not fall through to
// the catch-all Face rule after it.
TNoltRule Nothing(E element, P part, TNoltStates when)
{
    return {element, part, when, 0, K::None, {}, {}};
}

// Face, frame and ink of a button: toolbar buttons and the image column of menu items share them.
// A checked button that is not hovered shows the info colour, so its ink is the info text.
void AddButtonRules(std::vector<TNoltRule> &rules, E element)
{
    // The four Face rules go from the strongest state to the weakest, as the first match wins.
    // Checked and hot together (0x05) fails the pressed rule and takes the dither of the next one;
    // were the plain checked rule tried first, hovering a checked button would change nothing on
    // its face. All four exclude nsDisabled, so a disabled button has no face, nor has an idle
    // one.
    rules.push_back(Dither(element, P::Face, nsPressed, nsDisabled, kPressedDitherA, Ink(kcBtnHighlight)));
    rules.push_back(Dither(element, P::Face, nsChecked | nsHot, nsDisabled, kPressedDitherA, Ink(kcBtnHighlight)));
    rules.push_back(Solid(element, P::Face, nsChecked, nsDisabled, Ink(kcInfoBk)));
    rules.push_back(Dither(element, P::Face, nsHot, nsDisabled, Ink(kcBtnFace), kHotDitherB));
    // Pressed and checked share the dark outline and must precede the hot rule, or the softer
    // hover outline would replace it under the mouse. With no match the colour is clNone and
    // NoltPaintButton draws no outline.
    rules.push_back(Solid(element, P::Frame, nsPressed, nsDisabled, Ink(kc3DDkShadow)));
    rules.push_back(Solid(element, P::Frame, nsChecked, nsDisabled, Ink(kc3DDkShadow)));
    rules.push_back(Solid(element, P::Frame, nsHot, nsDisabled, kHotFrame));
    for (P part : {P::Text, P::Mark}) {
        rules.push_back(Solid(element, part, nsDisabled, kAny, Ink(kcGrayText)));
        // Applies only while the info-coloured face shows. Checked and hot (0x05) is excluded here
        // and gets the button text of the next rule, to suit the dithered face.
        rules.push_back(Solid(element, part, nsChecked, nsHot | nsPressed, Ink(kcInfoText)));
        rules.push_back(Solid(element, part, kAny, kAny, Ink(kcBtnText)));
    }
}

// A raised edge or a double line: the light and the dark line.
void AddEdgeRules(std::vector<TNoltRule> &rules, E element)
{
    rules.push_back(Solid(element, P::Light, kAny, kAny, Ink(kcBtnHighlight)));
    rules.push_back(Solid(element, P::Shadow, kAny, kAny, Ink(kcBtnShadow)));
}

std::vector<TNoltRule> BuildRules()
{
    std::vector<TNoltRule> r;

    r.push_back(Gradient(E::MenuBar, P::Face, kAny, kAny, Blended(kcMenu, kcBtnShadow, 64), Ink(kcMenu)));

    // This rule does not exclude nsDisabled, so a disabled title still shows the hover bar; its
    // text stays grey because the disabled Text rule is tried before the hot one.
    r.push_back(Solid(E::MenuBarItem, P::Face, nsHot, kAny, Ink(kcHighlight)));
    r.push_back(Solid(E::MenuBarItem, P::Face, nsPressed, nsDisabled, Ink(kcHighlight)));
    r.push_back(Solid(E::MenuBarItem, P::Text, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::MenuBarItem, P::Text, nsHot, kAny, Ink(kcHighlightText)));
    r.push_back(Solid(E::MenuBarItem, P::Text, nsPressed, kAny, Ink(kcHighlightText)));
    // Tried after hot and pressed, so an inactive window greys only the titles that are neither.
    r.push_back(Solid(E::MenuBarItem, P::Text, nsInactive, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::MenuBarItem, P::Text, kAny, kAny, Ink(kcMenuText)));

    r.push_back(Solid(E::MenuItem, P::Face, nsHot, kAny, Ink(kcHighlight)));
    // The pair must come before the single states: disabled and hot (0x09) also satisfies the next
    // two rules, and the first of them would put plain grey text on the highlight.
    r.push_back(Solid(E::MenuItem, P::Text, nsDisabled | nsHot, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::MenuItem, P::Text, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::MenuItem, P::Text, nsHot, kAny, Ink(kcHighlightText)));
    r.push_back(Solid(E::MenuItem, P::Text, kAny, kAny, Ink(kcMenuText)));
    r.push_back(Solid(E::MenuItem, P::Mark, nsDisabled | nsHot, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::MenuItem, P::Mark, nsDisabled, kAny, kSoftShadow));
    r.push_back(Solid(E::MenuItem, P::Mark, nsHot, kAny, Ink(kcHighlightText)));
    r.push_back(Solid(E::MenuItem, P::Mark, kAny, kAny, Ink(kcMenuText)));

    AddButtonRules(r, E::MenuImageColumn);

    r.push_back(Solid(E::MenuSeparator, P::Shadow, kAny, kAny, Ink(kcBtnShadow)));

    r.push_back(Solid(E::MenuFrame, P::Frame, kAny, kAny, kPopupFrame));
    r.push_back(Solid(E::MenuFrame, P::Face, kAny, kAny, Ink(kcMenu)));

    r.push_back(Dither(E::MenuScrollButton, P::Face, nsHot, kAny, Ink(kcBtnFace), Ink(kcBtnHighlight)));
    r.push_back(Solid(E::MenuScrollButton, P::Face, kAny, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::MenuScrollButton, P::Frame, kAny, kAny, Blended(kcWindow, kcBtnShadow, 64)));
    r.push_back(Solid(E::MenuScrollButton, P::Mark, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Gradient(E::Toolbar, P::Face, kAny, kAny, Ink(kcBtnFace), Ink(kcBtnFaceDark)));
    AddEdgeRules(r, E::Toolbar);

    AddButtonRules(r, E::ToolbarButton);

    AddEdgeRules(r, E::ToolbarSeparator);

    r.push_back(Solid(E::ToolbarGrip, P::Face, kAny, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::ToolbarGrip, P::Shadow, kAny, kAny, Shifted(kcBtnFace, -48)));
    r.push_back(Solid(E::ToolbarGrip, P::Light, kAny, kAny, Shifted(kcBtnFace, 32)));

    r.push_back(Solid(E::FloatingFrame, P::Frame, kAny, kAny, kPopupFrame));
    AddEdgeRules(r, E::FloatingFrame);

    // The band and its bottom row in the face colour, a soft shadow line above that row.
    r.push_back(Solid(E::FloatingCaption, P::Face, kAny, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::FloatingCaption, P::Light, kAny, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::FloatingCaption, P::Shadow, kAny, kAny, kSoftShadow));
    r.push_back(Solid(E::FloatingCaption, P::Text, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Solid(E::CloseButton, P::Face, nsPressed, nsDisabled, Ink(kcBtnHighlight)));
    r.push_back(Dither(E::CloseButton, P::Face, nsHot, nsDisabled, Ink(kcBtnFace), kHotDitherB));
    r.push_back(Solid(E::CloseButton, P::Frame, nsPressed, nsDisabled, Ink(kcBtnShadow)));
    r.push_back(Solid(E::CloseButton, P::Frame, nsHot, nsDisabled, Ink(kcBtnShadow)));
    r.push_back(Solid(E::CloseButton, P::Mark, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::CloseButton, P::Mark, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Gradient(E::DockPanel, P::Band, kAny, kAny, Ink(kcBtnHighlight), Ink(kcBtnFace)));
    r.push_back(Solid(E::DockPanel, P::Frame, kAny, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::DockPanel, P::Text, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Nothing(E::EditItem, P::Face, nsDisabled));
    r.push_back(Solid(E::EditItem, P::Face, kAny, kAny, Ink(kcWindow)));
    r.push_back(Solid(E::EditItem, P::Text, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::EditItem, P::Text, kAny, kAny, Ink(kcWindowText)));

    // Idle runs from highlight down to dark face; pressed turns the same two inks over.
    r.push_back(Gradient(E::EditButton, P::Face, nsPressed, nsDisabled, Ink(kcBtnFaceDark), Ink(kcBtnHighlight)));
    r.push_back(
        Gradient(E::EditButton, P::Face, nsHot, nsDisabled, Shifted(kcBtnHighlight, 32), Shifted(kcBtnFaceDark, 32)));
    r.push_back(Gradient(E::EditButton, P::Face, kAny, kAny, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)));
    r.push_back(Solid(E::EditButton, P::Mark, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::EditButton, P::Mark, kAny, kAny, Ink(kcBtnText)));
    AddEdgeRules(r, E::EditButton);

    r.push_back(Nothing(E::SpinButton, P::Face, nsDisabled));
    r.push_back(Gradient(E::SpinButton, P::Face, kAny, kAny, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)));
    r.push_back(Solid(E::SpinButton, P::Mark, nsDisabled, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::SpinButton, P::Mark, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Solid(E::CheckBox, P::Face, nsDisabled, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::CheckBox, P::Face, kAny, kAny, Ink(kcWindow)));
    r.push_back(Solid(E::CheckBox, P::Frame, kAny, kAny, Ink(kcBtnFace)));
    r.push_back(Solid(E::CheckBox, P::Shadow, kAny, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::CheckBox, P::Mark, nsDisabled, kAny, Ink(kcGrayText)));
    r.push_back(Solid(E::CheckBox, P::Mark, nsMixed, kAny, Ink(kcBtnShadow)));
    r.push_back(Solid(E::CheckBox, P::Mark, kAny, kAny, Ink(kcBtnText)));

    r.push_back(Gradient(E::StatusBar, P::Face, kAny, kAny, Ink(kcBtnFace), Ink(kcBtnHighlight)));
    AddEdgeRules(r, E::StatusBar);

    AddEdgeRules(r, E::StatusPanel);

    r.push_back(Solid(E::StatusGrip, P::Face, kAny, kAny, Ink(kcBtnFace)));
    AddEdgeRules(r, E::StatusGrip);

    return r;
}

} // namespace

// The table is built once, on the first call, and not altered afterwards, so the span and the rule
// pointers taken from it stay valid while the program runs.
std::span<const TNoltRule> NoltGrayRules()
{
    static const std::vector<TNoltRule> rules = BuildRules();
    return rules;
}

const TNoltRule *NoltGrayRule(TNoltElement element, TNoltPart part, TNoltStates states)
{
    // `when` asks for every one of its bits, while a single bit of `unless` is enough to reject. A
    // pressed and disabled toolbar button (0x0A) passes `when` of the pressed Face rule but fails
    // its `unless`.
    for (const TNoltRule &rule : NoltGrayRules())
        if (rule.element == element && rule.part == part && (states & rule.when) == rule.when &&
            (states & rule.unless) == 0)
            return &rule;
    return nullptr;
}

TColor NoltInkColor(const TNoltInk &ink)
{
    switch (ink.op) {
    case TNoltInk::Slot:
        return KitColor(ink.a);
    case TNoltInk::Shift:
        return ShiftColor(KitColor(ink.a), ink.amount);
    case TNoltInk::Blend:
        return BlendColors(KitColor(ink.a), KitColor(ink.b), ink.amount);
    case TNoltInk::Darken:
        return BlendColors(KitColor(ink.a), bv::clBlack, ink.amount);
    case TNoltInk::None:
        break;
    }
    return bv::clNone;
}

TNoltFill NoltGrayFill(TNoltElement element, TNoltPart part, TNoltStates states)
{
    const TNoltRule *rule = NoltGrayRule(element, part, states);
    // No rule and a rule of kind None end alike, in the default fill, so callers need not tell
    // them apart.
    if (!rule || rule->kind == TNoltFillKind::None)
        return {};
    TNoltFill fill{rule->kind, NoltInkColor(rule->first), bv::clNone};
    if (rule->kind != TNoltFillKind::Solid)
        fill.second = NoltInkColor(rule->second);
    return fill;
}

TColor NoltGrayColor(TNoltElement element, TNoltPart part, TNoltStates states)
{
    return NoltGrayFill(element, part, states).first;
}

// Expects an element with Face, Shadow and Light rules that hold in state 0, as both grips have; a
// part without one would blend clNone into the dot.
std::array<TNoltGripPixel, 7> NoltGripDot(TNoltElement grip)
{
    const TColor face = NoltGrayColor(grip, TNoltPart::Face, 0);
    const TColor dark = NoltGrayColor(grip, TNoltPart::Shadow, 0);
    const TColor light = NoltGrayColor(grip, TNoltPart::Light, 0);
    // The weight is the face's share: the lower it is, the closer the pixel comes to the shade.
    // The status-bar grip swaps the two darkest pixels, so its dots look lit from the other side.
    const bool status = grip == TNoltElement::StatusGrip;
    // Weight 16 leaves about a sixteenth of the face, nearly the pure shade; 64 leaves about a
    // quarter.
    auto d = [&](int weight) { return BlendColors(face, dark, weight); };
    auto h = [&](int weight) { return BlendColors(face, light, weight); };
    // Four dark pixels form a 2 by 2 block and three light ones wrap its lower right side, within
    // a 3 by 3 square. The corners (2, 0) and (0, 2) are not listed and keep the background.
    return {{
        {0, 0, d(status ? 16 : 64)},
        {0, 1, d(32)},
        {1, 0, d(48)},
        {1, 1, d(status ? 64 : 16)},
        {1, 2, h(72)},
        {2, 2, h(128)},
        {2, 1, h(96)},
    }};
}

} // namespace kit
