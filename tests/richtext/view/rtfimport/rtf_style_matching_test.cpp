#include "import_test_document.h"

#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/view/rtfimport/rtf_import_border.h"
#include "richtext/view/rtfimport/rtf_style_matching.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Import;
using testing::ImportDocument;

const QByteArray StyledHead = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
                              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0\\fs20 ";

QByteArray StyledRtf(const QByteArray &body)
{
    return StyledHead + body + "}";
}

const TFontInfo &TextStyleOf(const ImportDocument &document, int itemNo)
{
    return *document.Style.TextStyles().GetItem(document.GetItem(itemNo)->StyleNo);
}

const TParaInfo &ParaStyleOf(const ImportDocument &document, int itemNo)
{
    return *document.Style.ParaStyles().GetItem(document.GetItem(itemNo)->ParaNo);
}

TEST(RTFImportStyles, AddedStylesAreFoundAgainOnTheNextImport)
{
    const QByteArray rtf = StyledRtf(
        "plain {\\b\\i\\cf1 red} {\\caps caps} {\\super up}{\\sub down} {\\f1\\fs30\\expndtw30 wide}\\par"
        "\\pard\\qc\\li300\\ri150\\fi-150\\sb60\\sa90\\keep\\keepn\\slmult1\\sl360\\tqr\\tldot\\tx1440\\tx2880"
        "\\brdrt\\brdrdb\\brdrw30\\brsp45\\brdrcf2 boxed\\par");
    ImportDocument document;
    document.Style.SpacesInTab = 0;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    const int textStyles = document.Style.TextStyles().Count();
    const int paraStyles = document.Style.ParaStyles().Count();
    EXPECT_GT(textStyles, 6);
    EXPECT_GT(paraStyles, 2);
    const int items = document.GetItemCount();

    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    EXPECT_EQ(document.Style.TextStyles().Count(), textStyles);
    EXPECT_EQ(document.Style.ParaStyles().Count(), paraStyles);
    for (int i = 0; i < items; ++i) {
        EXPECT_EQ(document.GetItem(items + i)->StyleNo, document.GetItem(i)->StyleNo) << i;
        EXPECT_EQ(document.GetItem(items + i)->ParaNo, document.GetItem(i)->ParaNo) << i;
    }
}

TEST(RTFImportStyles, AddedTextStylesTakeTheCharacterFormatting)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, StyledRtf("{\\b\\ul\\cf1 a}{\\f1\\fs30\\expndtw30\\caps b}{\\super c}{\\sub\\fs21 d}"),
                     options),
              rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 4);
    const TFontInfo &a = TextStyleOf(document, 0);
    EXPECT_TRUE(a.Style.Contains(fsBold));
    EXPECT_TRUE(a.Style.Contains(fsUnderline));
    EXPECT_FALSE(a.Style.Contains(fsItalic));
    EXPECT_EQ(a.Color, 0x0000FFu);
    EXPECT_EQ(a.FontName, "Arial");
    EXPECT_EQ(a.Size, 10);
    EXPECT_FALSE(a.Standard);
    const TFontInfo &b = TextStyleOf(document, 1);
    EXPECT_EQ(b.FontName, "Courier New");
    EXPECT_EQ(b.Size, 15);
    EXPECT_EQ(b.CharSpacing, 2);
    EXPECT_TRUE(b.StyleEx.Contains(dvfsAllCaps));
    // Raised and lowered text is half as large (halves round to even: 10.5 becomes 10).
    EXPECT_EQ(TextStyleOf(document, 2).VShift, 45);
    EXPECT_EQ(TextStyleOf(document, 2).Size, 5);
    EXPECT_EQ(TextStyleOf(document, 3).VShift, -25);
    EXPECT_EQ(TextStyleOf(document, 3).Size, 5);
}

