// Undo and redo of what is typed and dropped into table cells, by real keys, mouse and drops.
#include "table_real_input_fixture.h"

#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_target.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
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

// The first paragraph "abc" above a 1 x 1 table, "abc" selected, then dragged with the mouse into the table's
// cell: the drag loop the platform runs drops the dragged data where the mouse went.
class TableCellDropTest : public TableRealInputFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // The table as a host's command inserts it, or pasted as RTF another program wrote.
    dv::TDVTableItemInfo &TypeTextAndTable(bool pasted)
    {
        Type(QStringLiteral("abc"));
        Key(Qt::Key_Return);
        if (!pasted)
            return InsertTable(1, 1);
        auto *data = new QMimeData;
        data->setData(QStringLiteral("text/rtf"),
                      "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\trowd\\cellx2000\\pard\\intbl\\cell\\row}");
        QGuiApplication::clipboard()->setMimeData(data);
        Key(Qt::Key_V, Qt::ControlModifier);
        for (int i = 0; i < Edit().GetItemCount(); ++i)
            if (auto *table = dynamic_cast<dv::TDVTableItemInfo *>(Edit().GetItem(i)))
                return *table;
        ADD_FAILURE() << "the paste gave no table: " << AllText().toStdString();
        return InsertTable(1, 1);
    }

    void DragSelectionInto(dv::TDVTableItemInfo &table)
    {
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
    }
};

// A selection dragged into a table cell is one undoable step of the editor the user sees, through any number
// of undo and redo rounds: each Ctrl+Z puts the text back where it was and empties the cell, each Ctrl+Shift+Z
// moves it into the cell again, in one step, with nothing left to redo.
TEST_P(TableCellDropTest, ADropIntoACellIsOneStepThroughUndoAndRedoRounds)
{
    dv::TDVTableItemInfo &table = TypeTextAndTable(GetParam());
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_End, Qt::ShiftModifier);
    const QByteArray before = AllText();
    ASSERT_TRUE(before.startsWith("abc||")) << before.toStdString();

    DragSelectionInto(table);
    const QByteArray dropped = AllText();
    ASSERT_EQ(dropped, QByteArray(before).remove(0, 3).insert(2, "abc")) << "moved into the cell";

    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Key(Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(AllText(), before);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(AllText(), dropped);
        Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_EQ(AllText(), dropped) << "nothing is left to redo";
    }
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AllText(), before);
}

// The table as a host's command inserts it, and pasted as RTF.
INSTANTIATE_TEST_SUITE_P(InsertedAndPasted, TableCellDropTest, ::testing::Bool());

} // namespace
} // namespace dv_test
