/*
 * Exercises text entering a document and the text queries that depend on style. Most tests build a
 * small document with a known style sheet, add strings through one of the adding calls, and read
 * the items back. A second group asks for code pages, locales, reading direction, delimiters and
 * caret steps, often next to a bare TestDocument that shows the answers without a style sheet.
 * Subclasses of StyledDocument change a single virtual answer or event, so a difference in the
 * result comes from that override. Two tests change process-wide variables and put them back
 * before they end.
 */
#include "richtext/model/base/dv_error.h"
#include "richtext/model/document/document_beep.h"
#include "richtext/model/document/test_document.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/nt_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

using testing::TestDocument;

// A root document with a real style sheet: text style Plain (single-byte), Wide (Unicode), Cyrillic
// (charset 204) and Hebrew (charset 177, right to left); paragraph style Normal and Rtl (right to left).
class StyledDocument : public TestDocument
{
public:
    // Public, so that a test can change the sheet after construction, for example SpacesInTab or a
    // style's Charset. The int members hold the indexes that the constructor got back for the
    // styles it added.
    TDVStyle Style;
    int Plain, Wide, Cyrillic, Hebrew;
    int Normal, Rtl;

    StyledDocument()
    {
        // Both values show up in expected results: a tab expands to four spaces, and single-byte
        // text without a charset of its own is read as code page 1250.
        Style.SpacesInTab = 4;
        Style.DefCodePage = 1250;
        Plain = AddTextStyle(DEFAULT_CHARSET, false, dvbdUnspecified);
        Wide = AddTextStyle(DEFAULT_CHARSET, true, dvbdUnspecified);
        Cyrillic = AddTextStyle(204, false, dvbdLeftToRight);
        Hebrew = AddTextStyle(177, false, dvbdRightToLeft);
        Normal = AddParaStyle(dvbdUnspecified);
        Rtl = AddParaStyle(dvbdRightToLeft);
    }

    // The base signature is const but returns a mutable pointer, hence the cast. The document
    // keeps ownership, because Style is a member.
    TDVStyle *GetStyle() const override { return const_cast<TDVStyle *>(&Style); }
    // The qualified call goes straight to the TCustomDVData implementation and skips any override
    // in between, so the queries are answered by the ordinary code.
    TDVStyleSheetQueries *GetStyleSheetQueries() const override { return TCustomDVData::GetStyleSheetQueries(); }

private:
    // Appends a style and returns its index, which is the new count minus one. That index is the
    // style number passed to the adding calls.
    int AddTextStyle(uint8_t charset, bool unicode, TDVBiDiMode bidi)
    {
        TFontInfo *style = Style.TextStyles().Add();
        style->Charset = charset;
        style->Unicode = unicode;
        style->BiDiMode = bidi;
        return Style.TextStyles().Count() - 1;
    }
    int AddParaStyle(TDVBiDiMode bidi)
    {
        TParaInfo *style = Style.ParaStyles().Add();
        style->BiDiMode = bidi;
        return Style.ParaStyles().Count() - 1;
    }
};

// Builds the raw byte form in which Unicode items hold their text, two bytes per UTF-16 unit.
// StyledDocument has an int member of the same name, so Wide(...) is this helper while
// document.Wide is a style number.
QByteArray Wide(const char16_t *text)
{
    return WideStringToRawUnicode(QString::fromUtf16(text));
}

// One item as the tests compare it: kind (text style, or "tab"), its text, paragraph style, paragraph start,
// page break.
struct ItemView
{
    std::string Kind;
    QByteArray Text;
    int ParaNo;
    bool ParaStart;
    bool PageBreak;
    bool operator==(const ItemView &) const = default;
};

void PrintTo(const ItemView &item, std::ostream *out)
{
    *out << "{" << item.Kind << ",\"" << item.Text.toStdString() << "\"," << item.ParaNo << "," << item.ParaStart << ","
         << item.PageBreak << "}";
}

