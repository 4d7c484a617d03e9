// Undo and redo of what is typed and dropped into table cells, by real keys, mouse and drops.
#include "table_real_input_fixture.h"

#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_target.h"

#include <QClipboard>
#include <QDrag>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>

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

    // Presses the mouse inside the selection of source (the editor the user works in, maybe a cell's) and lets
    // the platform's drag loop drop it at drop, a client point of the outer editor's window; keys as the drag
    // loop reports them (MK_CONTROL copies).
    void DragSelection(dv::TCustomDocViewEdit &source, QPoint drop, uint32_t keys = dv::MK_LBUTTON)
    {
        const dv::TDVDragLoop saved = dv::DVDragLoop;
        dv::DVDragLoop.LeftButtonDown = [] { return true; };
        dv::DVDragLoop.Exec = [&](QDrag &drag, Qt::DropActions allowed) {
            dv::TDVDropTarget target(*Editor);
            target.DragEnter(drag.mimeData(), keys, drop, allowed);
            target.DragOver(keys, drop, allowed);
            return target.Drop(drag.mimeData(), keys, drop, allowed);
        };
        dv::TDVEditDVData &data = source.EditData();
        const dv::TDVDrawLineInfo &line = data.DrawItem(0);
        const QPoint inSelection(line.Left + line.Width / 2 - data.GetHOffs(), line.Top + 2 - data.GetVOffs());
        SendMouse(source, QEvent::MouseButtonPress, inSelection, Qt::LeftButton);
        dv::DVDragLoop = saved;
        // The drop may have closed the editor the press went to.
        SendMouse(Editor->GetInnermostEditor(), QEvent::MouseButtonRelease, inSelection, Qt::NoButton);
    }

    void DragSelectionInto(dv::TDVTableItemInfo &table) { DragSelection(*Editor, CellCentre(table, 0, 0)); }

    // Three rounds of Ctrl+Z, Ctrl+Shift+Z, Ctrl+Shift+Z: each undo gives before back, each redo dropped, in one
    // step, with nothing left to redo after it.
    void ExpectOneStepThroughUndoAndRedoRounds(const QByteArray &before, const QByteArray &dropped)
    {
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            Key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_EQ(AllText(), before);
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(AllText(), dropped);
            Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            ASSERT_EQ(AllText(), dropped) << "nothing is left to redo";
        }
    }

    static void SendMouse(dv::TCustomDocViewEdit &editor, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
    {
        QWidget *window = editor.viewport();
        QMouseEvent event(type, point, window->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        QApplication::processEvents();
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

    ASSERT_NO_FATAL_FAILURE(ExpectOneStepThroughUndoAndRedoRounds(before, dropped));
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(AllText(), before);
}

// Text typed into a cell, selected there and dragged with the mouse out of the cell onto the start of the text
// before the table: copied there, with or without Ctrl held (a selection in a cell being edited is offered for
// copying only), as one undoable step through undo and redo rounds. The drag carries what the cell's editor has
// selected.
TEST_P(TableCellDropTest, ADragOutOfACellBeingEditedIsOneStepThroughUndoAndRedoRounds)
{
    dv::TDVTableItemInfo &table = TypeTextAndTable(GetParam());
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "Ctrl held" : "no key held");
        Mouse(QEvent::MouseButtonPress, CellCentre(table, 0, 0), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, CellCentre(table, 0, 0), Qt::NoButton);
        dv::TCustomDocViewEdit &cell = Editor->GetInnermostEditor();
        ASSERT_NE(&cell, Editor.get()) << "the click opened the cell";
        if (!copy)
            Type(QStringLiteral("xyz"));
        SendMouse(cell, QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton);
        SendMouse(cell, QEvent::MouseButtonRelease, QPoint(5, 5), Qt::NoButton);
        Key(Qt::Key_Home);
        Key(Qt::Key_End, Qt::ShiftModifier);
        const QByteArray before = AllText();
        ASSERT_TRUE(before.startsWith("abc||xyz")) << before.toStdString();

        const dv::TDVDrawLineInfo &first = Edit().DrawItem(0);
        DragSelection(cell, QPoint(first.Left - Edit().GetHOffs(), first.Top + 2 - Edit().GetVOffs()),
                      dv::MK_LBUTTON | (copy ? dv::MK_CONTROL : 0));
        const QByteArray dropped = AllText();
        ASSERT_EQ(dropped, "xyz" + before) << dropped.toStdString();

        ASSERT_NO_FATAL_FAILURE(ExpectOneStepThroughUndoAndRedoRounds(before, dropped));
        // The dropped text goes again for the next round; the cell keeps its text.
        Key(Qt::Key_Home, Qt::ControlModifier);
        for (int i = 0; i < 3; ++i)
            Key(Qt::Key_Delete);
    }
}

// The table as a host's command inserts it, and pasted as RTF.
INSTANTIATE_TEST_SUITE_P(InsertedAndPasted, TableCellDropTest, ::testing::Bool());

} // namespace
} // namespace dv_test
