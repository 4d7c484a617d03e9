// Undo and redo of what is typed and dropped into table cells, by real keys, mouse and drops.
#include "table_real_input_fixture.h"

#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_target.h"

#include <QDrag>
#include <QMimeData>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using TableCellHistoryKeysTest = TableRealInputFixture;

// An undone edit in a cell around a nested table cannot be redone once something new was typed in the nested
// table's cell: the new change ends what could be redone in every editor around it.
TEST_F(TableCellHistoryKeysTest, ANewChangeInANestedCellEndsWhatTheCellAroundItCouldRedo)
{
    InsertTable(1, 1);
    Key(Qt::Key_Left);
    ASSERT_NE(&Editor->GetInnermostEditor(), Editor.get()) << "the caret went into the cell";
    InsertTable(1, 1);
    Type(QStringLiteral("Pa"));
    Key(Qt::Key_Z, Qt::ControlModifier);
    // Breaks before the cell, before the nested table's cell and after that table, then "P" on a line of its own,
    // and the break after the table.
    EXPECT_EQ(AllText(), QByteArray("||||P|"));
    Key(Qt::Key_Up);
    Type(QStringLiteral("x"));
    const QByteArray typed = AllText();
    EXPECT_EQ(typed, QByteArray("||x||P|"));

    Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(AllText(), typed) << "nothing is left to redo";
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AllText(), QByteArray("||||P|")) << "undo still takes the new typing back";
}

// A selection dragged into a table cell is one undoable step of the editor the user sees: one undo puts the text
// back where it was and empties the cell.
TEST_F(TableCellHistoryKeysTest, ASelectionDroppedIntoACellIsOneUndoStep)
{
    Type(QStringLiteral("abc"));
    Key(Qt::Key_Return);
    dv::TDVTableItemInfo &table = InsertTable(1, 1);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ShiftModifier);
    const QByteArray before = AllText();
    ASSERT_EQ(before, QByteArray("abc|||"));

    // The platform's drag loop drops the dragged data where the mouse went: into the cell.
    const dv::TDVDragLoop saved = dv::DVDragLoop;
    dv::DVDragLoop.LeftButtonDown = [] { return true; };
    dv::DVDragLoop.Exec = [&](QDrag &drag, Qt::DropActions allowed) {
        dv::TDVDropTarget target(*Editor);
        const QPoint cell = CellCentre(table, 0, 0);
        target.DragEnter(drag.mimeData(), dv::MK_LBUTTON, cell, allowed);
        target.DragOver(dv::MK_LBUTTON, cell, allowed);
        return target.Drop(drag.mimeData(), dv::MK_LBUTTON, cell, allowed);
    };
    const dv::TDVDrawLineInfo &line = Edit().DrawItem(0);
    const QPoint inSelection(line.Left + line.Width / 2 - Edit().GetHOffs(), line.Top + 2 - Edit().GetVOffs());
    Mouse(QEvent::MouseButtonPress, inSelection, Qt::LeftButton);
    dv::DVDragLoop = saved;
    Mouse(QEvent::MouseButtonRelease, inSelection, Qt::NoButton);
    ASSERT_EQ(AllText(), QByteArray("||abc|")) << "moved into the cell";

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AllText(), before);
}

} // namespace
} // namespace dv_test
