/*
 * Sends key and input method events to an editor holding "Hello world" and checks the text, undo
 * history, clipboard and caret reports that follow. Select and CaretAt set the starting point, the
 * fixture's Key delivers the event, and Text or GetOuts shows the outcome. Positions count from 1,
 * so 1 lies before "H" and 12 behind "d". The tables of editing keys undo everything after a case,
 * so that the next one starts from the same text.
 */
#include "editor_fixture.h"

#include "richtext/view/controls/doc_view_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace dv {
namespace {

class DocViewEditKeysTest : public dv_test::EditorFixture
{
protected:
    DocViewEditKeysTest()
    {
        Fill({"Hello world"});
        Editor->setFocus();
        // Reports pile up in GetOuts for the whole test, so a test that looks at a single key has
        // to clear the list first.
        Editor->OnCaretGetOut = [this](TCustomDocViewEdit *, TDVGetOutDirection direction) {
            GetOuts.push_back(direction);
        };
    }

    QByteArray Text(int itemNo = 0) { return Edit().GetItemTextA(itemNo); }
    // The caret follows a new selection to its moving end.
    void Select(int from, int to)
    {
        Editor->SetSelectionBounds(0, from, 0, to);
        Edit().SelectionChanged(false);
    }
    // The caret placed at the 1-based character position of item 0.
    void CaretAt(int offs) { Select(offs, offs); }

    // UndoAction returns 0 once the history is empty. A loop is needed because one key can leave
    // more than one undo group, as typing over a selection does.
    void UndoAll()
    {
        while (Editor->UndoAction() != 0)
            Editor->Undo();
    }

    std::vector<TDVGetOutDirection> GetOuts;
};

TEST_F(DocViewEditKeysTest, TypingOverASelectionIsUndoneInTwoSteps)
{
    Select(1, 6);
    // The selected "Hello" is deleted in an undo group of its own before the character is typed,
    // so the first Undo takes back just the "a".
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(Text(), QByteArray("a world"));
    EXPECT_EQ(Editor->UndoAction(), dvugTyping);
    Editor->Undo();
    EXPECT_EQ(Text(), QByteArray(" world"));
    EXPECT_EQ(Editor->UndoAction(), dvugDeletion);
    Editor->Undo();
    EXPECT_EQ(Text(), QByteArray("Hello world"));
}

TEST_F(DocViewEditKeysTest, UndoKeysRunBeforeTheApplicationSeesThem)
{
    int keyDowns = 0;
    Editor->OnKeyDown = [&](TDVScroller *, int &, Qt::KeyboardModifiers) { ++keyDowns; };
    CaretAt(6);
    Key(Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    ASSERT_EQ(Text(), QByteArray("Hellox world"));
    // An ordinary key reaches OnKeyDown. The count of 1 is the base for the undo and redo keys
    // below, which must not raise it.
    EXPECT_EQ(keyDowns, 1);
    Key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(Text(), QByteArray("Hello world"));
    // Alt+Shift+Backspace is redo, so the "x" comes back.
    Key(Qt::Key_Backspace, Qt::AltModifier | Qt::ShiftModifier);
    EXPECT_EQ(Text(), QByteArray("Hellox world"));
    EXPECT_EQ(keyDowns, 1);

    // Without undo there is nothing to undo, and the key still does not reach the application.
    Editor->SetUndoLimit(0);
    Editor->ClearUndo();
    Key(Qt::Key_Z, Qt::ControlModifier, QStringLiteral("\x1a"));
    EXPECT_EQ(Text(), QByteArray("Hellox world"));
    EXPECT_EQ(keyDowns, 1);
}

TEST_F(DocViewEditKeysTest, DeletionKeysTakeTheSelectionOrOneCharacter)
{
    const struct
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        // Equal From and To place a bare caret; different values select the text between them.
        int From;
        int To;
        QByteArray Result;
    } cases[] = {
        {"Backspace", Qt::Key_Backspace, Qt::NoModifier, 6, 6, "Hell world"},
        {"Delete", Qt::Key_Delete, Qt::NoModifier, 6, 6, "Helloworld"},
        {"Shift+Delete without a selection", Qt::Key_Delete, Qt::ShiftModifier, 6, 6, "Helloworld"},
        {"Ctrl+Backspace", Qt::Key_Backspace, Qt::ControlModifier, 12, 12, "Hello "},
        {"Backspace over a selection", Qt::Key_Backspace, Qt::NoModifier, 1, 7, "world"},
        {"Delete over a selection", Qt::Key_Delete, Qt::ControlModifier, 6, 12, "Hello"},
    };
    // Position 6 lies between "Hello" and the space, so Backspace takes the "o" and Delete takes
    // the space. Ctrl+Backspace at 12 removes the whole word "world". Over a selection the Ctrl
    // key makes no difference: Ctrl+Delete on 6 to 12 removes exactly " world".
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Select(c.From, c.To);
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(Text(), c.Result);
        UndoAll();
        // An assertion, because the remaining cases would be meaningless if they started from
        // other text.
        ASSERT_EQ(Text(), QByteArray("Hello world"));
    }
}

