// What the documents inside an editor's tables tell the editor at the outermost level.
#include "table_in_editor_control_fixture.h"
#include "table_real_input_fixture.h"

#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using TableEditorNotificationTest = TableInEditorControlFixture;
using NestedCellEditorNotificationTest = TableRealInputFixture;

// A closed cell's document has no editor of its own: what it tells reaches the editor showing the table, whose
// change notification runs once with that editor as the sender; only a new edit ends what could be redone.
TEST_F(TableEditorNotificationTest, AClosedCellsDocumentReachesTheEditorShowingTheTable)
{
    struct Case
    {
        const char *Name;
        dv::TDVEditorNotification Notification;
        int RedoGroupsAfter;
    };
    const Case cases[] = {
        {"a new edit", dv::dvenChanged, 0},
        {"an undo or redo step", dv::dvenChangedKeepRedo, 1},
    };
    std::vector<dv::TCustomDocViewEdit *> senders;
    Editor->OnChange = [&senders](dv::TCustomDocViewEdit *sender) { senders.push_back(sender); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->SetCellPadding(Table->CellPadding + 1);
        Editor->Undo();
        ASSERT_EQ(Edit().RedoList().Count(), 1);
        Editor->Modified = false;
        senders.clear();

        dv::TDVTableCellData &cell = *Table->GetCell(1, 2);
        cell.EditorNotification(cell, c.Notification);
        EXPECT_TRUE(Editor->Modified);
        EXPECT_EQ(senders, std::vector<dv::TCustomDocViewEdit *>{Editor.get()});
        EXPECT_EQ(Edit().RedoList().Count(), c.RedoGroupsAfter);
        Edit().RedoList().Clear();
    }
}

// A cell editor opened inside another cell editor: its document reaches the outermost editor past the editor
// around it, and a new edit ends what that editor around it could still redo.
TEST_F(NestedCellEditorNotificationTest, AnInnerCellEditorsDocumentReachesTheOutermostEditor)
{
    InsertTable(1, 1);
    Key(Qt::Key_Left);
    ASSERT_NE(Editor->ActiveCellEditor(), nullptr) << "the caret went into the cell";
    InsertTable(1, 1);
    // "P" starts a line after the nested table; the undone "q" is left to redo.
    Type(QStringLiteral("Pq"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Up);
    dv::TCustomDocViewEdit &outerCell = *Editor->ActiveCellEditor();
    ASSERT_NE(outerCell.ActiveCellEditor(), nullptr) << "the caret went into the nested table's cell";
    dv::TCustomDocViewEdit &innerCell = *outerCell.ActiveCellEditor();

    std::vector<dv::TCustomDocViewEdit *> senders;
    const auto count = [&senders](dv::TCustomDocViewEdit *sender) { senders.push_back(sender); };
    Editor->OnChange = count;
    outerCell.OnChange = count;
    innerCell.OnChange = count;

    ASSERT_EQ(outerCell.EditData().RedoList().Count(), 1) << "the undone \"q\" can be redone";
    innerCell.EditData().EditorNotification(innerCell.EditData(), dv::dvenChangedKeepRedo);
    EXPECT_EQ(senders, std::vector<dv::TCustomDocViewEdit *>{Editor.get()});
    EXPECT_EQ(outerCell.EditData().RedoList().Count(), 1);

    senders.clear();
    innerCell.EditData().EditorNotification(innerCell.EditData(), dv::dvenChanged);
    EXPECT_EQ(senders, std::vector<dv::TCustomDocViewEdit *>{Editor.get()});
    EXPECT_EQ(outerCell.EditData().RedoList().Count(), 0);
}

} // namespace
} // namespace dv_test
