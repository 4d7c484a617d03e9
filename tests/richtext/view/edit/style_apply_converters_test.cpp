/*
 * Checks the functions that turn one style number into another when a style, a template or a
 * handler is applied, and the recoding of text that goes with a change of style.
 * StyleConverterForMode picks a converter for a mode, and the converter answers through a
 * reference, with an existing number or that of a style it adds to the TDVStyle. The template
 * tests therefore watch the number of styles as well as the answer, since a conversion that reuses
 * or keeps a style must not grow the list.
 */
#include "richtext/view/edit/style_apply_converters.h"

#include "../format/formatted_test_document.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/styles/style_template.h"
#include "richtext/model/text/item_text.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

// The answer of converter for style styleNo (where the answer starts).
int Convert(const TDVStyleConversionProc &converter, int styleNo, int userData, bool appliedToText = true,
            bool recursive = false, int paraNo = 0)
{
    // Starts as the old number, so a converter that writes nothing leaves the style as it is.
    int newStyleNo = styleNo;
    converter(nullptr, styleNo, paraNo, userData, appliedToText, newStyleNo, recursive);
    return newStyleNo;
}

TEST(StyleApplyConverters, FixedStyleSparesProtectedTextButNotTheCurrentStyle)
{
    TDVStyle style;
    style.TextStyles()[2]->Protection.Include(dvprStyleProtect);
    const TDVStyleConversionProc converter = StyleConverterForMode(cmTextStyle, style, {});
    ASSERT_TRUE(converter);
    EXPECT_EQ(Convert(converter, 0, 3), 3);
    // In this mode userData is the wanted style; protected style 2 answers itself instead of 3.
    EXPECT_EQ(Convert(converter, 2, 3), 2);
    // Asked for the editor's current style, a protected style is replaced all the same.
    EXPECT_EQ(Convert(converter, 2, 3, false), 3);
}

TEST(StyleApplyConverters, HandlerModesNeedAHandlerAndSeeEveryStyle)
{
    TDVStyle style;
    style.TextStyles()[2]->Protection.Include(dvprStyleProtect);
    // With no handler these modes give an empty converter, so the result has to be tested before
    // it is called.
    EXPECT_FALSE(StyleConverterForMode(cmTextConversion, style, {}));
    EXPECT_FALSE(StyleConverterForMode(cmParaConversion, style, {}));
    EXPECT_FALSE(StyleConverterForMode(cmParaStyle, style, {}));

    std::vector<std::tuple<int, int, bool>> seen;
    const TDVStyleConversionEvent handler = [&](QObject *, int styleNo, int userData, bool appliedToText,
                                                int &newStyleNo) {
        seen.emplace_back(styleNo, userData, appliedToText);
        newStyleNo = styleNo + userData;
    };
    const TDVStyleConversionProc converter = StyleConverterForMode(cmTextConversion, style, handler);
    // Style 2 is protected, yet the handler is still asked and its 2 + 1 = 3 stands.
    EXPECT_EQ(Convert(converter, 2, 1), 3);
    EXPECT_EQ(Convert(StyleConverterForMode(cmParaConversion, style, handler), 1, 4, false), 5);
    EXPECT_EQ(seen, (std::vector<std::tuple<int, int, bool>>{{2, 1, true}, {1, 4, false}}));
}

class TemplateConverterTest : public ::testing::Test
{
protected:
    TemplateConverterTest()
    {
        Bold = Style.StyleTemplates().Add();
        Bold->TextStyle().Style = {fsBold};
        Bold->TextStyle().Color = bv::clRed;
        // The valid sets go with the values: bold and red are listed here, and a converted text
        // style takes on both.
        Bold->ValidTextProperties = {dvfiBold, dvfiColor};
        Bold->ParaStyle().SpaceBefore = 12;
        Bold->ValidParaProperties1 = TDVParaInfoProperties1{dvpiSpaceBefore};
    }

    int TextCount() const { return Style.TextStyles().Count(); }

    TDVStyle Style;
    TDVStyleTemplate *Bold = nullptr;
};

TEST_F(TemplateConverterTest, TextTemplateReusesAnEqualStyleOrAddsOne)
{
    const TDVStyleConversionProc converter = StyleConverterForMode(cmTextTemplate, Style, {});
    const int before = TextCount();
    const int first = Convert(converter, 0, 0);
    ASSERT_EQ(TextCount(), before + 1);
    // A new style is appended, so its number equals the old count.
    EXPECT_EQ(first, before);
    const TFontInfo &added = *Style.TextStyles()[first];
    EXPECT_EQ(added.Style, TFontStyles{fsBold});
    EXPECT_EQ(added.Color, bv::clRed);
    EXPECT_FALSE(added.Standard);
    EXPECT_EQ(added.StyleTemplateId, Bold->GetId());
    // The same conversion again finds the style it made.
    EXPECT_EQ(Convert(converter, 0, 0), first);
    // Converting the result once more changes nothing, so applying a template twice adds no second
    // style.
    EXPECT_EQ(Convert(converter, first, 0), first);
    EXPECT_EQ(TextCount(), before + 1);
}