// Flattens the document into comparable values, so that one EXPECT_EQ checks item order, text,
// paragraph and break flags together. Text stays in raw form, so a Unicode item would show its
// UTF-16 bytes.
std::vector<ItemView> Items(const TCustomDVData &document)
{
    std::vector<ItemView> items;
    for (int i = 0; i < document.GetItemCount(); ++i) {
        const TCustomDVItemInfo *item = document.GetItem(i);
        const std::string kind = item->StyleNo == dvsTab ? "tab" : std::to_string(item->StyleNo);
        items.push_back(
            {kind, document.GetItemTextRaw(i), item->ParaNo, document.IsParaStart(i), document.GetPageBreakBefore(i)});
    }
    return items;
}

TEST(DocumentTextInput, AddingTextConvertsAndExpandsByVariant)
{
    StyledDocument document;
    // Six items go in, one per adding variant. The first names paragraph 0 and the later tagged
    // ones pass -1. The KeepTabs variants must leave the tab in the text, while the others turn it
    // into the sheet's four spaces. Ansi input is converted only when the target style is Unicode,
    // so the same bytes end up as UTF-16 under Wide and stay single bytes under Plain.
    const TDVTag tag = TDVTag::FromInteger(7);
    document.AddTextTagged(Wide(u"a\tb"), document.Wide, tag, 0);
    document.AddAnsiTextTagged("\xe9\t", document.Wide, tag, -1);
    document.AddTextKeepTabs(Wide(u"\t"), document.Wide, tag, -1);
    document.AddAnsiTextKeepTabs("\xe9\t", document.Wide, tag, -1);
    document.AddAnsiTextTagged("\xe9\t", document.Plain, tag, -1);
    document.AddTextItem("x", -5, 0);

    // 0xE9 is U+00E9 in the sheet's default code page 1250 as in 1252; Unicode items carry option 8.
    const std::vector<QByteArray> texts = {Wide(u"a    b"),   Wide(u"\u00e9    "), Wide(u"\t"),
                                           Wide(u"\u00e9\t"), "\xe9    ",          "x"};
    const std::vector<bool> unicode = {true, true, true, true, false, false};
    ASSERT_EQ(document.GetItemCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document.GetItemTextRaw(i), texts[static_cast<size_t>(i)]);
        EXPECT_EQ(IsUnicodeItem(document.GetItemOptions(i)), unicode[static_cast<size_t>(i)]);
    }
    EXPECT_EQ(document.GetItemTag(1).Value, 7);
    // The style number -5 given to AddTextItem is not an index into the text styles; it has to
    // read back as the paragraph-default constant.
    EXPECT_EQ(document.GetItem(5)->StyleNo, DVStyleNoParaDefault);
}

TEST(DocumentTextInput, SingleByteTextTakesTheCodePageOfItsTextStyle)
{
    StyledDocument document;
    // Charset 204 means code page 1251, where 0xC6 is U+0416. Under the sheet's default 1250 the
    // same byte would be U+0106, so the result shows which of the two was used.
    document.Style.TextStyles()[document.Wide]->Charset = 204;
    document.AddAnsiTextTagged("\xc6", document.Wide, TDVTag{}, 0);
    EXPECT_EQ(document.GetItemTextRaw(0), Wide(u"\u0416"));
}

// One row of the splitting table. Expected lists just the items that AddMultilineText should add;
// the test puts the item that was already there in front of them.
struct MultilineCase
{
    const char *Name;
    QByteArray Text;
    int FirstParaNo;
    int SpacesInTab;
    std::vector<ItemView> Expected;
};

// Makes a failing case print its name instead of a byte dump of the struct.
void PrintTo(const MultilineCase &c, std::ostream *out)
{
    *out << c.Name;
}

class MultilineText : public ::testing::TestWithParam<MultilineCase>
{
};

TEST_P(MultilineText, SplitsIntoItems)
{
    const MultilineCase &c = GetParam();
    StyledDocument document;
    document.Style.SpacesInTab = c.SpacesInTab;
    // An item in paragraph 1 is there before the split. It gives a negative FirstParaNo something
    // to continue, which is why those cases expect their first item in paragraph 1 without a
    // paragraph start.
    document.AddTextItem("old", 0, 1);
    // The text's first paragraph takes FirstParaNo and the ones after a break take 5, so the
    // number alone tells which rule placed an item.
    EXPECT_TRUE(document.AddMultilineText(c.Text, 0, c.FirstParaNo, 5, TDVTag{}));
    std::vector<ItemView> expected = {{"0", "old", 1, true, false}};
    expected.insert(expected.end(), c.Expected.begin(), c.Expected.end());
    EXPECT_EQ(Items(document), expected);
}

