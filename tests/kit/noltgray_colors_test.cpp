/*
 * Checks the theme's colours in two steps. The rule tests compare which palette slots, or mixtures
 * of slots, NoltGrayRule gives for an element, part and state, and so need no particular palette.
 * The colour tests use a fixture that sets a known base colour and check the actual values from
 * NoltGrayFill, NoltGrayColor and NoltGripDot. The tables are the expected theme itself: a rule
 * that is changed on purpose has to be changed here too.
 */
#include "kit/noltgray_colors.h"

#include "kit/color_math.h"
#include "kit/kit_palette.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using namespace kit;
using E = TNoltElement;
using P = TNoltPart;
using K = TNoltFillKind;

namespace {

constexpr TNoltStates N = 0;
constexpr TNoltStates H = nsHot;
constexpr TNoltStates Pr = nsPressed;
constexpr TNoltStates C = nsChecked;
constexpr TNoltStates D = nsDisabled;

constexpr TNoltInk kNone{};
constexpr TNoltInk kPressedDither = Blended(kcBtnHighlight, kcBtnFace, 128);
// The weight belongs to the first colour, so 192 gives a lighter mixture, nearer to the highlight,
// than the 128 used for pressed buttons.
constexpr TNoltInk kHotDither = Blended(kcBtnHighlight, kcBtnFace, 192);

// One line of the expected rule table: the slots (or mixtures of slots) an element's part takes
// in a state. kind None means nothing is painted.
struct RuleCase
{
    // The inks default to kNone, so a row names only those its kind needs: none for None, one for
    // Solid, two for Gradient and Dither.
    E element;
    P part;
    TNoltStates states;
    K kind;
    TNoltInk first = kNone;
    TNoltInk second = kNone;
};

// The enumerators are printed as plain numbers, so a failure has to be matched with their order in
// the enumerations.
std::string Describe(const RuleCase &c)
{
    return "element " + std::to_string(static_cast<int>(c.element)) + ", part " +
           std::to_string(static_cast<int>(c.part)) + ", states " + std::to_string(c.states);
}

void ExpectRules(const std::vector<RuleCase> &cases)
{
    for (const RuleCase &c : cases) {
        SCOPED_TRACE(Describe(c));
        const TNoltRule *rule = NoltGrayRule(c.element, c.part, c.states);
        // No rule at all and a rule of kind None both count as unpainted. Either way the resolved
        // fill must equal a default one, so that callers need not tell the two apart.
        if (c.kind == K::None) {
            EXPECT_TRUE(rule == nullptr || rule->kind == K::None);
            EXPECT_EQ(NoltGrayFill(c.element, c.part, c.states), TNoltFill{});
            continue;
        }
        // A missing rule ends the whole table here, as the lines below read through the pointer.
        // Wrong kinds or inks are reported and the loop goes on.
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->kind, c.kind);
        EXPECT_EQ(rule->first, c.first);
        // A solid fill uses only the first ink, so its second one is left unchecked.
        if (c.kind != K::Solid) {
            EXPECT_EQ(rule->second, c.second);
        }
    }
}

// Buttons of toolbars and the image column of menu items share their faces and frames.
std::vector<RuleCase> ButtonCases(E e)
{
    // Disabled wins over the other states: face and frame vanish even with checked or pressed set.
    // Checked alone gives the solid kcInfoBk face with kcInfoText marks, but checked and hot
    // together look like pressed, so the mark goes back to kcBtnText.
    return {
        {e, P::Face, N, K::None},
        {e, P::Face, H, K::Dither, Ink(kcBtnFace), kHotDither},
        {e, P::Face, Pr, K::Dither, kPressedDither, Ink(kcBtnHighlight)},
        {e, P::Face, Pr | H, K::Dither, kPressedDither, Ink(kcBtnHighlight)},
        {e, P::Face, C, K::Solid, Ink(kcInfoBk)},
        {e, P::Face, C | H, K::Dither, kPressedDither, Ink(kcBtnHighlight)},
        {e, P::Face, D, K::None},
        {e, P::Face, D | H, K::None},
        {e, P::Face, D | C, K::None},
        {e, P::Face, D | Pr, K::None},
        {e, P::Frame, N, K::None},
        {e, P::Frame, H, K::Solid, Blended(kcBtnShadow, kcBtnFace, 192)},
        {e, P::Frame, Pr, K::Solid, Ink(kc3DDkShadow)},
        {e, P::Frame, C, K::Solid, Ink(kc3DDkShadow)},
        {e, P::Frame, C | H, K::Solid, Ink(kc3DDkShadow)},
        {e, P::Frame, D | H, K::None},
        {e, P::Frame, D | C, K::None},
        {e, P::Mark, N, K::Solid, Ink(kcBtnText)},
        {e, P::Mark, H, K::Solid, Ink(kcBtnText)},
        {e, P::Mark, Pr, K::Solid, Ink(kcBtnText)},
        {e, P::Mark, C, K::Solid, Ink(kcInfoText)},
        {e, P::Mark, C | H, K::Solid, Ink(kcBtnText)},
        {e, P::Mark, D, K::Solid, Ink(kcGrayText)},
        {e, P::Mark, D | C, K::Solid, Ink(kcGrayText)},
    };
}