TEST_F(TemplateConverterTest, WholeParagraphsKeepPropertiesChangedByHand)
{
    TFontInfo &hand = *Style.TextStyles()[3];
    hand.Color = bv::clGreen;
    // This marks the green as set by hand. The last argument of Convert then decides: true keeps
    // the marked colour, false lets the template's red replace it.
    hand.ModifiedProperties = {dvfiColor};
    const TDVStyleConversionProc converter = StyleConverterForMode(cmTextTemplate, Style, {});
    const int kept = Convert(converter, 3, 0, true, true);
    const int overridden = Convert(converter, 3, 0, true, false);
    EXPECT_EQ(Style.TextStyles()[kept]->Color, bv::clGreen);
    EXPECT_EQ(Style.TextStyles()[overridden]->Color, bv::clRed);
}

TEST_F(TemplateConverterTest, ProtectedAndUnknownStylesKeepThemselves)
{
    Style.TextStyles()[1]->Protection.Include(dvprStyleProtect);
    Style.ParaStyles()[1]->Options.Include(dvpaoStyleProtect);
    const int textCount = TextCount();
    const int paraCount = Style.ParaStyles().Count();
    EXPECT_EQ(Convert(StyleConverterForMode(cmTextTemplate, Style, {}), 1, 0), 1);
    // A number beyond the end of the list comes back unchanged and adds no style.
    EXPECT_EQ(Convert(StyleConverterForMode(cmTextTemplate, Style, {}), textCount + 4, 0), textCount + 4);
    // Protection holds here although appliedToText is false, unlike in the fixed text style mode.
    EXPECT_EQ(Convert(StyleConverterForMode(cmParaTemplate, Style, {}), 1, 0, false, true), 1);
    EXPECT_EQ(TextCount(), textCount);
    EXPECT_EQ(Style.ParaStyles().Count(), paraCount);
}

TEST_F(TemplateConverterTest, ParaTemplateAppliesAndResets)
{
    const TDVStyleConversionProc converter = StyleConverterForMode(cmParaTemplate, Style, {});
    const int paraCount = Style.ParaStyles().Count();
    const int spaced = Convert(converter, 0, 0, false, true);
    ASSERT_EQ(spaced, paraCount);
    EXPECT_EQ(Style.ParaStyles()[spaced]->SpaceBefore, 12);
    EXPECT_FALSE(Style.ParaStyles()[spaced]->Standard);
    // Resetting without a default template gives back paragraph style 0's formatting, which style 0 has.
    EXPECT_EQ(Convert(converter, spaced, -1, false, true), 0);
    // Only the spaced style was added; the reset found style 0 and made nothing new.
    EXPECT_EQ(Style.ParaStyles().Count(), paraCount + 1);
}

TEST_F(TemplateConverterTest, UnknownTemplateIsAnError)
{
    const TDVStyleConversionProc converter = StyleConverterForMode(cmTextTemplate, Style, {});
    // The template number only arrives with this call, so making the converter succeeds and the
    // conversion itself throws: the fixture has one template, and 7 is not it.
    EXPECT_ANY_THROW(Convert(converter, 0, 7));
}

TEST(StyleApplyRecoding, TextFollowsTheEncodingOfTheNewStyle)
{
    testing::FormattedTestDocument document;
    TFontInfos &styles = document.Style.TextStyles();
    styles[1]->Unicode = true;
    styles[2]->Charset = 204; // Cyrillic, code page 1251
    const QByteArray privet = WideStringToRawUnicode(QStringLiteral(u"\u041f\u0440\u0438"));
    const QByteArray cafe("caf\xe9", 4);
    struct Case
    {
        const char *name;
        QByteArray text;
        // Whether text holds 16-bit units; it is passed apart from oldStyle, which supplies the
        // code page for 8-bit text.
        bool unicode;
        int oldStyle;
        int newStyle;
        QByteArray expected;
    };
    // U+041F, U+0440 and U+0438 are CF, F0 and E8 in code page 1251, so six bytes become three.
    // The Western style has none of these letters, and each turns into a question mark. Between
    // 8-bit styles the bytes stay and only their reading changes: E9 is an accented e in the
    // Western page and a Cyrillic letter in 1251.
    const Case cases[] = {
        {"Unicode into Cyrillic", privet, true, 1, 2, QByteArray("\xcf\xf0\xe8", 3)},
        {"Unicode into Western loses what it lacks", privet, true, 1, 0, "???"},
        {"Western into Unicode reads the old code page", cafe, false, 0, 1,
         WideStringToRawUnicode(QStringLiteral(u"caf\u00e9"))},
        {"8-bit to 8-bit stays", cafe, false, 0, 2, cafe},
        {"Unicode to Unicode stays", privet, true, 1, 1, privet},
    };
    for (const Case &c : cases)
        EXPECT_EQ(RecodeTextForStyle(document, c.text, c.unicode, c.oldStyle, c.newStyle), c.expected) << c.name;
}

} // namespace
} // namespace dv
