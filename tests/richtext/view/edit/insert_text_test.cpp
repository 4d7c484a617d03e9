/*
 * Inserts plain text at the caret, given as 8-bit text, as UTF-16 bytes or from a stream, and
 * checks the items it turns into. Separators become paragraphs, lines, tab items or spaces, and a
 * new paragraph inside a list gets a marker of its own. Most tests go through Insert, which opens
 * an undo group before the insertion, and then compare shape and caret. The list tests also look
 * at marker counters and at widths taken from the layout.
 */
#include "insert_fixture.h"
#include "richtext/model/base/dv_error.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/text/item_text.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace dv {
namespace {

using dv_test::NormalStyle;

// UTF-16 text as the Unicode insertion takes it: two bytes a code unit, low byte first.
QByteArray Raw(const char16_t *text)
{
    return WideStringToRawUnicode(QString::fromUtf16(text));
}

class InsertTextTest : public dv_test::InsertFixture
{
protected:
    // An insertion as the editor runs it: in its own undo group.
    template <class Insertion> void Insert(Insertion insertion)
    {
        // The group has to be open before the text goes in, so that an insertion which splits
        // items and adds paragraphs is taken back by a single Undo.
        Edit().OpenUndoGroup(dvugInsertion, QString(), true);
        insertion(Edit());
    }
};

TEST_F(InsertTextTest, LineBreaksMakeParagraphsAndOneUndoTakesThemBack)
{
    Start({"xy"}, 0, 2);
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("a\r\nb", false); });
    EXPECT_EQ(Shape(), "0:xa | 0:by");
    // Item 1 is "by" and offset 2 lies between its letters, directly after the inserted "b".
    EXPECT_EQ(Caret(), std::make_pair(1, 2));
    Undo();
    EXPECT_EQ(Shape(), "0:xy");
    Redo();
    EXPECT_EQ(Shape(), "0:xa | 0:by");
}

TEST_F(InsertTextTest, SeparatorsGiveParagraphsLinesAndTabs)
{
    struct Case
    {
        const char *name;
        // Zero turns each tab into an item of its own, shown as #-12. Any other number used here
        // gives that many spaces, so with 4 the text "a\tb" becomes "a", four spaces and "b".
        int spacesInTab;
        bool unicode;
        QByteArray text;
        const char *expected;
    };
    const Case cases[] = {
        {"LF CR is one break", 8, false, "a\n\rb", "0:xa | 0:by"},
        {"CR CR is two", 8, false, "a\r\rb", "0:xa | 0: | 0:by"},
        {"VT stays in 8-bit text", 8, false, "a\vb", "0:xa\vby"},
        {"tabs become spaces", 4, false, "a\tb", "0:xa    by"},
        {"tabs become items", 0, false, "a\tb", "0:xa #-12 0:by"},
        {"a lone tab item", 0, false, "\t", "0:x #-12 0:y"},
        {"VT breaks a Unicode line", 8, true, Raw(u"a\vb"), "0:xa / 0:by"},
        {"U+2028 breaks a line", 8, true, Raw(u"a\u2028b"), "0:xa / 0:by"},
        {"U+2029 breaks a paragraph", 8, true, Raw(u"a\u2029b"), "0:xa | 0:by"},
        {"a byte-order mark is skipped", 8, true, Raw(u"\uFEFFab"), "0:xaby"},
    };
    for (const Case &c : cases) {
        // The sheet is shared by all cases, so each one sets the tab width it relies on.
        Style.SpacesInTab = c.spacesInTab;
        Edit().Clear();
        Start({"xy"}, 0, 2);
        Insert([&c](TDVEditDVData &edit) {
            if (c.unicode)
                edit.InsertUnicodeText(c.text, false);
            else
                edit.InsertAnsiText(c.text, false);
        });
        EXPECT_EQ(Shape(), c.expected) << c.name;
        Undo();
        EXPECT_EQ(Shape(), "0:xy") << c.name;
    }
}

TEST_F(InsertTextTest, CaretEndsAfterTheTextOrBeforeIt)
{
    Start({"xy"}, 0, 2);
    // The last argument decides where the caret ends: true leaves it in front of the new text,
    // false puts it behind.
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("ab", true); });
    EXPECT_EQ(Shape(), "0:xaby");
    EXPECT_EQ(Caret(), std::make_pair(0, 2));
    // The caret still stands between "x" and "ab", so "c" joins "x" and "d" joins "aby".
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("c\rd", false); });
    EXPECT_EQ(Shape(), "0:xc | 0:daby");
    EXPECT_EQ(Caret(), std::make_pair(1, 2));
}

TEST_F(InsertTextTest, FormFeedStartsAPage)
{
    Start({"xy"}, 0, 2);
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("a\fb", false); });
    EXPECT_EQ(Shape(), "0:xa | 0:by");
    // The shape shows a page break as an ordinary paragraph break, so the flag is read from the
    // item.
    EXPECT_TRUE(Edit().GetItem(1)->GetPageBreakBefore());
}

TEST_F(InsertTextTest, OddUnicodeByteCountIsRefusedBeforeAnyChange)
{
    Start({"xy"}, 0, 2);
    Edit().OpenUndoGroup(dvugInsertion, QString(), true);
    // A code unit takes two bytes, so three bytes cannot be whole UTF-16 text. The exception comes
    // before the document is touched, even though an undo group is already open.
    EXPECT_THROW(Edit().InsertUnicodeText(QByteArray("abc"), false), EDocViewError);
    EXPECT_EQ(Shape(), "0:xy");
}

