/*
 * Imports small RTF strings into an in-memory document and checks how lists come out. Each
 * numbered or bulleted paragraph should open with a marker item whose ListNo picks a list style of
 * the document and whose Level picks a level in it, so the tests read both sides: the marker's
 * text and the level's type, format string and indents. Helpers put together the font table, list
 * table and override table, in that order, before the body. Twips in the RTF are compared with
 * pixels at 15 to 1, so 720 becomes 48 and 360 becomes 24.
 */
#include "import_test_document.h"

#include "base/code_page.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/rtf/rtf_reader.h"
#include "richtext/model/styles/list_info.h"

#include <gtest/gtest.h>

namespace dv {
namespace {

using testing::AddingOptions;
using testing::Describe;
using testing::Import;
using testing::ImportDocument;
using Lines = std::vector<std::string>;

// Font 2 has charset 2, the symbol charset, and font 0 names no charset. Tests switch between the
// two to choose how a bullet's character is stored.
const QByteArray Fonts = "{\\fonttbl{\\f0 Arial;}{\\f2\\fcharset2 Symbol;}}";

// A decimal list of two levels (id 100), and a bullet list (id 200) written in font fontNumber.
QByteArray ListTable(int fontNumber)
{
    // A paragraph names a list by its \ls number, which the override table maps to a \listid: \ls1
    // to 100 and \ls2 to 200. In \leveltext the first byte is the length and a byte such as \'00
    // stands for that level's number; \levelnumbers gives the positions of those bytes. The second
    // level's text is thus three characters long, with numbers at positions 1 and 3 around the
    // dot.
    return "{\\*\\listtable"
           "{\\list\\listtemplateid1"
           "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}"
           "\\fi-360\\li720\\jclisttab\\tx720}"
           "{\\listlevel\\levelnfc4\\leveljc0\\levelstartat1{\\leveltext\\'03\\'00.\\'01;}{\\levelnumbers\\'01\\'03;}"
           "\\fi-360\\li1440\\jclisttab\\tx1440}\\listid100}"
           "{\\list\\listtemplateid2{\\listlevel\\levelnfc23\\leveljc0\\levelstartat1{\\leveltext\\'01\\u-3913 ?;}"
           "{\\levelnumbers;}\\f" +
           QByteArray::number(fontNumber) +
           "\\fi-360\\li720\\jclisttab\\tx720}\\listid200}}"
           "{\\*\\listoverridetable{\\listoverride\\listid100\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid200\\listoverridecount0\\ls2}}";
}

QByteArray ListDocument(int bulletFont)
{
    // Gives four list paragraphs and a plain one. The deeper "sub" stands between "one" and "two"
    // so that the first level has to go on counting past it.
    return "{\\rtf1\\ansi\\deff0" + Fonts + ListTable(bulletFont) +
           "\\pard\\ls1\\ilvl0 one\\par\\pard\\ls1\\ilvl1 sub\\par\\pard\\ls1\\ilvl0 two\\par"
           "\\pard\\ls2 bullet\\par\\pard plain\\par}";
}

// A document with one decimal list of one level; levelText is its level text group and what goes before.
QByteArray OneLevelList(const QByteArray &levelText, const QByteArray &body)
{
    // \levelnumbers is fixed at \'01, so the number has to be the first character of the level
    // text passed in. The body has to use \ls1, the one override defined here.
    return "{\\rtf1\\ansi\\deff0" + Fonts + "{\\*\\listtable{\\list{\\listlevel\\levelnfc0" + levelText +
           "{\\levelnumbers\\'01;}\\li360}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}" + body +
           "}";
}

// Gives null for an item that is not a marker, which lets a caller both look for markers among
// mixed items and assert that one is there.
TDVMarkerItemInfo *MarkerAt(ImportDocument &document, int itemNo)
{
    return dynamic_cast<TDVMarkerItemInfo *>(document.GetItem(itemNo));
}

TEST(RTFImportLists, ListTableParagraphsStartWithMarkersOfNewListStyles)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, ListDocument(2), options), rtf_ec_OK);
    const Lines lines = Describe(document);
    // Four list paragraphs give a marker and a text item each, and the plain one gives its text
    // alone: 4 * 2 + 1 = 9. Markers therefore stand at 0, 2, 4 and 6.
    ASSERT_EQ(lines.size(), 9u);
    for (int i : {0, 2, 4, 6})
        EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 7), "<-11>|P") << i;
    EXPECT_EQ(lines[1].substr(0, 5), "one|C");
    EXPECT_EQ(lines[8].substr(0, 7), "plain|P");

    const TDVListInfos &lists = document.Style.ListStyles();
    ASSERT_EQ(lists.Count(), 2);
    const TDVListLevel &first = *lists.GetItem(0)->Levels.GetItem(0);
    EXPECT_EQ(first.ListType(), dvlstDecimal);
    EXPECT_EQ(first.FormatString(), "%s.");
    // \li720 is 48 pixels, and \fi-360 moves the marker back by 24, to 24. The first indent counts
    // from the left indent: the tab stop at 720 is also at 48, which leaves 0.
    EXPECT_EQ(first.LeftIndent(), 48);
    EXPECT_EQ(first.MarkerIndent(), 24);
    EXPECT_EQ(first.FirstIndent(), 0);
    const TDVListLevel &second = *lists.GetItem(0)->Levels.GetItem(1);
    EXPECT_EQ(second.ListType(), dvlstLowerAlpha);
    // The first placeholder takes the number of the top level and %1:s that of the second level,
    // which is how "sub" gets "1.a" below.
    EXPECT_EQ(second.FormatString(), "%s.%1:s");
    // A Symbol bullet from the private range becomes the 8-bit Symbol character.
    const TDVListLevel &bullet = *lists.GetItem(1)->Levels.GetItem(0);
    EXPECT_EQ(bullet.ListType(), dvlstBullet);
    EXPECT_EQ(bullet.FormatString(), "\xB7");

    EXPECT_EQ(MarkerAt(document, 0)->MarkerText, "1.");
    EXPECT_EQ(MarkerAt(document, 2)->Level, 1);
    EXPECT_EQ(MarkerAt(document, 2)->MarkerText, "1.a");
    EXPECT_EQ(MarkerAt(document, 4)->MarkerText, "2.");
    EXPECT_EQ(MarkerAt(document, 6)->ListNo, 1);
}

