/*
 * Presses Backspace, Delete and Enter at chosen carets in an editor document and compares a
 * compact picture of the items, and usually the caret, with the expected result. The table tests
 * clear and refill the document for each case, then hand a KeyPress to Check, which lays the
 * document out, places the caret, runs the key and undoes the change. The other tests call the
 * editing methods directly, for item properties, break lines, refusals and wrapped or unwrapped
 * lines.
 */
#include "caret_test_fixture.h"
#include "item_shape.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/markers/marker_item_info.h"
#include "richtext/model/styles/font_infos.h"
#include "richtext/model/styles/list_info.h"
#include "richtext/model/styles/para_infos.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::NormalStyle;

// One key pressed at a caret, what the document and the caret look like afterwards, and how many undo steps
// bring the document back.
struct KeyPress
{
    // Item number and offset. Text offsets count from 1 and name the gap before a character, so
    // "abc" has carets 1 to 4; a break line has 0 in front of it and 1 behind it.
    std::pair<int, int> CaretBefore;
    std::function<void(TDVEditDVData &)> Key;
    // The expected items, each as style number and text. " | " separates paragraphs, " / " is a
    // line break inside one, a single space joins items of the same line, and "#" leads a list
    // marker.
    const char *Shape;
    std::pair<int, int> CaretAfter;
    int UndoSteps = 1;
};

class DeleteKeysTest : public dv_test::CaretFixture
{
protected:
    std::string Shape() { return dv_test::ItemShape(Edit()); }
    void Format()
    {
        Show();
        View->Format();
    }
    // Lays the document out, presses the key and checks the result and its undoing.
    void Check(const KeyPress &press)
    {
        Format();
        const std::string before = Shape();
        PutCaret(press.CaretBefore.first, press.CaretBefore.second);
        press.Key(Edit());
        EXPECT_EQ(Shape(), press.Shape);
        EXPECT_EQ(Caret(), press.CaretAfter);
        // A key that changed nothing has no step to take back, so the undo loop must not run.
        // After undoing, only the shape is compared, not the caret.
        if (Shape() == before)
            return;
        for (int step = 0; step < press.UndoSteps; ++step)
            Undo();
        EXPECT_EQ(Shape(), before);
    }
};

// A key in a document of normal-style paragraphs.
struct KeyCase
{
    const char *Name;
    std::vector<QByteArray> Paragraphs;
    KeyPress Press;
};

void Backspace(TDVEditDVData &data)
{
    data.BackspaceChar(false, false, false);
}
void CtrlBackspace(TDVEditDVData &data)
{
    data.BackspaceChar(true, false, false);
}
void Delete(TDVEditDVData &data)
{
    data.DeleteChar(false, false);
}
void Enter(TDVEditDVData &data)
{
    data.InsertLineBreak(false, false);
}
// The first argument of InsertLineBreak decides the kind of break: true stays in the paragraph ("
// / "), false starts a new one (" | ").
void ShiftEnter(TDVEditDVData &data)
{
    data.InsertLineBreak(true, false);
}