TEST_F(InsertTextTest, ReadOnlyParagraphRefusesTheText)
{
    // The option belongs to the paragraph style, so it must be set on the style that the filled
    // paragraph uses. The refusal is silent: no exception, and no part of the text goes in.
    Style.ParaStyles()[0]->Options.Include(dvpaoReadOnly);
    Start({"xy"}, 0, 2);
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("a\rb", false); });
    EXPECT_EQ(Shape(), "0:xy");
}

TEST_F(InsertTextTest, NewParagraphsOfAListParagraphContinueTheList)
{
    TDVListInfo *list = Style.ListStyles().Add();
    list->Levels.Add()->SetListType(dvlstDecimal);
    // The final true makes this marker restart the numbering at 1. It must be in the document
    // before AddMarkerToList, which finds it by its item number.
    Edit().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Edit(), 0, 0, 1, true));
    Edit().AddMarkerToList(0);
    Edit().AddTextItem("xy", NormalStyle, -1);
    Show();
    View->Format();
    // The marker is item 0, so the text is item 1, and offset 3 is the end of "xy".
    PutCaret(1, 3);
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("\rz", false); });
    EXPECT_EQ(Shape(), "#-11 0:xy | #-11 0:z");
    const auto *first = static_cast<const TDVMarkerItemInfo *>(Edit().GetItem(0));
    const auto *copy = static_cast<const TDVMarkerItemInfo *>(Edit().GetItem(2));
    EXPECT_TRUE(first->Reset);
    // The copied marker must not restart the list, or the new paragraph would be numbered 1 again
    // instead of 2.
    EXPECT_FALSE(copy->Reset);
    EXPECT_EQ(copy->ListNo, 0);
    EXPECT_EQ(copy->Counter, 2);
    Undo();
    EXPECT_EQ(Shape(), "#-11 0:xy");
}

TEST_F(InsertTextTest, LaterNumbersOfTheListAreLaidOutAgain)
{
    // Markers as wide as their numbers: "9." is narrower than "10.".
    TDVListLevel *level = Style.ListStyles().Add()->Levels.Add();
    level->SetListType(dvlstDecimal);
    level->SetFormatString("%0:s.");
    // With all indents at zero, no fixed space can hide a change in the width of the number.
    level->SetLeftIndent(0);
    level->SetFirstIndent(0);
    level->SetMarkerIndent(0);
    for (const char *text : {"a", "b", "c"}) {
        const bool first = text[0] == 'a';
        // The first marker restarts the list at 7, so "a", "b" and "c" are numbered 7, 8 and 9.
        // Once "z" is inserted after "a" it becomes 8, "b" 9 and "c" 10, which gains a digit.
        Edit().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Edit(), 0, 0, first ? 7 : 1, first));
        Edit().AddMarkerToList(Edit().GetItemCount() - 1);
        Edit().AddTextItem(text, NormalStyle, -1);
    }
    Show();
    View->Format();
    const auto markerWidth = [this](int itemNo) {
        return Edit().DrawItem(Edit().GetFirstDrawItemOfItem(itemNo)).Width;
    };
    // Markers and texts alternate, so the marker of "c" is item 4 now and item 6 after the
    // insertion adds a marker and a text before it.
    const int nineWidth = markerWidth(4);
    PutCaret(1, 2);
    Insert([](TDVEditDVData &edit) { edit.InsertAnsiText("\rz", false); });
    ASSERT_EQ(Shape(), "#-11 0:a | #-11 0:z | #-11 0:b | #-11 0:c");
    const int tenWidth = markerWidth(6);
    // "c" lies beyond the inserted paragraph, so a wider marker shows that the layout went on to
    // the later numbers of the list.
    EXPECT_GT(tenWidth, nineWidth);
    // Formatting everything afresh must give the same width, so the layout made by the insertion
    // already matched a full one.
    Edit().FormatForced();
    EXPECT_EQ(markerWidth(6), tenWidth);
}

TEST_F(InsertTextTest, TextFromAStreamHasItsNulsReplaced)
{
    Start({"xy"}, 0, 2);
    // The explicit length keeps the NUL and the "b" after it; without it the array would end at
    // the NUL.
    QByteArray bytes("a\0b", 3);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    Edit().OpenUndoGroup(dvugInsertion, QString(), true);
    EXPECT_TRUE(Edit().InsertTextFromStream(buffer, false, false));
    EXPECT_EQ(Shape(), "0:xa?by");
    // At its end the stream gives nothing more, which is no failure.
    EXPECT_TRUE(Edit().InsertTextFromStream(buffer, false, false));
    EXPECT_EQ(Shape(), "0:xa?by");
    // A file that cannot be opened is reported by the result, not by an exception.
    EXPECT_FALSE(Edit().InsertTextFromFile(QStringLiteral("/nonexistent/brimvane.txt"), false, false));
    // A console program's text: the OEM letter becomes the same letter of the 8-bit code page.
    QByteArray oem("\x81");
    QBuffer oemBuffer(&oem);
    oemBuffer.open(QIODevice::ReadOnly);
    // The second argument asks for the OEM conversion. The letter lands after "b", where the first
    // stream insertion left the caret.
    EXPECT_TRUE(Edit().InsertTextFromStream(oemBuffer, true, false));
    EXPECT_EQ(Edit().GetItemTextRaw(0), "xa?b\xFCy");
}

} // namespace
} // namespace dv