// Where the first line's text starts after its marker: at the level's tab stop; at the left indent when a
// tab follows the marker but the level sets no tab stop (the form word processors write now); right after
// the marker when nothing follows it.
TEST(RTFImportLists, FirstLineTextStartsWhereTheLevelTabsTo)
{
    struct Case
    {
        QByteArray level;
        int first;
    };
    // With the left indent at 48 pixels, a tab and no tab stop gives 0. A stop at 1080 twips is 72
    // pixels, so 72 - 48 = 24. \levelfollow2 puts nothing after the marker, and the expected -48
    // cancels the left indent, so the text is not pushed away from the marker.
    const Case cases[] = {
        {"\\levelfollow0\\fi-360\\li720\\lin720", 0},
        {"\\fi-360\\li720\\jclisttab\\tx1080", 24},
        {"\\levelfollow2\\fi-360\\li720", -48},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.level.toStdString());
        ImportDocument document;
        TDVRTFReaderProperties options = AddingOptions();
        // The level's string is appended straight after \f2, so it has to begin with a backslash;
        // a leading digit would change the font number.
        const QByteArray rtf = "{\\rtf1\\ansi\\deff0" + Fonts +
                               "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext\\'01\\'b7;}"
                               "{\\levelnumbers;}\\f2" +
                               c.level +
                               "}\\listid1}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}"
                               "\\pard\\ls1\\fi-360\\li720 item\\par}";
        ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
        ASSERT_EQ(document.Style.ListStyles().Count(), 1);
        const TDVListLevel &level = *document.Style.ListStyles().GetItem(0)->Levels.GetItem(0);
        EXPECT_EQ(level.LeftIndent(), 48);
        EXPECT_EQ(level.MarkerIndent(), 24);
        EXPECT_EQ(level.FirstIndent(), c.first);
    }
}