TEST(RTFImportStyles, AddedParagraphStylesTakeTheParagraphFormatting)
{
    ImportDocument document;
    document.Style.SpacesInTab = 0;
    TDVRTFReaderProperties options = AddingOptions();
    const QByteArray rtf = StyledRtf("\\pard\\qr\\li300\\ri150\\fi-150\\sb60\\sa90\\keepn\\slmult1\\sl360"
                                     "\\tqc\\tlhyph\\tx1440\\tx2880 x\\par");
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    const TParaInfo &style = ParaStyleOf(document, 0);
    EXPECT_EQ(style.Alignment, dvaRight);
    EXPECT_EQ(style.LeftIndent, 20);
    EXPECT_EQ(style.RightIndent, 10);
    EXPECT_EQ(style.FirstIndent, -10);
    EXPECT_EQ(style.SpaceBefore, 4);
    EXPECT_EQ(style.SpaceAfter, 6);
    EXPECT_EQ(style.LineSpacing, 150);
    EXPECT_TRUE(style.HasOption(dvpaoKeepWithNext));
    EXPECT_FALSE(style.HasOption(dvpaoKeepLinesTogether));
    ASSERT_EQ(style.Tabs.Count(), 2);
    EXPECT_EQ(style.Tabs.GetItem(0)->Position(), 96);
    EXPECT_EQ(style.Tabs.GetItem(0)->Align(), dvtaCenter);
    EXPECT_EQ(style.Tabs.GetItem(0)->Leader(), "-");
    EXPECT_EQ(style.Tabs.GetItem(1)->Position(), 192);
    EXPECT_EQ(style.Tabs.GetItem(1)->Leader(), "");
}

TEST(RTFImportStyles, ABorderedParagraphKeepsItsTextClearOfTheLines)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    // A double line of 30 twips (2 pixels each, 3 between) 45 twips (3 pixels) above the text, left side plain.
    ASSERT_EQ(Import(document,
                     StyledRtf("\\pard\\brdrt\\brdrdb\\brdrw30\\brsp45\\brdrcf2\\brdrl\\brdrs\\brdrw15 x\\par"),
                     options),
              rtf_ec_OK);
    const TParaInfo &style = ParaStyleOf(document, 0);
    EXPECT_EQ(style.Border.Style, dvbDouble);
    EXPECT_EQ(style.Border.Width, 2);
    EXPECT_EQ(style.Border.InternalWidth, 3);
    EXPECT_EQ(style.Border.Color, 0xFF0000u);
    EXPECT_TRUE(style.Border.VisibleBorders.Top);
    EXPECT_TRUE(style.Border.VisibleBorders.Left);
    EXPECT_FALSE(style.Border.VisibleBorders.Right);
    EXPECT_EQ(style.Border.BorderOffsets.Top, 3);
    // The whole border is 2 + 3 + 2 pixels: the text starts 6 pixels beyond each offset.
    EXPECT_EQ(style.SpaceBefore, 9);
    EXPECT_EQ(style.LeftIndent, 6);
}

TEST(RTFImportStyles, BorderKindsConvertToStyleBorders)
{
    struct Case
    {
        uint8_t kind;
        int32_t twips;
        bool rightOrBottom;
        TDVBorderStyle style;
        int32_t width;
        int32_t internalWidth;
    };
    // 15 twips make a pixel here.
    const Case cases[] = {
        {0, 30, false, dvbNone, 0, 0},          {1, 30, false, dvbSingle, 2, 0},
        {2, 30, false, dvbSingle, 4, 0},        {4, 30, false, dvbDouble, 2, 3},
        {7, 90, false, dvbSingle, 1, 0},        {11, 15, false, dvbTriple, 1, 1},
        {12, 60, false, dvbThickOutside, 2, 3}, {12, 60, true, dvbThickInside, 2, 3},
        {13, 120, false, dvbThickInside, 4, 6}, {17, 60, false, dvbTriple, 2, 5},
        {19, 45, true, dvbThickOutside, 1, 4},  {20, 45, false, dvbTriple, 1, 3},
        {24, 45, false, dvbSingle, 3, 0},       {99, 45, false, dvbNone, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(static_cast<int>(c.kind)));
        const TDVImportedBorderLine line = ConvertRTFBorder(c.kind, c.twips, c.rightOrBottom, 1 / 15.0);
        EXPECT_EQ(line.Style, c.style);
        EXPECT_EQ(line.Width, c.width);
        EXPECT_EQ(line.InternalWidth, c.internalWidth);
    }
}

// A sheet of two text styles alike in everything but their hyperlink flag, and two paragraph styles alike
// but for a border.
void SetUpTwinStyles(ImportDocument &document)
{
    TFontInfos &text = document.Style.TextStyles();
    text.Clear();
    text.Add()->Jump = true;
    text.Add()->Jump = false;
    TParaInfos &para = document.Style.ParaStyles();
    para.Clear();
    para.Add()->Border.Style = dvbSingle;
    para.Add();
}

