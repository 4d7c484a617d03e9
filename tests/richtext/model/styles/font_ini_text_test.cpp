/*
 * Checks the one-line text form of a font and the copying of font properties between TFont and
 * TFontInfo. The text has six fields split by commas: name, height, style letters, pitch, colour
 * and charset. FontToIniText writes them and IniTextToFont stores them into an existing font from
 * left to right, so a short or bad text can leave that font partly changed.
 */
#include "richtext/model/styles/font_ini_text.h"

#include "richtext/model/streaming/persistent.h"
#include "richtext/model/styles/font_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using bv::platform::TFont;
using bv::platform::TFontPitch;

TEST(FontIniText, StyleLetters)
{
    EXPECT_EQ(FontStylesToLetters({}), "");
    // The letters come out in the fixed order B, I, U, S, whatever the order in the set.
    EXPECT_EQ(FontStylesToLetters({fsStrikeOut, fsBold, fsUnderline, fsItalic}), "BIUS");
    // Reading ignores case and skips characters that are no style letter.
    EXPECT_EQ(LettersToFontStyles("s?b x"), (TFontStyles{fsBold, fsStrikeOut}));
    EXPECT_EQ(LettersToFontStyles("iU"), (TFontStyles{fsItalic, fsUnderline}));
}

TEST(FontIniText, FontsRoundTripThroughTheirText)
{
    TFont font;
    font.Name = "Arial";
    font.Height = -13;
    font.Style = TFontStyles{fsBold, fsItalic}.Bits();
    font.Color = bv::clRed;
    font.Charset = 0;
    EXPECT_EQ(FontToIniText(font), "Arial,-13,BI,0,clRed,0");
    // A colour without a name is written as a dollar sign and eight hexadecimal digits.
    font.Color = 0x12AB34;
    font.Pitch = TFontPitch::fpFixed;
    EXPECT_EQ(FontToIniText(font), "Arial,-13,BI,2,$0012AB34,0");

    TFont read;
    IniTextToFont(FontToIniText(font), read);
    EXPECT_EQ(read.Name, "Arial");
    EXPECT_EQ(read.Height, -13);
    EXPECT_EQ(read.Style, font.Style);
    EXPECT_EQ(read.Pitch, TFontPitch::fpFixed);
    EXPECT_EQ(read.Color, 0x12AB34);
    EXPECT_EQ(read.Charset, 0);

    // Text after the sixth field is ignored.
    IniTextToFont("Arial,-13,BI,0,clRed,0,extra", read);
    EXPECT_EQ(read.Color, bv::clRed);
}

TEST(FontIniText, ShortAndBadTexts)
{
    TFont font;
    const TFont original = font;
    // Fields missing from the text keep the values the font had.
    IniTextToFont("Arial", font);
    EXPECT_EQ(font.Name, "Arial");
    EXPECT_EQ(font.Height, original.Height);
    EXPECT_EQ(font.Color, original.Color);

    try {
        IniTextToFont("Tahoma,big,B", font);
        FAIL() << "a height that is no number was accepted";
    } catch (const EConvertError &e) {
        EXPECT_STREQ(e.what(), "'big' is not a valid integer value");
    }
    EXPECT_EQ(font.Name, "Tahoma"); // fields before the bad one are set
    // The height and the empty style field are acceptable here; the unknown colour name raises the
    // error.
    EXPECT_THROW(IniTextToFont("A,1,,0,clNoSuchColour,0", font), EConvertError);
}

TEST(FontIniText, TextStylesAssignFromAndToFonts)
{
    TFont font;
    font.Name = "Tahoma";
    font.SetSize(12);
    font.Color = bv::clBlue;
    font.Style = TFontStyles{fsUnderline}.Bits();
    font.Charset = 204;
    TFontInfo style;
    // TFont has no vertical shift, so AssignFont must leave this value alone.
    style.VShift = 7;
    style.AssignFont(font);
    EXPECT_EQ(style.FontName, "Tahoma");
    EXPECT_EQ(style.Size, 12);
    EXPECT_EQ(style.Color, bv::clBlue);
    EXPECT_EQ(style.Style, TFontStyles{fsUnderline});
    EXPECT_EQ(style.Charset, 204);
    EXPECT_EQ(style.VShift, 7);

    style.Size = 20;
    style.Style = {fsBold};
    TFont out;
    style.AssignToFont(out);
    EXPECT_EQ(out.Name, "Tahoma");
    EXPECT_EQ(out.Size(), 20);
    EXPECT_EQ(out.Style, TFontStyles{fsBold}.Bits());
    EXPECT_EQ(out.Charset, 204);
}

} // namespace
} // namespace dv
