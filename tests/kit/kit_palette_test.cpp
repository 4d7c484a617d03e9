/*
 * Checks how the kit palette is derived from one base colour. KitSetBaseColor fills a process-wide
 * table of slots, which the tests read through KitPalette or KitColor and compare with literal
 * values or with KitStartupPalette. A slot holds either a plain RGB value or a reference to a
 * system colour, and the tests compare the stored form, so a reference and the RGB value it
 * currently resolves to count as different. The fixture resets the table after each test, since
 * they all share it.
 */
#include "kit/kit_palette.h"

#include "platform/sys_color.h"

#include <QGuiApplication>
#include <QPalette>
#include <gtest/gtest.h>
#include <map>

using namespace bv;
using namespace kit;

namespace {

// Leaves the process-wide palette as the other tests expect to find it.
class KitPaletteTest : public ::testing::Test
{
protected:
    void TearDown() override { KitResetPalette(); }
};

using SlotValues = std::map<TKitColor, TColor>;

void ExpectSlots(const TKitPalette &palette, const SlotValues &expected, const char *what)
{
    // Only the listed slots are compared, so a case can leave out those it does not care about.
    // std::hex stays in force for the rest of the message, so the expected value is printed in
    // hexadecimal too.
    for (const auto &[slot, value] : expected)
        EXPECT_EQ(palette[slot], value) << what << ": slot " << KitColorName(slot) << " is " << std::hex
                                        << palette[slot] << ", expected " << value;
}

// The slots that keep their system colour for every base other than Windows style.
void ExpectSystemSlotsKept(const TKitPalette &palette)
{
    for (TKitColor slot : {kcActiveCaption, kcInactiveCaption, kcWindowFrame, kcCaptionText, kcActiveBorder,
                           kcInactiveBorder, kcAppWorkSpace, kcInactiveCaptionText, kcInfoText, kcInfoBk, kcHotLight,
                           kcGradientActiveCaption, kcGradientInactiveCaption, kcMenuHighlight, kcMenuBar})
        EXPECT_EQ(palette[slot], KitStartupPalette()[slot]) << KitColorName(slot);
}

} // namespace

TEST_F(KitPaletteTest, StartupTableHoldsSystemColours)
{
    const SlotValues expected = {
        {kcBtnFace, clBtnFace},           {kcBtnFaceDark, clBtnFace},
        {kcBtnHighlight, clBtnHighlight}, {kcBtnShadow, clBtnShadow},
        {kc3DShadow, clBtnShadow},        {kc3DDkShadow, cl3DDkShadow},
        {kc3DLight, cl3DLight},           {kcMenu, clMenu},
        {kcMenuText, clMenuText},         {kcHighlightText, clHighlightText},
        {kcHighlight, clHighlight},       {kcScrollBar, clScrollBar},
        {kcBackground, clBackground},     {kcWindow, clWindow},
        {kcWindowText, clWindowText},     {kcGrayText, clGrayText},
        {kcBtnText, clBtnText},           {kcInfoBk, clInfoBk},
        {kcHotLight, clHotLight},         {kcMenuBar, clMenuBar},
    };
    ExpectSlots(KitPalette(), expected, "start-up");
    EXPECT_TRUE(KitIsWindowsStyle());
}

TEST_F(KitPaletteTest, WindowsStyleFreezesTwoSlotsFromTheSystemColours)
{
    KitSetBaseColor(KitWindowsStyle);
    TKitPalette expected = KitStartupPalette();
    expected[kcBtnFaceDark] = RGBColor(196, 192, 184); // button face (212, 208, 200) - 16
    expected[kcGrayText] = 0x646464;                   // menu text black + 100
    EXPECT_EQ(KitPalette(), expected);
    EXPECT_TRUE(KitIsWindowsStyle());
}

TEST_F(KitPaletteTest, WindowsStyleSetAgainFollowsChangedSystemColours)
{
    // Kept so that the application palette can be put back, as it is shared by the whole test
    // program just like the system colour source.
    const QPalette saved = QGuiApplication::palette();
    platform::SetSysColorSource(platform::SysColorSource::ApplicationPalette);
    QPalette changed = saved;
    changed.setColor(QPalette::Active, QPalette::Button, QColor(100, 110, 120));
    changed.setColor(QPalette::Active, QPalette::Text, QColor(10, 20, 30));
    QGuiApplication::setPalette(changed);

    KitSetBaseColor(KitWindowsStyle);
    // A copy, because the palette is compared only after the system colours have been restored.
    const TKitPalette after = KitPalette();

    QGuiApplication::setPalette(saved);
    platform::SetSysColorSource(platform::SysColorSource::WindowsDefaults);

    // The two computed slots follow the changed palette: the button face (100, 110, 120) less 16
    // gives (84, 94, 104), and the text (10, 20, 30) plus 100 gives (110, 120, 130).
    EXPECT_EQ(after[kcBtnFaceDark], RGBColor(84, 94, 104));
    EXPECT_EQ(after[kcGrayText], RGBColor(110, 120, 130));
    TKitPalette references = KitStartupPalette();
    references[kcBtnFaceDark] = after[kcBtnFaceDark];
    references[kcGrayText] = after[kcGrayText];
    // Apart from the two computed slots, the table still holds the start-up references rather than
    // colours resolved while the changed palette was in force.
    EXPECT_EQ(after, references);
}

