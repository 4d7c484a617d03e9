// What a screen reader or an automation tool reads of a view and an editor through Qt's accessibility.
#include "editor_fixture.h"

#include "richtext/view/controls/doc_view_accessible_announcer.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dv {
namespace {

using dv_test::NormalStyle;

QAccessibleTextInterface *TextOf(QWidget &widget)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget);
    return accessible != nullptr ? accessible->textInterface() : nullptr;
}

using DocViewAccessibleTest = dv_test::DocViewFixture;

// The events the views send to assistive technology while Qt's accessibility is switched on (as a screen reader
// switches it on), written as "caret 3", "select 1-4", "insert 2 x", "remove 2 x", "update 2 x>y"; each spy writes down
// the events of one object.
class AccessibleEventSpy
{
public:
    explicit AccessibleEventSpy(QObject &watched) : FWatched(&watched)
    {
        Spies().push_back(this);
        if (Spies().size() == 1) {
            FPrevious = SetAccessibleEventSink(&Record);
            QAccessible::setActive(true);
        }
    }
    ~AccessibleEventSpy()
    {
        Spies().erase(std::find(Spies().begin(), Spies().end(), this));
        if (Spies().empty()) {
            QAccessible::setActive(false);
            SetAccessibleEventSink(FPrevious);
        }
    }

    // The events since the last call.
    std::vector<std::string> Take() { return std::exchange(FEvents, {}); }

private:
    static std::vector<AccessibleEventSpy *> &Spies()
    {
        static std::vector<AccessibleEventSpy *> spies;
        return spies;
    }
    static void Record(QAccessibleEvent *event)
    {
        for (AccessibleEventSpy *spy : Spies())
            if (event->object() == spy->FWatched)
                spy->FEvents.push_back(Describe(*event));
    }
    static std::string Describe(QAccessibleEvent &event)
    {
        const auto text = [](const QString &s) { return QString(s).replace(u'\n', u'|').toStdString(); };
        switch (event.type()) {
        case QAccessible::TextCaretMoved:
            return "caret " + std::to_string(static_cast<QAccessibleTextCursorEvent &>(event).cursorPosition());
        case QAccessible::TextSelectionChanged: {
            const auto &selection = static_cast<QAccessibleTextSelectionEvent &>(event);
            return "select " + std::to_string(selection.selectionStart()) + "-" +
                   std::to_string(selection.selectionEnd());
        }
        case QAccessible::TextInserted: {
            const auto &inserted = static_cast<QAccessibleTextInsertEvent &>(event);
            return "insert " + std::to_string(inserted.changePosition()) + " " + text(inserted.textInserted());
        }
        case QAccessible::TextRemoved: {
            const auto &removed = static_cast<QAccessibleTextRemoveEvent &>(event);
            return "remove " + std::to_string(removed.changePosition()) + " " + text(removed.textRemoved());
        }
        case QAccessible::TextUpdated: {
            const auto &updated = static_cast<QAccessibleTextUpdateEvent &>(event);
            return "update " + std::to_string(updated.changePosition()) + " " + text(updated.textRemoved()) + ">" +
                   text(updated.textInserted());
        }
        default:
            return "other " + std::to_string(event.type());
        }
    }