// CR LF and LF CR count as one break, but two equal characters count as two, so "a\r\rb" has an
// empty paragraph in the middle. With SpacesInTab at 0 a tab becomes an item of its own. In
// "a\tb\r\tc" the second paragraph opens with a tab, and an empty text item comes before it to
// carry the paragraph start.
INSTANTIATE_TEST_SUITE_P(
    DocumentTextInput, MultilineText,
    ::testing::Values(
        MultilineCase{"CrLfIsOneBreak", "a\r\nb", 2, 4, {{"0", "a", 2, true, false}, {"0", "b", 5, true, false}}},
        MultilineCase{"LfCrIsOneBreak", "a\n\rb", 2, 4, {{"0", "a", 2, true, false}, {"0", "b", 5, true, false}}},
        MultilineCase{"CrCrIsTwoBreaks",
                      "a\r\rb",
                      2,
                      4,
                      {{"0", "a", 2, true, false}, {"0", "", 5, true, false}, {"0", "b", 5, true, false}}},
        MultilineCase{"TrailingBreakEndsWithEmptyParagraph",
                      "a\n",
                      2,
                      4,
                      {{"0", "a", 2, true, false}, {"0", "", 5, true, false}}},
        MultilineCase{"NegativeFirstParaContinues", "a b", -1, 4, {{"0", "a b", 1, false, false}}},
        MultilineCase{"NegativeFirstParaAddsNothingForEmptyText", "", -1, 4, {}},
        MultilineCase{"FormFeedBreaksThePage", "a\fb", -1, 4, {{"0", "a", 1, false, false}, {"0", "b", 5, true, true}}},
        MultilineCase{"TabsBecomeSpaces", "a\tb", 0, 4, {{"0", "a    b", 0, true, false}}},
        MultilineCase{"TabsBecomeItems",
                      "a\tb\r\tc",
                      0,
                      0,
                      {{"0", "a", 0, true, false},
                       {"tab", "", 0, false, false},
                       {"0", "b", 0, false, false},
                       {"0", "", 5, true, false},
                       {"tab", "", 5, false, false},
                       {"0", "c", 5, false, false}}}),
    [](const ::testing::TestParamInfo<MultilineCase> &info) { return info.param.Name; });

// A document inside a table cell: no page breaks.
class CellDocument : public StyledDocument
{
public:
    bool AllowsPageBreaks() const override { return false; }
};

TEST(DocumentTextInput, FormFeedInACellOnlyStartsAParagraph)
{
    CellDocument document;
    // The form feed still ends the paragraph, so "b" starts a new one with style 3, but its page
    // break flag must stay false.
    EXPECT_TRUE(document.AddMultilineText("a\fb", 0, 0, 3, TDVTag{}));
    const std::vector<ItemView> expected = {{"0", "a", 0, true, false}, {"0", "b", 3, true, false}};
    EXPECT_EQ(Items(document), expected);
}

TEST(DocumentTextInput, MultilineTextGivesEveryItemItsOwnTagAndTheTabItsTextStyle)
{
    StyledDocument document;
    // With no spaces per tab, "a\tb\nc" becomes four items: a, the tab, b and c. The cast of item
    // 1 to TDVTabItemInfo below depends on this.
    document.Style.SpacesInTab = 0;
    document.Options = dvoTagsArePChars;
    EXPECT_TRUE(document.AddMultilineText("a\tb\nc", document.Cyrillic, 0, 0, TDVTag::FromString("t")));
    ASSERT_EQ(document.GetItemCount(), 4);
    for (int i : {0, 2, 3})
        EXPECT_EQ(document.GetItemTag(i).Text, QByteArray("t")) << i;
    EXPECT_EQ(static_cast<TDVTabItemInfo *>(document.GetItem(1))->TextStyleNo, document.Cyrillic);
}

