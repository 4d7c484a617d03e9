// What a screen reader or an automation tool reads of a view and an editor through Qt's accessibility.
#include "editor_fixture.h"

#include <QAccessible>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace dv {
namespace {

using dv_test::NormalStyle;

QAccessibleTextInterface *TextOf(QWidget &widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->textInterface() : nullptr;
}

using DocViewAccessibleTest = dv_test::DocViewFixture;

// A reader reads a two-paragraph document as two lines, character by character and word by word, and finds
// where each character is on the screen.
TEST_F(DocViewAccessibleTest, AReaderReadsTheParagraphsAsLines)
{
    Data().AddTextItem("ab", NormalStyle, 0);
    Data().AddTextItem("cd", NormalStyle, 0);
    Show();
    View->Format();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(View.get());
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_TRUE(accessible->state().readOnly);
    QAccessibleTextInterface *text = accessible->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
    EXPECT_EQ(text->characterCount(), 5);
    EXPECT_EQ(text->text(0, 5), QStringLiteral("ab\ncd"));
    EXPECT_EQ(accessible->text(QAccessible::Value), QStringLiteral("ab\ncd"));
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(4, QAccessible::LineBoundary, &start, &end).trimmed(), QStringLiteral("cd"));
    EXPECT_EQ(start, 3);
    EXPECT_EQ(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end), QStringLiteral("ab"));
    EXPECT_EQ(text->textAtOffset(1, QAccessible::CharBoundary, &start, &end), QStringLiteral("b"));

    // The characters lie left to right on their lines, the second paragraph below the first, and the point in
    // the middle of each is that character again.
    const QRect a = text->characterRect(0);
    const QRect b = text->characterRect(1);
    const QRect c = text->characterRect(3);
    ASSERT_FALSE(a.isEmpty());
    EXPECT_EQ(b.top(), a.top());
    EXPECT_GT(b.left(), a.left());
    EXPECT_GT(c.top(), a.top());
    EXPECT_TRUE(View->viewport()->rect().contains(View->viewport()->mapFromGlobal(c.center())));
    for (const int offset : {0, 1, 3, 4})
        EXPECT_EQ(text->offsetAtPoint(text->characterRect(offset).center()), offset) << offset;
}

// Selecting through the interface selects in the document as the user would.
TEST_F(DocViewAccessibleTest, ASelectionMadeThroughTheInterfaceIsTheDocumentsAndIsAnnounced)
{
    Data().AddTextItem("ab", NormalStyle, 0);
    Data().AddTextItem("cd", NormalStyle, 0);
    Show();
    View->Format();
    QAccessibleTextInterface *text = TextOf(*View);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->selectionCount(), 0);
    text->setSelection(0, 1, 4);
    int start = -1;
    int end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
    EXPECT_EQ(text->text(start, end), QStringLiteral("b\nc"));
    int first = -1;
    int last = -1;
    View->GetSel(&first, &last);
    EXPECT_EQ(std::make_pair(first, last), std::make_pair(1, 4));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);
}

class DocViewEditAccessibleTest : public dv_test::EditorFixture
{
protected:
    void Type(const QString &text)
    {
        dv_test::TypeKeys(text, [this](int key, const QString &keyText) { Key(key, Qt::NoModifier, keyText); });
    }
};

// In the editor a reader follows the caret and the selection the keyboard moves, reads what was typed (also
// outside the 8-bit code page) and may change the text itself, each change undoable.
TEST_F(DocViewEditAccessibleTest, AReaderFollowsTheCaretAndTheSelectionAndMayEdit)
{
    Style.TextStyles()[NormalStyle]->Unicode = true;
    ShowEditor();
    Editor->setFocus();
    QApplication::processEvents();
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(Editor.get());
    ASSERT_NE(accessible, nullptr);
    QAccessibleTextInterface *text = accessible->textInterface();
    QAccessibleEditableTextInterface *editable = accessible->editableTextInterface();
    ASSERT_NE(text, nullptr);
    ASSERT_NE(editable, nullptr);
    EXPECT_TRUE(accessible->state().editable);
    Type(QStringLiteral("ab\rc\u03A9"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("ab\nc\u03A9"));
    EXPECT_EQ(text->cursorPosition(), 5);

    Key(Qt::Key_Left);
    EXPECT_EQ(text->cursorPosition(), 4);
    Key(Qt::Key_Up, Qt::ShiftModifier);
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(1, 4));
    EXPECT_EQ(text->cursorPosition(), 1);

    editable->replaceText(1, 4, QStringLiteral("X"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("aX\u03A9"));
    editable->insertText(0, QStringLiteral("\u00E9"));
    editable->deleteText(3, 4);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("\u00E9aX"));
    Editor->Undo();
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("\u00E9aX\u03A9"));

    Editor->SetReadOnly(true);
    EXPECT_FALSE(accessible->state().editable);
    editable->insertText(0, QStringLiteral("no"));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("\u00E9aX\u03A9"));
}

} // namespace
} // namespace dv