TEST_F(DeleteKeysTest, KeysChangeTheDocumentAtTheCaretAndUndoRestoresIt)
{
    // Caret 3 in "abc" stands behind b, so Backspace removes b and the caret drops to 2. By words,
    // caret 6 in "ab cd" removes "cd", while caret 4, behind the space, removes "ab " together
    // with that space. After a join the caret sits at the seam: offset 4 for "abc" and "def".
    const KeyCase cases[] = {
        {"backspace inside text", {"abc"}, {{0, 3}, Backspace, "0:ac", {0, 2}}},
        {"ctrl+backspace deletes the last word", {"ab cd"}, {{0, 6}, CtrlBackspace, "0:ab ", {0, 4}}},
        {"ctrl+backspace takes the spaces after a word", {"ab cd"}, {{0, 4}, CtrlBackspace, "0:cd", {0, 1}}},
        {"backspace of the only character leaves an empty item",
         {"a", "def"},
         {{0, 2}, Backspace, "0: | 0:def", {0, 1}}},
        {"backspace at a paragraph start joins the texts", {"abc", "def"}, {{1, 1}, Backspace, "0:abcdef", {0, 4}}},
        {"backspace in an empty paragraph removes it",
         {"abc", "", "def"},
         {{1, 1}, Backspace, "0:abc | 0:def", {0, 4}}},
        {"backspace after an empty paragraph removes that one", {"", "def"}, {{1, 1}, Backspace, "0:def", {0, 1}}},
        {"backspace at the document start does nothing", {"abc"}, {{0, 1}, Backspace, "0:abc", {0, 1}}},
        {"backspace in an empty document does nothing", {""}, {{0, 1}, Backspace, "0:", {0, 1}}},
        {"delete inside text", {"abc"}, {{0, 2}, Delete, "0:ac", {0, 2}}},
        {"delete at a paragraph end joins the texts", {"abc", "def"}, {{0, 4}, Delete, "0:abcdef", {0, 4}}},
        {"delete before an empty paragraph removes it", {"abc", "", "def"}, {{0, 4}, Delete, "0:abc | 0:def", {0, 4}}},
        {"delete in an empty last paragraph removes it", {"abc", ""}, {{1, 1}, Delete, "0:abc", {0, 4}}},
        {"delete at the document end does nothing", {"abc"}, {{0, 4}, Delete, "0:abc", {0, 4}}},
        {"delete in an empty document does nothing", {""}, {{0, 1}, Delete, "0:", {0, 1}}},
        {"enter inside text splits the paragraph", {"abcd"}, {{0, 3}, Enter, "0:ab | 0:cd", {1, 1}}},
        {"shift+enter inside text starts a line", {"abcd"}, {{0, 3}, ShiftEnter, "0:ab / 0:cd", {1, 1}}},
        {"enter at the end adds an empty paragraph", {"abc"}, {{0, 4}, Enter, "0:abc | 0:", {1, 1}}},
        {"enter at the start adds an empty paragraph above", {"abc"}, {{0, 1}, Enter, "0: | 0:abc", {1, 1}}},
        {"shift+enter at the end adds an empty line", {"abc"}, {{0, 4}, ShiftEnter, "0:abc / 0:", {1, 1}}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // Clear empties the undo list too, so steps left from the previous case cannot be undone
        // in this one.
        Edit().Clear();
        for (const QByteArray &text : c.Paragraphs)
            Edit().AddTextItem(text, NormalStyle, 0);
        Check(c.Press);
    }
}

// Texts of one style merge into one item, but here only the paragraph break goes. Item 1 then
// continues the line, so Backspace at its start deletes the "c" that ends item 0.
TEST_F(DeleteKeysTest, JoiningTextsOfDifferentStylesKeepsBothItems)
{
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddTextItem("XY", BoldStyle, 0);
    Format();
    PutCaret(0, 4);
    Edit().DeleteChar(false, false);
    EXPECT_EQ(Shape(), "0:abc 1:XY");
    EXPECT_EQ(Caret(), std::make_pair(0, 4));
    PutCaret(1, 1);
    Edit().BackspaceChar(false, false, false);
    EXPECT_EQ(Shape(), "0:ab 1:XY");
}

// Deleting the last character leaves the same item with empty text. If a fresh item replaced it,
// tag 7 and the page break would be lost.
TEST_F(DeleteKeysTest, EmptiedParagraphKeepsTheTextsTagAndPageBreak)
{
    Fill({"abc", "d"});
    Edit().GetItem(1)->SetTag(TDVTag::FromInteger(7));
    Edit().GetItem(1)->SetPageBreakBefore(true);
    PutCaret(1, 2);
    Edit().BackspaceChar(false, false, false);
    EXPECT_EQ(Shape(), "0:abc | 0:");
    EXPECT_EQ(Edit().GetItem(1)->Tag().Value, 7);
    EXPECT_TRUE(Edit().GetItem(1)->GetPageBreakBefore());
}

// The page break is removed in a step of its own: the first Backspace clears it, reported to the
// host as one change, and leaves the caret in place for the second one to join the texts.
TEST_F(DeleteKeysTest, PageBreakGoesBeforeTheParagraphsJoin)
{
    Fill({"abc", "def"});
    Edit().GetItem(1)->SetPageBreakBefore(true);
    PutCaret(1, 1);
    Edit().BackspaceChar(false, false, false);
    EXPECT_EQ(Shape(), "0:abc | 0:def");
    EXPECT_FALSE(Edit().GetItem(1)->GetPageBreakBefore());
    EXPECT_EQ(Host.Changes, 1);
    Edit().BackspaceChar(false, false, false);
    EXPECT_EQ(Shape(), "0:abcdef");
}

// Backspace from the start of item 2 lands behind the break line at offset 1, and Delete from the
// end of item 0 lands in front of it at 0.
TEST_F(DeleteKeysTest, BreakLineIsWalkedOverNotDeleted)
{
    Edit().AddTextItem("abc", NormalStyle, 0);
    Edit().AddItem(QByteArray(), std::make_unique<TDVBreakItemInfo>(&Edit()));
    Edit().AddTextItem("def", NormalStyle, 0);
    Format();
    const std::string before = Shape();
    PutCaret(2, 1);
    Edit().BackspaceChar(false, false, false);
    EXPECT_EQ(Shape(), before);
    EXPECT_EQ(Caret(), std::make_pair(1, 1));
    PutCaret(0, 4);
    Edit().DeleteChar(false, false);
    EXPECT_EQ(Shape(), before);
    EXPECT_EQ(Caret(), std::make_pair(1, 0));
}

TEST_F(DeleteKeysTest, RefusalsChangeNothing)
{
    TFontInfo &locked = *Style.TextStyles().Add();
    locked.Assign(*Style.TextStyles()[NormalStyle]);
    locked.Protection.Include(dvprModifyProtect);
    TParaInfo &readOnly = *Style.ParaStyles().Add();
    readOnly.Options.Include(dvpaoReadOnly);
    // Style 3 is the protected copy added above, behind the sheet's styles 0 to 2.
    Edit().AddTextItem("fixed", 3, 0);
    Edit().AddTextItem("frozen", NormalStyle, 1);
    Format();
    const std::string before = Shape();
    PutCaret(0, 3);
    Edit().BackspaceChar(false, false, false);
    Edit().InsertLineBreak(false, false);
    PutCaret(1, 3);
    Edit().DeleteChar(false, false);
    EXPECT_FALSE(Edit().InsertLineBreak(false, false));
    EXPECT_EQ(Shape(), before);
    // Now the host refuses instead of a style. Offset 6 is the end of "fixed", where Delete would
    // act on the paragraph break.
    Host.AllowChange = false;
    PutCaret(0, 6);
    Edit().DeleteChar(false, false);
    EXPECT_EQ(Shape(), before);
}

// The new empty paragraph takes its styles from NextStyleNo and NextParaNo of the paragraph it
// follows, and the current styles switch with it.
TEST_F(DeleteKeysTest, EnterAtTheEndTakesTheNextStyles)
{
    Style.TextStyles()[NormalStyle]->NextStyleNo = BoldStyle;
    Style.ParaStyles().Add();
    Style.ParaStyles()[0]->NextParaNo = 1;
    Fill({"abc"});
    PutCaret(0, 4);
    ASSERT_TRUE(Edit().InsertLineBreak(false, false));
    EXPECT_EQ(Shape(), "0:abc | 1:");
    EXPECT_EQ(Edit().GetItemPara(1), 1);
    EXPECT_EQ(Edit().CurTextStyleNo, BoldStyle);
    EXPECT_EQ(Edit().CurParaStyleNo, 1);
}

TEST_F(DeleteKeysTest, DeleteAtASoftWrapRemovesTheHiddenSpace)
{
    Edit().AddTextItem("aaaa bbbb", NormalStyle, 0);
    Show(60, 200);
    View->Format();
    // Without a wrap there is no hidden space to delete, so the test stops here if the text fits
    // on one line.
    ASSERT_GT(Edit().DrawItemCount(), 1);
    // The caret at the end of the first line, before the space the wrap hides.
    Edit().CaretDrawIndex = 0;
    Edit().BuildCaretStops(Edit().GetDrawItemEndOffs(0) - 2);
    Edit().DeleteChar(false, false);
    EXPECT_EQ(Shape(), "0:aaaabbbb");
}

TEST_F(DeleteKeysTest, DeleteTakesAWholeCharacterSequenceBackspaceOneCharacter)
{
    Style.TextStyles()[BoldStyle]->Unicode = true;
    // a, e with a combining acute accent, b.
    const QString text = QStringLiteral("ae\u0301b");
    // Offsets count UTF-16 units: a is 1, e 2, the accent 3 and b 4. Delete at 2 takes units 2 and
    // 3, while Backspace at 4 takes only the accent, leaving a plain e and the caret at 3.
    const struct
    {
        const char *Name;
        KeyPress Press;
    } cases[] = {
        {"delete before the sequence", {{0, 2}, Delete, "1:ab", {0, 2}}},
        {"backspace after the sequence", {{0, 4}, Backspace, "1:aeb", {0, 3}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        Edit().AddTextItem(WideStringToRawUnicode(text), BoldStyle, 0);
        Check(c.Press);
    }
}

// The split shortens the widest line, so laying out just the two halves would leave the old, too
// large DocumentWidth behind.
TEST_F(DeleteKeysTest, SplittingAWideUnwrappedParagraphFormatsTheWholeDocument)
{
    Style.ParaStyles()[0]->Options.Include(dvpaoNoWrap);
    Edit().AddTextItem("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbb", NormalStyle, 0);
    Format();
    const int wideWidth = Edit().DocumentWidth;
    ASSERT_GT(wideWidth, 320);
    // Offset 70 follows 68 letters and the space, so the space stays at the end of the first
    // paragraph.
    PutCaret(0, 70);
    ASSERT_TRUE(Edit().InsertLineBreak(false, false));
    EXPECT_EQ(Shape(), "0:aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa  | 0:bbbb");
    // The document is as wide as its widest line now, and the new paragraph is laid out.
    EXPECT_EQ(Edit().DocumentWidth, Edit().GetMinDocumentWidth());
    EXPECT_EQ(Edit().DrawItem(Edit().DrawItemCount() - 1).ItemNo, 1);
}

// A paragraph of a list test document: a numbered list item or plain text.
struct ListParagraph
{
    bool Listed;
    QByteArray Text;
};

struct ListKeyCase
{
    const char *Name;
    std::vector<ListParagraph> Paragraphs;
    KeyPress Press;
};

TEST_F(DeleteKeysTest, ListParagraphsEndContinueAndJoin)
{
    TDVListInfo *list = Style.ListStyles().Add();
    list->Levels.Add()->SetListType(dvlstDecimal);
    // A list paragraph is two items, marker and text. Enter in a document of one such paragraph
    // therefore puts the new marker at 2 and the new text at 3, hence the caret {3, 1}. Enter in
    // an empty list item drops the marker and also adds a paragraph, and takes two undos to
    // restore.
    const ListKeyCase cases[] = {
        {"backspace after the marker leaves the list",
         {{false, "abc"}, {true, "xy"}},
         {{2, 1}, Backspace, "0:abc | 0:xy", {1, 1}}},
        {"enter in an empty list item ends the list",
         {{false, "abc"}, {true, ""}},
         {{2, 1}, Enter, "0:abc | 0: | 0:", {2, 1}, 2}},
        {"enter at the end of a list item adds one", {{true, "xy"}}, {{1, 3}, Enter, "#-11 0:xy | #-11 0:", {3, 1}}},
        {"enter at the start of a list item adds one above",
         {{true, "xy"}},
         {{1, 1}, Enter, "#-11 0: | #-11 0:xy", {3, 1}}},
        {"enter inside a list item splits it in two", {{true, "xyz"}}, {{1, 2}, Enter, "#-11 0:x | #-11 0:yz", {3, 1}}},
        {"delete before a list paragraph joins its text",
         {{false, "abc"}, {true, "xy"}},
         {{0, 4}, Delete, "0:abcxy", {0, 4}}},
    };
    for (const ListKeyCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Edit().Clear();
        for (const ListParagraph &paragraph : c.Paragraphs) {
            if (paragraph.Listed) {
                Edit().AddItem(QByteArray(), std::make_unique<TDVMarkerItemInfo>(&Edit(), 0, 0, 1, false));
                Edit().AddMarkerToList(Edit().GetItemCount() - 1);
            }
            // Paragraph style -1 makes the text continue the paragraph its marker opened; 0 starts
            // a paragraph of its own.
            Edit().AddTextItem(paragraph.Text, NormalStyle, paragraph.Listed ? -1 : 0);
        }
        Check(c.Press);
    }
}

} // namespace
} // namespace dv
