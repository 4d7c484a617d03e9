/*
 * Checks an editor that has a second editor open inside one of its cells: permission to change,
 * caret queries and undo requests made on the outer editor go to the inner one first. OpenCell
 * plays the nested document and reports the inner editor through GetInplaceEditor once
 * AssignChosenDVData has attached it. The two editors keep separate undo histories, and the outer
 * one gets its turn when the inner one is empty.
 */
#include "editor_fixture.h"

#include "richtext/view/controls/chosen_link.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A nested document of the editor's with a cell editor open on it.
class OpenCell : public dv::TDVChosenData
{
public:
    // A QPointer becomes null when its object is deleted, which is how the undo test sees that the
    // cell editor was closed.
    QPointer<TestEditor> Editor;

    TDVChosenData *GetContentData() override { return this; }
    void DeselectWithoutEvent() override {}
    QWidget *GetInplaceEditor() override { return Editor.data(); }
};

// An editor holding "outer" with a cell editor holding "cell" open inside it.
class EditorWithCellEditor : public EditorFixture
{
protected:
    void SetUp() override
    {
        Fill({"outer"});
        Cell.Editor = new TestEditor;
        Cell.Editor->setParent(Editor->viewport());
        Cell.Editor->SetTextMetricsSource(bv::platform::TextMetricsSource::Fixed);
        Cell.Editor->SetStyle(&Style);
        Cell.Editor->EditData().AddTextItem("cell", NormalStyle, 0);
        Cell.Editor->HandleNeeded();
        Cell.Editor->Format();
        // Attached last, when the inner editor has its text and layout, because calls on the outer
        // editor reach it from now on.
        Editor->AssignChosenDVData(&Cell, nullptr);
    }
    // Cell is destroyed before the fixture's base part, so the outer editor has to let go of its
    // pointer first.
    void TearDown() override { Editor->SilentUnassignChosenDVData(nullptr); }

    // Goes through a whole edit: ask permission, open an undo group, change the text, format,
    // report the change. A refusal returns false before a group is opened.
    bool TypeInCell(const QByteArray &text)
    {
        if (!Cell.Editor->BeforeChange(false))
            return false;
        Cell.Editor->EditData().OpenUndoGroup(dv::dvugTyping, QString(), false);
        Cell.Editor->EditData().DoInsertSubstring(0, 1, text);
        Cell.Editor->EditData().FormatForced();
        Cell.Editor->Change();
        return true;
    }
    QByteArray CellText() { return Cell.Editor->EditData().GetItemTextRaw(0); }

    OpenCell Cell;
};

TEST_F(EditorWithCellEditor, CallsReachTheOpenCellEditor)
{
    EXPECT_EQ(Editor->ActiveCellEditor(), Cell.Editor.data());
    EXPECT_EQ(&Editor->GetInnermostEditor(), Cell.Editor.data());
    Cell.Editor->OnChanging = [](dv::TCustomDocViewEdit *, bool &canEdit) { canEdit = false; };
    EXPECT_FALSE(Editor->BeforeChange(false));
    Cell.Editor->OnChanging = nullptr;
    EXPECT_TRUE(Editor->BeforeChange(false));
    Cell.Editor->EditData().SetCaretAndNotify(0, 3);
    EXPECT_EQ(Editor->GetCurrentItem(), Cell.Editor->EditData().GetItem(0));
}

TEST_F(EditorWithCellEditor, UndoTakesTheCellsHistoryFirst)
{
    ASSERT_TRUE(TypeAt(0, 1, "o"));
    ASSERT_TRUE(TypeInCell("c"));
    // TypeInCell opens a typing group, while TypeAt is recorded as an item modification, so the
    // kind of action tells which history answered.
    EXPECT_EQ(Editor->UndoAction(), dv::dvugTyping);

    Editor->Undo();
    EXPECT_EQ(CellText(), "cell");
    EXPECT_EQ(Edit().GetItemTextRaw(0), "oouter");
    // The cell has nothing left: the outer history answers.
    EXPECT_EQ(Editor->UndoAction(), dv::dvugItemModification);
    // The undone typing waits in the cell's redo list, so undo and redo can be answered by
    // different histories at the same moment.
    EXPECT_EQ(Editor->RedoAction(), dv::dvugTyping);
}

TEST_F(EditorWithCellEditor, UndoWithAnEmptyCellHistoryClosesTheCellEditorFirst)
{
    ASSERT_TRUE(TypeAt(0, 1, "o"));
    Editor->Undo();
    // Nothing happens before the current event is over.
    EXPECT_EQ(Edit().GetItemTextRaw(0), "oouter");
    ASSERT_FALSE(Cell.Editor.isNull());

    // Lets the postponed work run: the cell editor goes away and the outer "oouter" becomes
    // "outer" again.
    QApplication::processEvents();
    EXPECT_TRUE(Cell.Editor.isNull());
    EXPECT_EQ(Edit().GetItemTextRaw(0), "outer");
    EXPECT_EQ(Editor->RedoAction(), dv::dvugItemModification);
}

TEST_F(EditorWithCellEditor, ClearUndoEmptiesTheCellsListsToo)
{
    ASSERT_TRUE(TypeAt(0, 1, "o"));
    ASSERT_TRUE(TypeInCell("c"));
    Editor->ClearUndo();
    // The outer editor asks the cell first, so 0 here already means that neither history has
    // anything left.
    EXPECT_EQ(Editor->UndoAction(), 0);
    EXPECT_EQ(Cell.Editor->UndoAction(), 0);
}

} // namespace
} // namespace dv_test