TEST(RTFImportStyles, ClosestStylesFollowHyperlinksBordersAndTheFilter)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        bool useHypertextStyles;
        bool refuseStyle1;
        int textStyle;
        int paraStyle;
    };
    const Case cases[] = {
        {"plain text avoids link styles", "x", false, false, 1, 1},
        {"plain text may take a link style when allowed", "x", true, false, 0, 1},
        {"link text takes a link style", "{\\field{\\*\\fldinst HYPERLINK \"a\"}{\\fldrslt x}}", false, false, 0, 1},
        {"a boxed paragraph prefers a bordered style",
         "\\brdrt\\brdrs\\brdrw15\\brdrl\\brdrs\\brdrw15\\brdrr\\brdrs\\brdrw15\\brdrb\\brdrs\\brdrw15 x", false, false,
         1, 0},
        {"an underlined paragraph prefers the style without a border on its other sides", "\\brdrb\\brdrs x", false,
         false, 1, 1},
        {"refused styles are not candidates; nothing left gives style 0", "x", false, true, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        SetUpTwinStyles(document);
        TDVRTFReaderProperties options;
        options.UseHypertextStyles = c.useHypertextStyles;
        if (c.refuseStyle1)
            options.OnStyleFilter = [](int styleNo, bool, bool &allowed) { allowed = styleNo != 1; };
        ASSERT_EQ(Import(document, StyledRtf(c.body), options), rtf_ec_OK);
        ASSERT_EQ(document.GetItemCount(), 1);
        EXPECT_EQ(document.GetItem(0)->StyleNo, c.textStyle);
        EXPECT_EQ(document.GetItem(0)->ParaNo, c.paraStyle);
    }
}

TEST(RTFImportStyles, ClosestTextStylesFollowCharsetUnicodeAndSize)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        TDVReaderUnicode mode;
        int textStyle;
    };
    const Case cases[] = {
        {"a Greek font prefers the Greek style", "{\\f2 x}", dvruNoUnicode, 1},
        {"the default charset fits the default style", "x", dvruNoUnicode, 0},
        {"Unicode text takes the Unicode style only", "x", dvruOnlyUnicode, 2},
        {"size decides between styles otherwise alike", "{\\fs48 x}", dvruNoUnicode, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ImportDocument document;
        TFontInfos &text = document.Style.TextStyles();
        text.Clear();
        text.Add();
        text.Add()->Charset = 161;
        text.Add()->Unicode = true;
        text.Add()->Size = 24;
        TDVRTFReaderProperties options;
        options.UnicodeMode = c.mode;
        const QByteArray rtf =
            "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset161 Arial;}}\\f0\\fs20 " + c.body + "}";
        ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
        ASSERT_EQ(document.GetItemCount(), 1);
        EXPECT_EQ(document.GetItem(0)->StyleNo, c.textStyle);
    }
}

TEST(RTFImportStyles, SpecifiedStylesAreTakenAsTheyStand)
{
    ImportDocument document;
    TDVRTFReaderProperties options;
    options.TextStyleMode = dvrsUseSpecified;
    options.ParaStyleMode = dvrsUseSpecified;
    options.SetTextStyleNo(3);
    options.SetParaStyleNo(1);
    ASSERT_EQ(Import(document, StyledRtf("{\\b x}\\par y"), options), rtf_ec_OK);
    ASSERT_EQ(document.GetItemCount(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(document.GetItem(i)->StyleNo, 3);
        EXPECT_EQ(document.GetItem(i)->ParaNo, 1);
    }
}

TEST(RTFImportStyles, TableParagraphStylesAreFoundOrAddedAndRememberedForTheLeft)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    TDVRTFStyleMatcher matcher(options, 1 / 15.0);
    matcher.SetStyleSheet(&document.Style);
    // Style 0 is left-aligned without indents; style 1 is centred.
    EXPECT_EQ(matcher.GetTableParaStyle(dvaLeft), 0);
    EXPECT_EQ(matcher.GetTableParaStyle(dvaCenter), 1);
    const int count = document.Style.ParaStyles().Count();
    const int right = matcher.GetTableParaStyle(dvaRight);
    EXPECT_EQ(right, count);
    EXPECT_EQ(document.Style.ParaStyles().GetItem(right)->Alignment, dvaRight);
    EXPECT_EQ(matcher.GetTableParaStyle(dvaRight), right);
    EXPECT_EQ(document.Style.ParaStyles().Count(), count + 1);
    EXPECT_EQ(matcher.GetEmptyItemTextStyle(), 0);
}

} // namespace
} // namespace dv