TEST(RTFImportLists, ABulletOutsideTheSymbolFontsStaysUnicode)
{
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, ListDocument(0), options), rtf_ec_OK);
    const TDVListLevel &bullet = *document.Style.ListStyles().GetItem(1)->Levels.GetItem(0);
    EXPECT_EQ(bullet.ListType(), dvlstUnicodeBullet);
    EXPECT_EQ(bullet.FormatStringW(), QString(QChar(0xF0B7)));
}

// The two lists differ in their ids alone. Sharing one style would make the second list go on from
// the first, so "b" has to get "1)" and a style of its own. A second import into the same document
// must then match the lists to the two existing styles in order, neither adding styles nor mapping
// both lists to the first.
TEST(RTFImportLists, EqualListsMapToDistinctStylesAndAreFoundAgain)
{
    // Two lists of the same definition.
    const QByteArray level = "{\\listlevel\\levelnfc0\\leveljc0\\levelstartat1{\\leveltext\\'02\\'00);}"
                             "{\\levelnumbers\\'01;}\\fi-360\\li720\\tx720}";
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0" + Fonts + "{\\*\\listtable{\\list" + level + "\\listid1}{\\list" +
                           level +
                           "\\listid2}}{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}"
                           "{\\listoverride\\listid2\\ls2}}\\pard\\ls1 a\\par\\pard\\ls2 b\\par}";
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    EXPECT_EQ(document.Style.ListStyles().Count(), 2);
    EXPECT_EQ(MarkerAt(document, 0)->ListNo, 0);
    EXPECT_EQ(MarkerAt(document, 2)->ListNo, 1);
    EXPECT_EQ(MarkerAt(document, 2)->MarkerText, "1)");

    // The second import appends, so the old item count is the index of its first marker. Each
    // paragraph is a marker and a text item, which puts the next marker two items on.
    const int items = document.GetItemCount();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    EXPECT_EQ(document.Style.ListStyles().Count(), 2);
    EXPECT_EQ(MarkerAt(document, items)->ListNo, 0);
    EXPECT_EQ(MarkerAt(document, items + 2)->ListNo, 1);
}

// These modes may not add styles, and the document starts with no list styles, so a marker would
// have none to refer to. The five paragraphs have to come in as five items, their text kept and
// their numbering dropped.
TEST(RTFImportLists, NumberedParagraphsHaveNoMarkersUnlessStylesAreAdded)
{
    for (TDVReaderStyleMode mode : {dvrsUseClosest, dvrsUseSpecified}) {
        ImportDocument document;
        TDVRTFReaderProperties options;
        options.ParaStyleMode = mode;
        ASSERT_EQ(Import(document, ListDocument(2), options), rtf_ec_OK);
        EXPECT_EQ(Describe(document).size(), 5u);
        EXPECT_EQ(document.Style.ListStyles().Count(), 0);
    }
}

// A list of the list table without any level: its paragraphs are read as plain paragraphs inside a table cell
// and outside, and the read goes on (it used to end in an exception while the marker was numbered).
TEST(RTFImportLists, AListWithoutLevelsGivesNoMarkers)
{
    const QByteArray rtf = "{\\rtf1{\\*\\listtable{\\list\\listid10}}{\\*\\listoverridetable{\\listoverride\\listid10"
                           "\\ls1}}\\pard\\ls1 one\\par\\trowd\\cellx1000\\pard\\intbl\\ls1 two\\cell\\row\\pard\\ls1 "
                           "three\\par}";
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    // Comparing the whole description shows that no marker was left behind and that "three", which
    // follows the table, was still read. The table is the item shown as <-60>.
    EXPECT_EQ(Describe(document), (Lines{"one|P|s0|p0", "<-60>|P|s-60|p0", "three|P|s0|p0"}));
}

// Level formats use % to introduce a number, as in "%s.", so a percent sign from the file must not
// be taken for the start of another placeholder. The level text here is the number followed by a
// plain %.
TEST(RTFImportLists, LiteralPercentSignsStayText)
{
    const QByteArray rtf = OneLevelList("\\levelstartat1{\\leveltext\\'02\\'00%;}", "\\pard\\ls1 a\\par");
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    ASSERT_NE(MarkerAt(document, 0), nullptr);
    EXPECT_EQ(MarkerAt(document, 0)->MarkerText, "1%");
}

// The level gives no size of its own, so the first paragraph that uses it decides. \fs counts half
// points: \fs28 gives 14, and the later \fs16 must not bring the level down to 8.
TEST(RTFImportLists, ANewLevelTakesItsMarkerSizeFromTheFirstText)
{
    const QByteArray rtf =
        OneLevelList("{\\leveltext\\'02\\'00.;}", "\\pard\\ls1\\fs28 a\\par\\pard\\ls1\\fs16 b\\par");
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    EXPECT_EQ(document.Style.ListStyles().GetItem(0)->Levels.GetItem(0)->GetFont().Size(), 14);
}

// ListNo is an index into the list styles of the document that holds the marker. Header and body
// each use one list of the list table and one old-style bullet, so an index found for one document
// and used in the other would point to the wrong style or past the end.
TEST(RTFImportLists, AHeaderWithItsOwnStyleSheetGetsItsOwnListStyles)
{
    ImportDocument document;
    ImportDocument header;
    TDVRTFReaderProperties options = AddingOptions();
    // The options keep a pointer to the header document, so it has to outlive the import.
    options.HeaderData = &header;
    const QByteArray bullet = "{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'B7}}";
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0" + Fonts + ListTable(2) + "{\\header\\pard\\ls2 head\\par\\pard" +
                           bullet + "pn\\par}\\pard\\ls1 one\\par\\pard" + bullet + "main\\par}";
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    for (ImportDocument *owner : {&document, &header}) {
        // Counting the markers keeps the range checks from passing merely because no marker was
        // found.
        int markers = 0;
        for (int i = 0; i < owner->GetItemCount(); ++i)
            if (const TDVMarkerItemInfo *marker = MarkerAt(*owner, i)) {
                ++markers;
                EXPECT_GE(marker->ListNo, 0);
                EXPECT_LT(marker->ListNo, owner->Style.ListStyles().Count());
            }
        EXPECT_EQ(markers, 2);
    }
}

// Old-style \pn groups carry their definition in the paragraph itself, with no list id to match.
// The second bullet, after a plain paragraph, has to be recognised by its properties and share the
// first one's style, so with the numbered paragraph there are two styles and not three.
TEST(RTFImportLists, OldStyleBulletsFindTheirListStyleAgain)
{
    const QByteArray bullet = "{\\*\\pn\\pnlvlblt\\pnf2\\pnindent360{\\pntxtb\\'B7}}\\fi-360\\li360 ";
    const QByteArray rtf = "{\\rtf1\\ansi\\deff0" + Fonts + "\\pard" + bullet + "one\\par\\pard plain\\par\\pard" +
                           bullet + "two\\par\\pard{\\*\\pn\\pnlvlbody\\pndec\\pnstart3\\pnf0{\\pntxta .}}num\\par}";
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
    const Lines lines = Describe(document);
    // Three list paragraphs of two items and one plain paragraph make seven, with markers at 0, 3
    // and 5.
    ASSERT_EQ(lines.size(), 7u);
    TDVMarkerItemInfo *first = MarkerAt(document, 0);
    TDVMarkerItemInfo *second = MarkerAt(document, 3);
    TDVMarkerItemInfo *numbered = MarkerAt(document, 5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(numbered, nullptr);
    EXPECT_EQ(first->ListNo, second->ListNo);
    EXPECT_GE(first->ListNo, 0);
    EXPECT_EQ(first->Level, 0);
    ASSERT_EQ(document.Style.ListStyles().Count(), 2);
    const TDVListLevel &bulletLevel = *document.Style.ListStyles().GetItem(first->ListNo)->Levels.GetItem(0);
    EXPECT_EQ(bulletLevel.ListType(), dvlstBullet);
    EXPECT_EQ(bulletLevel.FormatString(), "\xB7");
    // \li360 is 24 pixels, and \fi-360 takes the marker back to 24 - 24 = 0.
    EXPECT_EQ(bulletLevel.LeftIndent(), 24);
    EXPECT_EQ(bulletLevel.MarkerIndent(), 0);
    ASSERT_TRUE(bulletLevel.HasFont());
    EXPECT_EQ(bulletLevel.FontOrNull()->Name, "Symbol");
    const TDVListLevel &numberLevel = *document.Style.ListStyles().GetItem(numbered->ListNo)->Levels.GetItem(0);
    EXPECT_EQ(numberLevel.ListType(), dvlstDecimal);
    EXPECT_EQ(numberLevel.FormatString(), "%s.");
    // The start value from \pnstart3 is checked on the marker, not on the level, and it makes the
    // first number 3.
    EXPECT_EQ(numbered->StartFrom, 3);
    EXPECT_EQ(numbered->MarkerText, "3.");
}

// The character keywords of RTF are characters whatever the font: in a bullet's level text they read as they do
// in body text, in a Western and in a Japanese marker font alike. A byte that the marker font's code page has no
// character for is a byte of Windows-1252.
TEST(RTFImportLists, CharacterKeywordsInBulletTextAreTheirCharacters)
{
    // \'01 says the text is one character long, however many letters its keyword takes in the
    // file. In the last case 8226 is 0x2022, and the ? is the substitute for readers without
    // Unicode, which must not be added to the bullet.
    const struct
    {
        const char *LevelText;
        char16_t Expected;
    } cases[] = {
        {"\\'01\\endash ;", u'\u2013'},
        {"\\'01\\emdash ;", u'\u2014'},
        {"\\'01\\bullet ;", u'\u2022'},
        {"\\'01\\u8226 ?;", u'\u2022'},
    };
    for (const auto &c : cases) {
        for (const QByteArray font : {"\\f0", "\\f3"}) {
            SCOPED_TRACE(std::string(c.LevelText) + " " + font.toStdString());
            ImportDocument document;
            TDVRTFReaderProperties options = AddingOptions();
            const QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f3\\fcharset128 MS Mincho;}}"
                                   "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext" +
                                   QByteArray(c.LevelText) + "}{\\levelnumbers;}" + font +
                                   "\\li360}\\listid7}}{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}"
                                   "\\pard\\ls1 item\\par}";
            ASSERT_EQ(Import(document, rtf, options), rtf_ec_OK);
            const TDVMarkerItemInfo *marker = MarkerAt(document, 0);
            ASSERT_NE(marker, nullptr);
            TDVListLevel &level = *document.Style.ListStyles().GetItem(marker->ListNo)->Levels.GetItem(0);
            // A bullet may be stored as Unicode text or as bytes in the charset of the marker
            // font. Either form is accepted: bytes are decoded through that charset's code page,
            // and only the resulting character is compared.
            const QString drawn =
                level.ListType() == dvlstUnicodeBullet
                    ? level.FormatStringW()
                    : bv::CodePageToWide(level.FormatString(), bv::CharsetToCodePage(level.FontOrNull()->Charset));
            EXPECT_EQ(drawn, QString(QChar(c.Expected)));
        }
    }
    // Windows-1252's en dash as a byte: no character of the Japanese code page (it would begin a two-byte one).
    ImportDocument document;
    TDVRTFReaderProperties options = AddingOptions();
    ASSERT_EQ(Import(document,
                     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f3\\fcharset128 MS Mincho;}}{\\*\\listtable{\\list{\\listlevel"
                     "\\levelnfc23{\\leveltext\\'01\\'96;}{\\levelnumbers;}\\f3\\li360}\\listid7}}"
                     "{\\*\\listoverridetable{\\listoverride\\listid7\\ls1}}\\pard\\ls1 item\\par}",
                     options),
              rtf_ec_OK);
    const TDVListLevel &level = *document.Style.ListStyles().GetItem(MarkerAt(document, 0)->ListNo)->Levels.GetItem(0);
    // Here the storage form is checked too: the character has to be held as Unicode, since the
    // byte 96 alone means nothing in the marker font's charset.
    EXPECT_EQ(level.ListType(), dvlstUnicodeBullet);
    EXPECT_EQ(level.FormatStringW(), QStringLiteral(u"\u2013"));
}

} // namespace
} // namespace dv
