#include "writer_test_document.h"

#include "richtext/model/items/markers/marker_item_info.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace dv::testing {
namespace {

using RTFLists = WriterTest;

// A bullet list of one level in Symbol and a numbered list of three levels.
void AddLists(WriterDocument &document)
{
    TDVListInfo &bullets = *document.Style.ListStyles().Add();
    TDVListLevel &bullet = *bullets.Levels.Add();
    bullet.SetListType(dvlstBullet);
    bullet.SetFormatString("\xB7");
    bullet.SetLeftIndent(24);
    bullet.SetMarkerIndent(0);
    bullet.SetFirstIndent(0);
    TDVMarkerFont &font = bullet.GetFont();
    font.Name = QStringLiteral("Symbol");
    font.Charset = 2;
    font.Height = -16; // 12 points
    font.Color = 0x0000FF;

    TDVListInfo &numbers = *document.Style.ListStyles().Add();
    for (int i = 0; i < 3; ++i) {
        TDVListLevel &level = *numbers.Levels.Add();
        level.SetListType(i == 2 ? dvlstLowerRoman : dvlstDecimal);
        level.SetFormatString(i == 0 ? "%0:s." : i == 1 ? "%0:s.%1:s." : "(%2:s)");
        level.SetLeftIndent(24 * (i + 1));
        level.SetMarkerIndent(24 * i);
        level.SetFirstIndent(0);
        level.SetStartFrom(i + 1);
        level.SetOptions(i == 1 ? TDVListLevelOptions{dvloLegalStyleNumbering} : dvloDefaultOptions);
        level.GetFont().Name = QStringLiteral("Arial");
        level.GetFont().Charset = 0;
        level.GetFont().Height = -13; // 10 points
    }
}

// The document with the random list ids replaced by "#".
QByteArray WithoutIds(const QByteArray &data, std::set<QString> &ids)
{
    static const QRegularExpression id(QStringLiteral("(listtemplateid|listid)(\\d+)"));
    QString text = QString::fromLatin1(data);
    for (auto match = id.globalMatch(text); match.hasNext();)
        ids.insert(match.next().captured(2));
    return text.replace(id, QStringLiteral("\\1#")).toLatin1();
}

TEST_F(RTFLists, ListTableAndOverrideTable)
{
    WriterDocument document;
    AddLists(document);
    document.AddText("x", 0, 0);
    std::set<QString> ids;
    const QByteArray data = WithoutIds(RTF(document), ids);
    // Two template ids and two list ids, all different.
    EXPECT_EQ(ids.size(), 4u);
    EXPECT_TRUE(data.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"));
    const QByteArray bulletList =
        "{\\*\\listtable{\\list\\listtemplateid#\\listsimple1\r\n"
        "{\\listlevel\\levelnfc23\\leveljc0\\li360\\fi-360\\jclisttab\\tx360"
        "{\\leveltext\\'01\\'b7;}{\\levelnumbers;}\\f1\\fs24\\lang1024\\cf6\\b0\\i0\\ulnone\\strike0}\r\n"
        "\\listid#}\r\n";
    EXPECT_TRUE(data.contains(bulletList)) << data.toStdString();
    EXPECT_TRUE(data.contains("{\\list\\listtemplateid#\r\n"
                              "{\\listlevel\\levelnfc0\\leveljc0\\li360\\fi-360\\jclisttab\\tx360\\levelstartat1"
                              "{\\leveltext\\'02\\'00.;}{\\levelnumbers\\'01;}\\f0\\fs20\\b0\\i0\\ulnone\\strike0}\r\n"
                              "{\\listlevel\\levelnfc0\\leveljc0\\li720\\fi-360\\jclisttab\\tx720\\levelstartat2"
                              "\\levellegal1\\levelnorestart1{\\leveltext\\'04\\'00.\\'01.;}{\\levelnumbers\\'01\\'03;}"
                              "\\f0\\fs20\\b0\\i0\\ulnone\\strike0}\r\n"));
    // Levels beyond the third repeat the last one: nine level groups in all.
    const QByteArray third = "{\\listlevel\\levelnfc2\\leveljc0\\li1080\\fi-360\\jclisttab\\tx1080\\levelstartat3"
                             "{\\leveltext\\'03(\\'02);}{\\levelnumbers\\'02;}\\f0\\fs20\\b0\\i0\\ulnone\\strike0}\r\n";
    EXPECT_EQ(data.count(third), 7);
    EXPECT_EQ(data.count("{\\listlevel"), 10);
    EXPECT_TRUE(data.contains("}\r\n{\\*\\listoverridetable\r\n"
                              "{\\listoverride\\listid#\\listoverridecount0\\ls1}\r\n"
                              "{\\listoverride\\listid#\\listoverridecount0\\ls2}\r\n}\r\n\r\n\\uc0"));
}

TEST_F(RTFLists, ParagraphOfAListMarkerTakesTheLevelIndents)
{
    WriterDocument document;
    AddLists(document);
    TParaInfo &para = *document.Style.ParaStyles()[0];
    TDVTabInfo *hidden = para.Tabs.Add();
    hidden->SetPosition(20); // inside the marker's tab position: not written
    TDVTabInfo *shown = para.Tabs.Add();
    shown->SetPosition(40);
    auto marker = std::make_unique<TDVMarkerItemInfo>(&document, 0, 0, 1, false);
    marker->ParaNo = 0;
    document.AddItem("", std::move(marker));
    document.AddText("item", 0, -1);
    EXPECT_TRUE(Body(document).startsWith("\r\n\\pard\\li360\\fi-360\\jclisttab\\tx360\\tx600\\ql\\ri0\\sb0\\sa0"
                                          "\\itap0 "));
}

// Appends a list paragraph: a marker of list listNo at level (restarting at startFrom when reset) and its text.
void AddListItem(WriterDocument &document, int listNo, int level, const QByteArray &text, bool reset = false,
                 int startFrom = 1)
{
    auto marker = std::make_unique<TDVMarkerItemInfo>(&document, listNo, level, startFrom, reset);
    marker->ParaNo = 0;
    document.AddItem("", std::move(marker));
    document.AddMarkerToList(document.GetItemCount() - 1);
    document.AddText(text, 0, -1);
}

TEST_F(RTFLists, MarkersWriteTheirTextInTheLevelFontAndTheirListReference)
{
    WriterDocument document;
    AddLists(document);
    AddListItem(document, 0, 0, "dot");
    AddListItem(document, 1, 0, "one");
    AddListItem(document, 1, 1, "deeper");
    AddListItem(document, 1, 0, "restarted", true, 5);
    AddListItem(document, 1, 0, "after");
    std::set<QString> ids;
    const QByteArray data = WithoutIds(RTF(document), ids);
    // The character formatting is reset before the marker: no "\\plain" follows the list reference.
    const QByteArray text = "\\f0\\fs20 ";
    const QByteArray expected[] = {
        // The bullet in the level's font (Symbol, 12 points, red) through the font and colour tables.
        "\\itap0 \\plain {\\listtext\\pard\\plain\\f1\\fs24\\lang1024\\cf6 \\'b7\\tab}\\ls1\\ilvl0 " + text + "dot",
        "\\itap0 \\plain {\\listtext\\pard\\plain\\f0\\fs20 1.\\tab}\\ls2\\ilvl0 " + text + "one",
        "\\itap0 \\plain {\\listtext\\pard\\plain\\f0\\fs20 1.2.\\tab}\\ls2\\ilvl1 " + text + "deeper",
        // The marker that restarts numbering refers to the override written for it.
        "\\itap0 \\plain {\\listtext\\pard\\plain\\f0\\fs20 5.\\tab}\\ls3\\ilvl0 " + text + "restarted",
        // The item after it goes on in that override: other readers number it 6, not 1 or 3.
        "\\plain {\\listtext\\pard\\plain\\f0\\fs20 6.\\tab}\\ls3\\ilvl0 " + text + "after",
        "{\\listoverride\\listid#\\listoverridecount1{\\lfolevel\\listoverridestartat\\levelstartat5}\\ls3}\r\n"};
    for (const QByteArray &part : expected)
        EXPECT_TRUE(data.contains(part)) << part.toStdString() << "\n" << data.toStdString();
    EXPECT_EQ(data.count("{\\listtext"), 5);
    EXPECT_EQ(data.count("{\\listoverride\\"), 3);
}

TEST_F(RTFLists, ASelectionStartingInsideAListParagraphBeginsWithItsMarker)
{
    WriterDocument document;
    AddLists(document);
    AddListItem(document, 1, 0, "one");
    AddListItem(document, 1, 1, "deeper");
    // From inside "deeper" (item 3) to its end.
    document.Select(3, 3, 3, 7);
    EXPECT_EQ(Body(document, true),
              "\\plain {\\listtext\\pard\\plain\\f0\\fs20 1.2.\\tab}\\ls2\\ilvl1 \\f0\\fs20 eper}");
    // A selection that starts with the marker writes it once, in its place.
    document.Select(2, 0, 3, 7);
    EXPECT_EQ(Body(document, true).count("{\\listtext"), 1);
}

// The levels of each list of the list table by list id, and the list id each override (\\lsN) refers to.
struct RTFListReferences
{
    std::map<QString, QString> LevelsOfList;
    std::map<int, QString> ListOfOverride;
};

RTFListReferences ListReferences(const QByteArray &rtf)
{
    RTFListReferences references;
    const QString text = QString::fromLatin1(rtf);
    static const QRegularExpression list(QStringLiteral(R"(\{\\list\\listtemplateid\d+(.*?)\\listid(\d+)\})"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto match = list.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        references.LevelsOfList[found.captured(2)] = found.captured(1);
    }
    static const QRegularExpression override(
        QStringLiteral(R"(\{\\listoverride\\listid(\d+)\\listoverridecount\d+(?:\{[^}]*\})*\\ls(\d+)\})"));
    for (auto match = override.globalMatch(text); match.hasNext();) {
        const auto found = match.next();
        references.ListOfOverride[found.captured(2).toInt()] = found.captured(1);
    }
    return references;
}

// Readers that take every override of one list as one sequence of numbers (and pass over an override's start
// value) number a restarted paragraph on from the list's earlier ones; a restart of the first level that refers
// to a list of its own, with the same levels, starts afresh in them too. A restart of a deeper level refers to
// the list itself, so that the numbers above it go on.
TEST_F(RTFLists, FirstLevelRestartsReferToCopiesOfTheirListDeeperOnesToTheListItself)
{
    WriterDocument document;
    AddLists(document);
    AddListItem(document, 1, 0, "one");
    AddListItem(document, 1, 0, "restarted", true, 1);
    AddListItem(document, 1, 1, "sub restarted", true, 1);
    AddListItem(document, 1, 0, "again", true, 3);
    AddListItem(document, 0, 0, "dot");
    const RTFListReferences references = ListReferences(RTF(document));
    ASSERT_EQ(references.ListOfOverride.size(), 5u);
    const QString numbers = references.ListOfOverride.at(2);
    EXPECT_EQ(references.ListOfOverride.at(4), numbers);
    const std::set<QString> lists = {references.ListOfOverride.at(1), numbers, references.ListOfOverride.at(3),
                                     references.ListOfOverride.at(5)};
    EXPECT_EQ(lists.size(), 4u);
    EXPECT_EQ(references.LevelsOfList.size(), 4u);
    for (const int restart : {3, 5}) {
        SCOPED_TRACE(restart);
        const QString copy = references.ListOfOverride.at(restart);
        ASSERT_EQ(references.LevelsOfList.count(copy), 1u);
        EXPECT_EQ(references.LevelsOfList.at(copy), references.LevelsOfList.at(numbers));
    }
}

} // namespace
} // namespace dv::testing