// A host whose item event fails for the second item it is told about.
class FailingHostDocument : public StyledDocument
{
public:
    int Inserting = 0;
    // Throws before calling the base class, on the second dviaInserting event. The counter then
    // also tells how many insertions were attempted.
    void ItemAction(int action, TCustomDVItemInfo *item, QByteArray &text, TCustomDVData *document) override
    {
        if (action == dviaInserting && ++Inserting == 2)
            throw EDocViewError("host failed");
        StyledDocument::ItemAction(action, item, text, document);
    }
};

TEST(DocumentTextInput, MultilineTextReportsAFailureAndKeepsWhatItAdded)
{
    FailingHostDocument document;
    // The exception must not leave AddMultilineText; it comes back as false. The count of 2 shows
    // that "c" was never tried, and "a" stays because nothing is rolled back.
    EXPECT_FALSE(document.AddMultilineText("a\nb\nc", 0, 0, 0, TDVTag{}));
    EXPECT_EQ(document.Inserting, 2);
    ASSERT_EQ(document.GetItemCount(), 1);
    EXPECT_EQ(document.GetItemTextRaw(0), QByteArray("a"));
}

TEST(DocumentTextInput, WithoutStyleSheetTabsAreEightSpaces)
{
    TestDocument document;
    document.AddTextItem("a\tb", 0, 0);
    EXPECT_EQ(document.GetItemTextRaw(0), QByteArray("a        b"));
    QByteArray result;
    // The same rule for UTF-16 input: one tab becomes eight spaces of two bytes each, 16 bytes in
    // all.
    document.ExpandTabsForStyle(Wide(u"\t"), 0, result, true);
    EXPECT_EQ(result, Wide(u"        "));
}

TEST(DocumentTextInput, CodePagesAndLocalesFollowTheCharset)
{
    StyledDocument document;
    TestDocument bare;
    struct Case
    {
        int StyleNo;
        int CodePage;
        uint32_t Locale;
    };
    // Charsets 204 and 177 name their own code page and locale. The default charset and the style
    // number -1 both fall back to the sheet's 1250 and locale 0x0400. Without a sheet the code
    // page is 0 whatever the style number.
    for (const Case &c : {Case{document.Cyrillic, 1251, 0x0419}, Case{document.Plain, 1250, 0x0400},
                          Case{document.Hebrew, 1255, 0x040D}, Case{-1, 1250, 0x0400}}) {
        SCOPED_TRACE(c.StyleNo);
        EXPECT_EQ(document.GetStyleCodePage(c.StyleNo), c.CodePage);
        EXPECT_EQ(document.GetStyleLocale(c.StyleNo), c.Locale);
        EXPECT_EQ(bare.GetStyleCodePage(c.StyleNo), 0);
        EXPECT_EQ(bare.GetStyleLocale(c.StyleNo), 0x0400u);
    }
    EXPECT_EQ(document.GetDefCodePage(), 1250);
    EXPECT_EQ(bare.GetDefCodePage(), 0);
}

// A root document whose control answers right to left.
class RtlControlDocument : public StyledDocument
{
public:
    TDVBiDiMode GetBiDiMode() const override { return dvbdRightToLeft; }
};

// The first level that is not dvbdUnspecified decides. The control answers right to left here, so
// a left-to-right result can only come from the text style.
TEST(DocumentTextInput, BiDiModeFallsFromTextStyleToParagraphToControl)
{
    RtlControlDocument document;
    document.AddTextItem("a", document.Cyrillic, document.Rtl); // text style wins
    document.AddTextItem("b", document.Plain, document.Rtl);    // paragraph style
    document.AddTextItem("c", document.Plain, document.Normal); // control
    auto tab = std::make_unique<TDVTabItemInfo>(&document);     // non-text items use their paragraph
    // The tab's text style is left to right and its paragraph is unspecified, so a right-to-left
    // answer proves that the text style was passed over. Both fields are set before the move,
    // which hands the item over.
    tab->TextStyleNo = document.Cyrillic;
    tab->ParaNo = document.Normal;
    document.AddItem("", std::move(tab));
    EXPECT_EQ(document.GetItemBiDiMode(0), dvbdLeftToRight);
    EXPECT_EQ(document.GetItemBiDiMode(1), dvbdRightToLeft);
    EXPECT_EQ(document.GetItemBiDiMode(2), dvbdRightToLeft);
    EXPECT_EQ(document.GetItemBiDiMode(3), dvbdRightToLeft);
    TestDocument bare;
    bare.AddTextItem("a", 0, 0);
    EXPECT_EQ(bare.GetItemBiDiMode(0), dvbdUnspecified);
}