// Slots are offsets from the base, held within 0 to 255 per channel. For a light base, text is the
// base less 200, the highlight is the base less 100, and grey text is the text plus 100: with
// 0x646464 they are 0, 0 and 0x64. A dark base turns the signs round: with 0x636363 the text is 99
// + 200, held at 0xFF, the highlight is 99 + 100 = 0xC7, and grey text is 255 - 100 = 0x9B.
TEST_F(KitPaletteTest, LightAndDarkBasesDeriveTheirSlots)
{
    struct Case
    {
        TColor base;
        SlotValues expected;
    } cases[] = {
        {KitDefaultBlue,
         {{kcBtnFace, 0xF5E6D6},
          {kcBtnFaceDark, 0xD5C6B6},
          {kcBtnHighlight, 0xFFFFF6},
          {kcBtnShadow, 0xC5B6A6},
          {kc3DShadow, 0xC5B6A6},
          {kc3DDkShadow, 0xB5A696},
          {kc3DLight, 0xFFFFFF},
          {kcMenu, 0xF5E6D6},
          {kcScrollBar, 0xF5E6D6},
          {kcBackground, 0xC5B6A6},
          {kcWindow, 0xFFFFFF},
          {kcWindowText, 0x2D1E0E},
          {kcHighlightText, 0xFFFFFF},
          {kcHighlight, 0x918272},
          {kcMenuText, 0x2D1E0E},
          {kcGrayText, 0x918272},
          {kcBtnText, 0x2D1E0E}}},
        // Lightness exactly 100 counts as light.
        {0x646464,
         {{kcWindow, 0xFFFFFF},
          {kcWindowText, 0x000000},
          {kcHighlight, 0x000000},
          {kcHighlightText, 0xFFFFFF},
          {kcGrayText, 0x646464},
          {kcBtnFaceDark, 0x444444}}},
        {0x636363,
         {{kcWindow, 0x838383},
          {kcWindowText, 0xFFFFFF},
          {kcHighlightText, 0x000000},
          {kcHighlight, 0xC7C7C7},
          {kcMenuText, 0xFFFFFF},
          {kcGrayText, 0x9B9B9B},
          {kcBtnText, 0xFFFFFF}}},
        {clWhite,
         {{kcWindowText, 0x373737},
          {kcMenuText, 0x373737},
          {kcHighlight, 0x9B9B9B},
          {kcGrayText, 0x9B9B9B},
          {kcBtnHighlight, 0xFFFFFF},
          {kc3DDkShadow, 0xBFBFBF}}},
        {clBlack,
         {{kcWindow, 0x202020},
          {kcWindowText, 0xC8C8C8},
          {kcMenuText, 0xC8C8C8},
          {kcHighlight, 0x646464},
          {kcGrayText, 0x646464},
          {kcHighlightText, 0x000000},
          {kcBtnShadow, 0x000000}}},
        // A pink of the theme colour set: (255, 193, 255).
        {RGBColor(255, 193, 255),
         {{kcBtnFaceDark, RGBColor(223, 161, 223)},
          {kcWindow, 0xFFFFFF},
          {kcWindowText, RGBColor(55, 0, 55)},
          {kcGrayText, RGBColor(155, 100, 155)}}},
    };
    for (const auto &c : cases) {
        // There is no reset between cases, so this also shows that a base is not mixed with what
        // the previous one left behind.
        KitSetBaseColor(c.base);
        ExpectSlots(KitPalette(), c.expected, QByteArray::number(c.base, 16).constData());
        ExpectSystemSlotsKept(KitPalette());
        EXPECT_FALSE(KitIsWindowsStyle());
    }
}

TEST_F(KitPaletteTest, SystemColourBaseKeepsItsReferenceWhereTheBaseIsCopied)
{
    KitSetBaseColor(clWindow); // white on the Windows defaults, but as a reference
    const TKitPalette &p = KitPalette();
    EXPECT_EQ(p[kcBtnFace], clWindow);
    EXPECT_EQ(p[kcMenu], clWindow);
    EXPECT_EQ(p[kcScrollBar], clWindow);
    // A computed slot cannot stay a reference: white is resolved first, then 255 - 32 = 0xDF in
    // each channel.
    EXPECT_EQ(p[kcBtnFaceDark], 0xDFDFDF);
    EXPECT_EQ(p[kcWindowText], 0x373737);
    EXPECT_FALSE(KitIsWindowsStyle());
}

TEST_F(KitPaletteTest, ButtonFaceAsRgbIsNotWindowsStyle)
{
    // The same colour as the Windows style base but without the reference. The style is recognised
    // by the stored value, not by how it looks.
    const TColor faceRgb = platform::ColorToRGB(clBtnFace);
    KitSetBaseColor(faceRgb);
    EXPECT_FALSE(KitIsWindowsStyle());
    EXPECT_EQ(KitColor(kcWindowText), RGBColor(12, 8, 0)); // derived: (212, 208, 200) - 200
}