class NoltGrayColors : public ::testing::Test
{
protected:
    // The hexadecimal values in the tests below hold only for this base colour. The palette is
    // shared, so TearDown puts it back for tests that follow.
    void SetUp() override { KitSetBaseColor(KitDefaultBlue); }
    void TearDown() override { KitResetPalette(); }
};

} // namespace

TEST(NoltGrayRules, MenuBarAndMenus)
{
    // Combined states are where the rules differ. A disabled menu bar item keeps its highlight
    // face when hot but not when pressed, and its text stays gray. An inactive one has gray text
    // until it is hot. A disabled menu item under the mouse changes its text from kcGrayText to
    // kcBtnShadow.
    ExpectRules({
        {E::MenuBar, P::Face, N, K::Gradient, Blended(kcMenu, kcBtnShadow, 64), Ink(kcMenu)},
        {E::MenuBar, P::Face, D, K::Gradient, Blended(kcMenu, kcBtnShadow, 64), Ink(kcMenu)},

        {E::MenuBarItem, P::Face, N, K::None},
        {E::MenuBarItem, P::Face, H, K::Solid, Ink(kcHighlight)},
        {E::MenuBarItem, P::Face, Pr, K::Solid, Ink(kcHighlight)},
        {E::MenuBarItem, P::Face, C, K::None},
        {E::MenuBarItem, P::Face, D, K::None},
        {E::MenuBarItem, P::Face, D | H, K::Solid, Ink(kcHighlight)},
        {E::MenuBarItem, P::Face, D | Pr, K::None},
        {E::MenuBarItem, P::Text, N, K::Solid, Ink(kcMenuText)},
        {E::MenuBarItem, P::Text, H, K::Solid, Ink(kcHighlightText)},
        {E::MenuBarItem, P::Text, Pr, K::Solid, Ink(kcHighlightText)},
        {E::MenuBarItem, P::Text, D, K::Solid, Ink(kcGrayText)},
        {E::MenuBarItem, P::Text, D | H, K::Solid, Ink(kcGrayText)},
        {E::MenuBarItem, P::Text, nsInactive, K::Solid, Ink(kcGrayText)},
        {E::MenuBarItem, P::Text, nsInactive | H, K::Solid, Ink(kcHighlightText)},

        {E::MenuItem, P::Face, N, K::None},
        {E::MenuItem, P::Face, H, K::Solid, Ink(kcHighlight)},
        {E::MenuItem, P::Face, C, K::None},
        {E::MenuItem, P::Face, D | H, K::Solid, Ink(kcHighlight)},
        {E::MenuItem, P::Text, N, K::Solid, Ink(kcMenuText)},
        {E::MenuItem, P::Text, H, K::Solid, Ink(kcHighlightText)},
        {E::MenuItem, P::Text, C, K::Solid, Ink(kcMenuText)},
        {E::MenuItem, P::Text, D, K::Solid, Ink(kcGrayText)},
        {E::MenuItem, P::Text, D | H, K::Solid, Ink(kcBtnShadow)},
        {E::MenuItem, P::Mark, N, K::Solid, Ink(kcMenuText)},
        {E::MenuItem, P::Mark, H, K::Solid, Ink(kcHighlightText)},
        {E::MenuItem, P::Mark, D, K::Solid, Blended(kcBtnShadow, kcBtnFace, 210)},
        {E::MenuItem, P::Mark, D | H, K::Solid, Ink(kcBtnShadow)},

        {E::MenuSeparator, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::MenuFrame, P::Frame, N, K::Solid, Darkened(kcBtnShadow, 127)},
        {E::MenuFrame, P::Face, N, K::Solid, Ink(kcMenu)},

        {E::MenuScrollButton, P::Face, N, K::Solid, Ink(kcBtnFace)},
        {E::MenuScrollButton, P::Face, H, K::Dither, Ink(kcBtnFace), Ink(kcBtnHighlight)},
        {E::MenuScrollButton, P::Frame, H, K::Solid, Blended(kcWindow, kcBtnShadow, 64)},
        {E::MenuScrollButton, P::Mark, N, K::Solid, Ink(kcBtnText)},
    });
    ExpectRules(ButtonCases(E::MenuImageColumn));
}