    QObject *FWatched;
    TDVAccessibleEventSink FPrevious = nullptr;
    std::vector<std::string> FEvents;
};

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

    // "ab" and a table of one cell after it, in the shown editor; null (and a failure) when the table is missing.
    TDVTableItemInfo *TextAndTable()
    {
        Edit().AddTextItem("ab", NormalStyle, 0);
        ShowEditor();
        Editor->Format();
        Edit().SetCaretAndNotify(0, 3);
        EXPECT_TRUE(Editor->InsertItem(QByteArray(), std::make_unique<TDVTableItemInfo>(1, 1, &Edit())));
        auto *table = dynamic_cast<TDVTableItemInfo *>(Edit().GetItem(1));
        EXPECT_NE(table, nullptr);
        return table;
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

// Every caret move, change of the text and change of the selection made with the keyboard is told, at the
// positions the accessible text answers, once per key; nothing is told while accessibility is off.
TEST_F(DocViewEditAccessibleTest, EveryKeyThatMovesTheCaretOrChangesTheTextOrSelectionIsTold)
{
    Edit().AddTextItem("ab", NormalStyle, 0);
    Edit().AddTextItem("cd", NormalStyle, 0);
    ShowEditor();
    Editor->Format();
    Editor->setFocus();
    QApplication::processEvents();
    using Events = std::vector<std::string>;
    {
        AccessibleEventSpy spy(*Editor);
        QAccessible::queryAccessibleInterface(Editor.get());
        struct Step
        {
            const char *Name;
            Qt::Key Key;
            Qt::KeyboardModifiers Modifiers;
            QString Text;
            Events Told;
        };
        const Step steps[] = {
            {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, {}, {"caret 5"}},
            {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, {}, {"caret 0"}},
            {"Right", Qt::Key_Right, Qt::NoModifier, {}, {"caret 1"}},
            {"End", Qt::Key_End, Qt::NoModifier, {}, {"caret 2"}},
            {"Down", Qt::Key_Down, Qt::NoModifier, {}, {"caret 5"}},
            {"Left", Qt::Key_Left, Qt::NoModifier, {}, {"caret 4"}},
            {"typing", Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), {"insert 4 x", "caret 5"}},
            {"typing the same again", Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), {"insert 5 x", "caret 6"}},
            {"Backspace", Qt::Key_Backspace, Qt::NoModifier, {}, {"remove 5 x", "caret 5"}},
            {"Return", Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), {"insert 5 |", "caret 6"}},
            {"Backspace of the break", Qt::Key_Backspace, Qt::NoModifier, {}, {"remove 5 |", "caret 5"}},
            {"Ctrl+Home again", Qt::Key_Home, Qt::ControlModifier, {}, {"caret 0"}},
            {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, {}, {"select 0-1", "caret 1"}},
            {"Shift+Right again", Qt::Key_Right, Qt::ShiftModifier, {}, {"select 0-2", "caret 2"}},
            // Left drops the selection and moves on from the caret.
            {"Left collapsing the selection", Qt::Key_Left, Qt::NoModifier, {}, {"select 1-1", "caret 1"}},
            {"Shift+End", Qt::Key_End, Qt::ShiftModifier, {}, {"select 1-2", "caret 2"}},
            // The caret stays after the typed "y".
            {"typing over the selection",
             Qt::Key_Y,
             Qt::NoModifier,
             QStringLiteral("y"),
             {"update 1 b>y", "select 2-2"}},
            {"Shift+Home", Qt::Key_Home, Qt::ShiftModifier, {}, {"select 0-2", "caret 0"}},
            {"Delete of the selection", Qt::Key_Delete, Qt::NoModifier, {}, {"remove 0 ay", "select 0-0"}},
        };
        for (const Step &step : steps) {
            SCOPED_TRACE(step.Name);
            Key(step.Key, step.Modifiers, step.Text);
            EXPECT_EQ(spy.Take(), step.Told);
        }
        EXPECT_EQ(Edit().GetItemTextRaw(0), "");
        EXPECT_EQ(Edit().GetItemTextRaw(1), "cxd");
    }
    // Nobody listens: nothing is told.
    AccessibleEventSpy spy(*Editor);
    QAccessible::setActive(false);
    Key(Qt::Key_Right);
    Key(Qt::Key_Z, Qt::NoModifier, QStringLiteral("z"));
    EXPECT_EQ(spy.Take(), Events{});
}

// Typing into a table cell is told by the cell's editor, in its own text, and by the editor that shows the
// table, in the text that holds the cell's.
TEST_F(DocViewEditAccessibleTest, TypingInACellIsToldByTheCellEditorAndTheEditorAroundIt)
{
    TDVTableItemInfo *table = TextAndTable();
    ASSERT_NE(table, nullptr);
    table->EditCell(-1, 0, 0, false, false, false, true, false);
    TCustomDocViewEdit &cell = Editor->GetInnermostEditor();
    ASSERT_NE(&cell, Editor.get());
    // "ab", the break before the table, the break before its cell, the cell's text.
    AccessibleEventSpy outer(*Editor);
    AccessibleEventSpy inner(cell);
    // A reader looks at both.
    QAccessible::queryAccessibleInterface(Editor.get());
    QAccessible::queryAccessibleInterface(&cell);
    QTest::keyClick(&cell, Qt::Key_Q, Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(inner.Take(), (std::vector<std::string>{"insert 0 q", "caret 1"}));
    EXPECT_EQ(outer.Take(), (std::vector<std::string>{"insert 4 q", "caret 5"}));
    table->DestroyInplaceEditor(true);
}

// A cell that opens for editing shows the text it held: a reader listening while it opens hears no insertion,
// and the cell editor's text is the cell's from the start.
TEST_F(DocViewEditAccessibleTest, OpeningACellTellsNoInsertion)
{
    TDVTableItemInfo *table = TextAndTable();
    ASSERT_NE(table, nullptr);
    table->EditCell(-1, 0, 0, false, false, false, true, false);
    QTest::keyClicks(&Editor->GetInnermostEditor(), QStringLiteral("xy"));
    table->DestroyInplaceEditor(true);
    QApplication::processEvents();

    AccessibleEventSpy outer(*Editor);
    table->EditCell(-1, 0, 0, false, false, false, true, false);
    TCustomDocViewEdit &cell = Editor->GetInnermostEditor();
    ASSERT_NE(&cell, Editor.get());
    AccessibleEventSpy inner(cell);
    QAccessibleTextInterface *text = TextOf(cell);
    ASSERT_NE(text, nullptr);
    QApplication::processEvents();
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("xy"));
    for (const std::string &event : inner.Take())
        EXPECT_NE(event.rfind("insert", 0), 0u) << event;
    for (const std::string &event : outer.Take())
        EXPECT_NE(event.rfind("insert", 0), 0u) << event;
    table->DestroyInplaceEditor(true);
}

} // namespace
} // namespace dv