TEST(DocumentTextInput, DelimitersOfSingleByteAndUnicodeText)
{
    TestDocument document;
    // The byte 0xA0 checks that values above 127 work. U+01A0, U+2020 and U+012E have a low byte
    // equal to a delimiter but must not match, so the whole UTF-16 unit counts.
    document.Delimiters = " .\xa0";
    EXPECT_TRUE(document.IsDelimiterA('.'));
    EXPECT_FALSE(document.IsDelimiterA('a'));
    EXPECT_TRUE(document.IsDelimiterW(u'\u00a0'));
    EXPECT_FALSE(document.IsDelimiterW(u'\u01a0')) << "only the low byte matches";
    EXPECT_FALSE(document.IsDelimiterW(u'\u2020'));
    const QByteArray wide = Wide(u"a.\u012e");
    EXPECT_TRUE(document.IsDelimiterAt(wide, 2, dvioUnicode));
    EXPECT_FALSE(document.IsDelimiterAt(wide, 3, dvioUnicode));
    EXPECT_TRUE(document.IsDelimiterAt("a b", 2, 0));
    for (int outside : {0, 4})
        EXPECT_FALSE(document.IsDelimiterAt("a b", outside, 0)) << outside;
    // Positions count characters from 1, not bytes: this text has three characters in six bytes,
    // so 4 is already past the end.
    EXPECT_FALSE(document.IsDelimiterAt(wide, 4, dvioUnicode));
}

TEST(DocumentTextInput, CaretStepsKeepClustersTogetherInUnicodeItems)
{
    StyledDocument document;
    // e + combining acute, x, a surrogate pair (U+1F600).
    const QByteArray wide = Wide(u"e\u0301x\U0001F600");
    document.AddTextKeepTabs(wide, document.Wide, TDVTag{}, 0);
    document.AddTextItem("abc", document.Plain, 0);
    struct Case
    {
        int Offset, Next, Prev;
    };
    // Offsets are 1-based UTF-16 units: e is 1, its accent 2, x is 3, the surrogate pair 4 and 5,
    // and 6 is the end. A step from 1 skips the accent and lands on 3, and one from 4 skips the
    // pair and lands on 6. At the ends the offset stays put, and 9 is treated like the end.
    for (const Case &c : {Case{1, 3, 1}, Case{3, 4, 1}, Case{4, 6, 3}, Case{6, 6, 4}, Case{9, 6, 4}}) {
        SCOPED_TRACE(c.Offset);
        EXPECT_EQ(document.GetNextCharOffset(wide, 0, c.Offset), c.Next);
        EXPECT_EQ(document.GetPrevCharOffset(wide, 0, c.Offset), c.Prev);
    }
    EXPECT_EQ(document.GetNextCharOffset("abc", 1, 2), 3);
    EXPECT_EQ(document.GetPrevCharOffset("abc", 1, 2), 1);
    // Without the NT flag a step is one unit, so it can stop between e and its accent at offset 2.
    // The flag is global and must be set back, or tests run later in the same process would see
    // it.
    DVIsNTPlatform = false;
    EXPECT_EQ(document.GetNextCharOffset(wide, 0, 1), 2);
    EXPECT_EQ(document.GetPrevCharOffset(wide, 0, 3), 2);
    DVIsNTPlatform = true;
}

TEST(DocumentTextInput, BeepSoundsOnlyWhenTheStyleSheetWantsIt)
{
    int beeps = 0;
    // The hook captures a local by reference, so it has to be cleared before the test returns. Of
    // the three Beep calls the first is the one expected to count: the second has UseSound off and
    // the third has no style sheet.
    DVBeepHook = [&] { ++beeps; };
    StyledDocument document;
    document.Beep();
    document.Style.UseSound = false;
    document.Beep();
    TestDocument bare;
    bare.Beep();
    DVBeepHook = nullptr;
    EXPECT_EQ(beeps, 1);
}

} // namespace
} // namespace dv
