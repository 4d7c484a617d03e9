/*
 * Types characters at the caret through InsertKeyChar and checks which item each one goes into,
 * how it is undone and when it is refused. The current text style, the protection of the text and
 * the position in the line decide whether a character joins a text or gets an item of its own.
 */
#include "insert_fixture.h"
#include "richtext/model/styles/para_infos.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace dv {
namespace {

using dv_test::BoldStyle;
using dv_test::NormalStyle;

class InsertTypingTest : public dv_test::InsertFixture
{
protected:
    // One InsertKeyChar call per character, as with separate key presses. No undo group is opened
    // here, and still each character has its own undo step.
    void Type(const char *characters)
    {
        for (const char *c = characters; *c != 0; ++c)
            Edit().InsertKeyChar(*c);
    }
};

TEST_F(InsertTypingTest, CharactersTypedOneByOneAreUndoneOneAtATime)
{
    Fill({"xy"});
    PutCaret(0, 2);
    Type("ab");
    EXPECT_EQ(Shape(), "0:xaby");
    EXPECT_EQ(Caret(), std::make_pair(0, 4));
    EXPECT_EQ(Edit().UndoList().LastGroupKind(), dvugTyping);
    // The host is told of a change once for each character, not once for the run.
    EXPECT_EQ(Host.Changes, 2);
    Undo();
    EXPECT_EQ(Shape(), "0:xay");
    Undo();
    EXPECT_EQ(Shape(), "0:xy");
}

TEST_F(InsertTypingTest, CharacterGoesIntoTheTextOfTheCurrentStyleOrANewItem)
{
    struct Case
    {
        const char *name;
        int curTextStyle;
        TDVProtectOption protection;
        int caretItem;
        int caretOffset;
        const char *expected;
    };
    // At the end of "ab" with bold current, "z" joins the bold "cd" that follows; inside "ab" it
    // has to split the word. Modify protection refuses "z" inside the text but lets a separate
    // item stand before it. Concatenation protection keeps "z" apart although its style is the
    // same.
    const Case cases[] = {
        {"the next item of the line has the current style", BoldStyle, dvprStyleProtect, 0, 3, "0:ab 1:zcd"},
        {"another style inside a word", BoldStyle, dvprStyleProtect, 0, 2, "0:a 1:z 0:b 1:cd"},
        {"modify-protected text inside", NormalStyle, dvprModifyProtect, 0, 2, "0:ab 1:cd"},
        {"modify-protected text at its start", NormalStyle, dvprModifyProtect, 0, 1, "0:z 0:ab 1:cd"},
        {"text that may not be joined", NormalStyle, dvprConcateProtect, 0, 2, "0:a 0:z 0:b 1:cd"},
    };
    for (const Case &c : cases) {
        // Assigning a whole new set also removes the protection left by the case before.
        Style.TextStyles()[NormalStyle]->Protection = {c.protection};
        Edit().Clear();
        Edit().AddTextItem("ab", NormalStyle, 0);
        Edit().AddTextItem("cd", BoldStyle, -1);
        Show();
        View->Format();
        PutCaret(c.caretItem, c.caretOffset);
        // Set after the caret is placed, so that placing it cannot replace the chosen style.
        Edit().CurTextStyleNo = c.curTextStyle;
        Type("z");
        EXPECT_EQ(Shape(), c.expected) << c.name;
    }
}

TEST_F(InsertTypingTest, ReadOnlyParagraphOrEditorRefusesTheCharacter)
{
    Fill({"xy"});
    PutCaret(0, 2);
    Host.AllowChange = false;
    Edit().CurTextStyleNo = BoldStyle;
    Type("z");
    EXPECT_EQ(Shape(), "0:xy");
    // The host allows changes again, so the second refusal can only come from the read-only
    // paragraph.
    Host.AllowChange = true;
    Edit().CurTextStyleNo = NormalStyle;
    Style.ParaStyles()[0]->Options.Include(dvpaoReadOnly);
    Type("z");
    EXPECT_EQ(Shape(), "0:xy");
    EXPECT_EQ(Host.Changes, 0);
}

} // namespace
} // namespace dv