TEST_F(DocViewEditKeysTest, ClipboardKeysCopyCutAndPaste)
{
    Select(1, 6);
    Key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("Hello"));
    EXPECT_EQ(Text(), QByteArray("Hello world"));
    Select(7, 12);
    // Shift+Delete cuts when something is selected; with a bare caret it deletes one character
    // like plain Delete.
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("world"));
    EXPECT_EQ(Text(), QByteArray("Hello "));
    CaretAt(1);
    // The cut has replaced the copied "Hello" on the clipboard, so "world" is what goes in before
    // the remaining "Hello ".
    Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    EXPECT_EQ(Text(), QByteArray("worldHello "));
}

TEST_F(DocViewEditKeysTest, EnterFollowsTheReturnOptions)
{
    const struct
    {
        const char *Name;
        TDVEditorOptions Options;
        Qt::KeyboardModifiers Modifiers;
        int Items;
    } cases[] = {
        {"Enter", DVDefaultEditorOptions, Qt::NoModifier, 2},
        {"Shift+Enter", DVDefaultEditorOptions, Qt::ShiftModifier, 2},
        {"Enter unwanted", DVDefaultEditorOptions | dvoDoNotWantReturns, Qt::NoModifier, 1},
        {"Shift+Enter unwanted", DVDefaultEditorOptions | dvoDoNotWantShiftReturns, Qt::ShiftModifier, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->SetEditorOptions(c.Options);
        CaretAt(6);
        Key(Qt::Key_Return, c.Modifiers, QStringLiteral("\r"));
        // Enter at position 6 splits the text into "Hello" and " world", which makes two items; an
        // unwanted key leaves the single item alone.
        EXPECT_EQ(Editor->ItemCount(), c.Items);
        if (c.Items == 2) {
            // Two items could also stand side by side on one line, so the count alone does not
            // prove that a line was broken.
            EXPECT_TRUE(Editor->IsLineStart(1));
        }
        UndoAll();
    }
}

TEST_F(DocViewEditKeysTest, TabTypesATabItemOrSpaces)
{
    CaretAt(6);
    Key(Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
    // The tab splits the text, leaving "Hello", the tab item and " world".
    ASSERT_EQ(Editor->ItemCount(), 3);
    EXPECT_EQ(Editor->GetItemStyle(1), -12);

    // With a positive value the tab is typed as that many spaces, which join the text item at the
    // caret.
    Style.SpacesInTab = 2;
    CaretAt(1);
    // Ctrl+Tab types its tab once the key is done.
    Key(Qt::Key_Tab, Qt::ControlModifier, QStringLiteral("\t"));
    EXPECT_EQ(Text(), QByteArray("  Hello"));
}

TEST_F(DocViewEditKeysTest, CaretKeysReportWhenTheCaretCannotLeave)
{
    const struct
    {
        const char *Name;
        int Key;
        Qt::KeyboardModifiers Modifiers;
        TDVBiDiMode BiDi;
        int Caret;
        // Empty when the caret has room to move and nothing should be reported.
        std::vector<TDVGetOutDirection> GetOuts;
    } cases[] = {
        {"Left at the start", Qt::Key_Left, Qt::NoModifier, dvbdUnspecified, 1, {dvgoLeft}},
        {"Left inside", Qt::Key_Left, Qt::NoModifier, dvbdUnspecified, 5, {}},
        {"Right at the end", Qt::Key_Right, Qt::NoModifier, dvbdUnspecified, 12, {dvgoRight}},
        {"Up on the first line", Qt::Key_Up, Qt::NoModifier, dvbdUnspecified, 5, {dvgoUp}},
        {"Down on the last line", Qt::Key_Down, Qt::NoModifier, dvbdUnspecified, 5, {dvgoDown}},
        {"Ctrl+Home after a move", Qt::Key_Home, Qt::ControlModifier, dvbdUnspecified, 5, {dvgoHome}},
        {"Ctrl+End after a move", Qt::Key_End, Qt::ControlModifier, dvbdUnspecified, 5, {dvgoEnd}},
        {"Right to left: Left at the end", Qt::Key_Left, Qt::NoModifier, dvbdRightToLeft, 12, {dvgoRight}},
        {"Right to left: Right at the start", Qt::Key_Right, Qt::NoModifier, dvbdRightToLeft, 1, {dvgoLeft}},
    };
    // In right-to-left mode the Left key heads for the end of the text, so at position 12 it
    // reports dvgoRight, and the Right key at position 1 reports dvgoLeft. Ctrl+Home and Ctrl+End
    // report even from position 5, where the caret can still move.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->SetBiDiMode(c.BiDi);
        CaretAt(c.Caret);
        // Cleared after the setup, so that neither the previous case nor placing the caret counts
        // towards this key.
        GetOuts.clear();
        Key(c.Key, c.Modifiers);
        EXPECT_EQ(GetOuts, c.GetOuts);
    }
}

TEST_F(DocViewEditKeysTest, ShiftCaretKeysExtendTheSelection)
{
    CaretAt(1);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(Edit().GetSelText(false), QByteArray("He"));
    // Without Shift a caret key drops the selection instead of extending it.
    Key(Qt::Key_Right);
    EXPECT_FALSE(Edit().SelectionExists(false, true));
}

TEST_F(DocViewEditKeysTest, ARefusedChangeTypesNothing)
{
    Editor->OnChanging = [](TCustomDocViewEdit *, bool &canEdit) { canEdit = false; };
    // The selection matters here: permission has to be asked before typing or Backspace deletes
    // it.
    Select(1, 6);
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    Key(Qt::Key_Backspace);
    EXPECT_EQ(Text(), QByteArray("Hello world"));
}

TEST_F(DocViewEditKeysTest, KeyPressHandlerChangesOrSwallowsTheCharacter)
{
    // The handler gets the character by reference: "a" is typed as "b", and 0 makes the "c"
    // disappear.
    Editor->OnKeyPress = [](TCustomDocViewEdit *, char &key) { key = key == 'a' ? 'b' : 0; };
    CaretAt(1);
    Key(Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    Key(Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    EXPECT_EQ(Text(), QByteArray("bHello world"));
}

TEST_F(DocViewEditKeysTest, InputMethodTextIsInsertedWhenCommitted)
{
    CaretAt(6);
    // The first argument is text still being composed. It must stay out of the document until the
    // input method sends a commit string.
    QInputMethodEvent composing(QStringLiteral("\u3042"), {});
    QApplication::sendEvent(Editor.get(), &composing);
    EXPECT_EQ(Text(), QByteArray("Hello world"));
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral(","));
    QApplication::sendEvent(Editor.get(), &committed);
    EXPECT_EQ(Text(), QByteArray("Hello, world"));
    // The queries go through the QWidget interface. An input method needs the cursor rectangle to
    // place its candidate window next to the caret.
    const QWidget &widget = *Editor;
    EXPECT_TRUE(widget.inputMethodQuery(Qt::ImEnabled).toBool());
    EXPECT_TRUE(widget.inputMethodQuery(Qt::ImCursorRectangle).toRect().isValid());
}

} // namespace
} // namespace dv