TEST(NoltGrayRules, ToolbarsAndTheirButtons)
{
    ExpectRules(ButtonCases(E::ToolbarButton));
    // Texts take the same inks as the marks in ButtonCases. The close button differs from a
    // toolbar button in that its pressed face is solid, without a dither.
    ExpectRules({
        {E::ToolbarButton, P::Text, N, K::Solid, Ink(kcBtnText)},
        {E::ToolbarButton, P::Text, H, K::Solid, Ink(kcBtnText)},
        {E::ToolbarButton, P::Text, Pr, K::Solid, Ink(kcBtnText)},
        {E::ToolbarButton, P::Text, C, K::Solid, Ink(kcInfoText)},
        {E::ToolbarButton, P::Text, C | H, K::Solid, Ink(kcBtnText)},
        {E::ToolbarButton, P::Text, D, K::Solid, Ink(kcGrayText)},

        {E::Toolbar, P::Face, N, K::Gradient, Ink(kcBtnFace), Ink(kcBtnFaceDark)},
        {E::Toolbar, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
        {E::Toolbar, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::ToolbarSeparator, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::ToolbarSeparator, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
        {E::ToolbarGrip, P::Face, N, K::Solid, Ink(kcBtnFace)},
        {E::ToolbarGrip, P::Shadow, N, K::Solid, Shifted(kcBtnFace, -48)},
        {E::ToolbarGrip, P::Light, N, K::Solid, Shifted(kcBtnFace, 32)},

        {E::FloatingFrame, P::Frame, N, K::Solid, Darkened(kcBtnShadow, 127)},
        {E::FloatingFrame, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
        {E::FloatingFrame, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::FloatingCaption, P::Face, N, K::Solid, Ink(kcBtnFace)},
        {E::FloatingCaption, P::Light, N, K::Solid, Ink(kcBtnFace)},
        {E::FloatingCaption, P::Shadow, N, K::Solid, Blended(kcBtnShadow, kcBtnFace, 210)},
        {E::FloatingCaption, P::Text, N, K::Solid, Ink(kcBtnText)},

        {E::CloseButton, P::Face, N, K::None},
        {E::CloseButton, P::Face, H, K::Dither, Ink(kcBtnFace), kHotDither},
        {E::CloseButton, P::Face, Pr, K::Solid, Ink(kcBtnHighlight)},
        {E::CloseButton, P::Face, Pr | H, K::Solid, Ink(kcBtnHighlight)},
        {E::CloseButton, P::Face, D | H, K::None},
        {E::CloseButton, P::Frame, N, K::None},
        {E::CloseButton, P::Frame, H, K::Solid, Ink(kcBtnShadow)},
        {E::CloseButton, P::Frame, Pr, K::Solid, Ink(kcBtnShadow)},
        {E::CloseButton, P::Mark, N, K::Solid, Ink(kcBtnText)},
        {E::CloseButton, P::Mark, D, K::Solid, Ink(kcGrayText)},

        {E::DockPanel, P::Band, N, K::Gradient, Ink(kcBtnHighlight), Ink(kcBtnFace)},
        {E::DockPanel, P::Frame, N, K::Solid, Ink(kcBtnShadow)},
        {E::DockPanel, P::Text, N, K::Solid, Ink(kcBtnText)},
    });
}

TEST(NoltGrayRules, EditItemsAndCheckBoxes)
{
    // Pressing an edit button swaps the two ends of its gradient, and being hot shifts both by 32;
    // a disabled one ignores the press. A spin button keeps its gradient when pressed and loses
    // its face when disabled, as an edit item does.
    ExpectRules({
        {E::EditItem, P::Face, N, K::Solid, Ink(kcWindow)},
        {E::EditItem, P::Face, H, K::Solid, Ink(kcWindow)},
        {E::EditItem, P::Face, D, K::None},
        {E::EditItem, P::Text, N, K::Solid, Ink(kcWindowText)},
        {E::EditItem, P::Text, D, K::Solid, Ink(kcGrayText)},

        {E::EditButton, P::Face, N, K::Gradient, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)},
        {E::EditButton, P::Face, H, K::Gradient, Shifted(kcBtnHighlight, 32), Shifted(kcBtnFaceDark, 32)},
        {E::EditButton, P::Face, Pr, K::Gradient, Ink(kcBtnFaceDark), Ink(kcBtnHighlight)},
        {E::EditButton, P::Face, Pr | H, K::Gradient, Ink(kcBtnFaceDark), Ink(kcBtnHighlight)},
        {E::EditButton, P::Face, D | Pr, K::Gradient, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)},
        {E::EditButton, P::Mark, N, K::Solid, Ink(kcBtnText)},
        {E::EditButton, P::Mark, D, K::Solid, Ink(kcGrayText)},
        {E::EditButton, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::EditButton, P::Light, N, K::Solid, Ink(kcBtnHighlight)},

        {E::SpinButton, P::Face, N, K::Gradient, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)},
        {E::SpinButton, P::Face, Pr, K::Gradient, Ink(kcBtnHighlight), Ink(kcBtnFaceDark)},
        {E::SpinButton, P::Face, D, K::None},
        {E::SpinButton, P::Mark, N, K::Solid, Ink(kcBtnText)},
        {E::SpinButton, P::Mark, D, K::Solid, Ink(kcBtnShadow)},

        {E::CheckBox, P::Face, N, K::Solid, Ink(kcWindow)},
        {E::CheckBox, P::Face, C, K::Solid, Ink(kcWindow)},
        {E::CheckBox, P::Face, D | C, K::Solid, Ink(kcBtnFace)},
        {E::CheckBox, P::Mark, C, K::Solid, Ink(kcBtnText)},
        {E::CheckBox, P::Mark, C | H, K::Solid, Ink(kcBtnText)},
        {E::CheckBox, P::Mark, nsMixed, K::Solid, Ink(kcBtnShadow)},
        {E::CheckBox, P::Mark, D | C, K::Solid, Ink(kcGrayText)},
        {E::CheckBox, P::Frame, N, K::Solid, Ink(kcBtnFace)},
        {E::CheckBox, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
    });
}

TEST(NoltGrayRules, StatusBar)
{
    // This gradient ends in the highlight, while the toolbar's runs from the same face colour to
    // kcBtnFaceDark.
    ExpectRules({
        {E::StatusBar, P::Face, N, K::Gradient, Ink(kcBtnFace), Ink(kcBtnHighlight)},
        {E::StatusBar, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::StatusBar, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
        {E::StatusPanel, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::StatusPanel, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
        {E::StatusGrip, P::Face, N, K::Solid, Ink(kcBtnFace)},
        {E::StatusGrip, P::Shadow, N, K::Solid, Ink(kcBtnShadow)},
        {E::StatusGrip, P::Light, N, K::Solid, Ink(kcBtnHighlight)},
    });
}

TEST(NoltGrayRules, BackgroundsLinesAndGripsIgnoreTheState)
{
    // Parts the theme paints the same whatever the state of the element they belong to.
    const std::pair<E, P> fixed[] = {
        {E::MenuBar, P::Face},           {E::MenuSeparator, P::Shadow},    {E::MenuFrame, P::Frame},
        {E::MenuFrame, P::Face},         {E::MenuScrollButton, P::Frame},  {E::MenuScrollButton, P::Mark},
        {E::Toolbar, P::Face},           {E::Toolbar, P::Light},           {E::Toolbar, P::Shadow},
        {E::ToolbarSeparator, P::Light}, {E::ToolbarSeparator, P::Shadow}, {E::ToolbarGrip, P::Face},
        {E::ToolbarGrip, P::Light},      {E::ToolbarGrip, P::Shadow},      {E::FloatingFrame, P::Frame},
        {E::FloatingFrame, P::Light},    {E::FloatingFrame, P::Shadow},    {E::DockPanel, P::Band},
        {E::DockPanel, P::Frame},        {E::EditButton, P::Light},        {E::EditButton, P::Shadow},
        {E::CheckBox, P::Frame},         {E::CheckBox, P::Shadow},         {E::StatusBar, P::Face},
        {E::StatusBar, P::Light},        {E::StatusBar, P::Shadow},        {E::StatusPanel, P::Light},
        {E::StatusPanel, P::Shadow},     {E::StatusGrip, P::Face},         {E::StatusGrip, P::Light},
        {E::StatusGrip, P::Shadow},      {E::FloatingCaption, P::Face},    {E::FloatingCaption, P::Light},
        {E::FloatingCaption, P::Shadow}, {E::FloatingCaption, P::Text},
    };
    const TNoltStates states[] = {H, Pr, C, D, H | Pr, C | H, D | H, D | C, nsInactive};
    for (const auto &[element, part] : fixed) {
        // The kind is only there to fill the structure; Describe does not print it.
        SCOPED_TRACE(Describe({element, part, N, K::None}));
        const TNoltRule *plain = NoltGrayRule(element, part, N);
        ASSERT_NE(plain, nullptr);
        EXPECT_NE(plain->kind, K::None);
        // Pointers are compared, not contents: each state has to lead to the very same rule object
        // as no state. A second rule with equal inks would fail.
        for (TNoltStates state : states)
            EXPECT_EQ(NoltGrayRule(element, part, state), plain) << "states " << state;
    }
}

TEST_F(NoltGrayColors, InksResolveAgainstThePaletteOfTheMoment)
{
    // Default blue: BtnFace F5E6D6, BtnShadow C5B6A6, Highlight 918272.
    EXPECT_EQ(NoltGrayFill(E::MenuItem, P::Face, nsHot), (TNoltFill{K::Solid, 0x918272, bv::clNone}));
    // The first channel is 0xC5 = 197, and 197 * 127 / 256 rounded down is 97 = 0x61.
    EXPECT_EQ(NoltGrayColor(E::MenuFrame, P::Frame, 0), 0x615A52);    // blend with black, weight 127
    EXPECT_EQ(NoltGrayColor(E::ToolbarGrip, P::Shadow, 0), 0xC5B6A6); // BtnFace - 48
    // 0xF5 + 0x20 and 0xE6 + 0x20 pass 0xFF and stop there, while 0xD6 + 0x20 = 0xF6 still fits.
    EXPECT_EQ(NoltGrayColor(E::ToolbarGrip, P::Light, 0), 0xFFFFF6);  // BtnFace + 32, clamped
    // The soft shadow: blend(BtnShadow, BtnFace, 210), on disabled submenu arrows and caption bands.
    EXPECT_EQ(NoltGrayColor(E::MenuItem, P::Mark, nsDisabled), 0xCCBDAD);
    // The values fit weights of 210 and 255 - 210 = 45, divided by 256 and rounded down. For the
    // first channel, (197 * 210 + 245 * 45) / 256 gives 204 = 0xCC.
    EXPECT_EQ(NoltGrayColor(E::FloatingCaption, P::Shadow, 0), 0xCCBDAD);
    // The darker end is the face less 0x20 in each channel: F5 to D5, E6 to C6, D6 to B6. With
    // KitWindowsStyle below the step is only 16.
    EXPECT_EQ(NoltGrayFill(E::Toolbar, P::Face, 0), (TNoltFill{K::Gradient, 0xF5E6D6, 0xD5C6B6}));
    EXPECT_EQ(NoltGrayColor(E::MenuItem, P::Face, 0), bv::clNone);

    KitSetBaseColor(KitWindowsStyle);
    EXPECT_EQ(NoltGrayColor(E::MenuItem, P::Face, nsHot), bv::clHighlight);
    EXPECT_EQ(NoltGrayFill(E::Toolbar, P::Face, 0).second, ShiftColor(bv::clBtnFace, -16));
}

TEST_F(NoltGrayColors, GripDotsAreDarkTopLeftAndLightBottomRight)
{
    // The toolbar grip's dark is the face less 48, the size grip's is the button shadow. At this
    // base colour both come to the same value.
    const TColor face = 0xF5E6D6, dark = 0xC5B6A6, shadow = 0xC5B6A6, light = 0xFFFFF6;
    auto at = [](const std::array<TNoltGripPixel, 7> &dot, int dx, int dy) {
        for (const TNoltGripPixel &pixel : dot)
            if (pixel.dx == dx && pixel.dy == dy)
                return pixel.color;
        // A dot lists just seven pixels, so a place it leaves out reads as clNone, as (2, 0) does
        // below.
        return bv::clNone;
    };
    const auto toolbar = NoltGripDot(E::ToolbarGrip);
    EXPECT_EQ(at(toolbar, 0, 0), BlendColors(face, dark, 64));
    // The weight counts for the face, so a smaller one is darker: in the first channel 16 gives
    // about 199 and 64 about 208, between 197 for dark and 245 for the face.
    EXPECT_EQ(at(toolbar, 1, 1), BlendColors(face, dark, 16));
    EXPECT_EQ(at(toolbar, 2, 2), BlendColors(face, light, 128));
    EXPECT_EQ(at(toolbar, 2, 0), bv::clNone);
    // The size grip swaps the two darkest pixels and takes the plain shadow and highlight.
    const auto status = NoltGripDot(E::StatusGrip);
    // Here the corner is the darkest pixel and the middle one is lighter, the reverse of the
    // toolbar's dot.
    EXPECT_EQ(at(status, 0, 0), BlendColors(face, shadow, 16));
    EXPECT_EQ(at(status, 1, 1), BlendColors(face, shadow, 64));
    EXPECT_EQ(at(status, 1, 2), BlendColors(face, light, 72));
}
