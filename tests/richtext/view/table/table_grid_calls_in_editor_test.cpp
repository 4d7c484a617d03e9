#include "table_in_editor_control_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/edit/undo_list.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// A host's call on a table's grid, and the rows and columns the table has after it.
struct GridCallCase
{
    const char *Name;
    std::function<void(dv::TDVTableItemInfo &)> Call;
    int Rows;
    int Cols;
};

class TableGridCallsInEditorTest : public TableInEditorControlFixture
{
protected:
    QByteArray RTF()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Editor->SaveRTFToStream(buffer, false));
        return buffer.data();
    }
    QByteArray DVF()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(Editor->SaveDVFToStream(buffer, false));
        return buffer.data();
    }
};

// A host changing the grid of a table in an editor brackets the call with the editor's item-size pair, as for
// any item whose size it changes: what the editor writes right after is what it writes once laid out again
// (new columns get their real borders, not a stale layout's), and undo gives the table back.
TEST_F(TableGridCallsInEditorTest, RowAndColumnCallsBracketedByTheHostLeaveTheEditorLaidOut)
{
    const GridCallCase cases[] = {
        {"two columns inserted at the end", [](dv::TDVTableItemInfo &t) { t.InsertCols(3, 2, -1); }, 3, 5},
        {"a column inserted first", [](dv::TDVTableItemInfo &t) { t.InsertCols(0, 1, 0); }, 3, 4},
        {"a row inserted", [](dv::TDVTableItemInfo &t) { t.InsertRows(1, 1, -1); }, 4, 3},
        {"a row deleted", [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 1, false); }, 2, 3},
        {"a column deleted", [](dv::TDVTableItemInfo &t) { t.DeleteCols(1, 1, false); }, 3, 2},
        {"cells merged", [](dv::TDVTableItemInfo &t) { t.MergeCells(0, 0, 2, 2, false); }, 3, 3},
    };
    for (const GridCallCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->ClearUndo();
        const QByteArray before = RTF();
        const int itemNo = Table->GetMyItemNo();
        const int oldWidth = Editor->GetItemWidthBeforeChange(itemNo);
        c.Call(*Table);
        Editor->ReformatAfterItemChange(itemNo, oldWidth);
        ASSERT_EQ(Table->Rows->Count(), c.Rows);
        ASSERT_EQ(Table->Rows->GetColCount(), c.Cols);
        const QByteArray written = RTF();
        const int width = Table->GetWidth();
        Editor->Format();
        EXPECT_EQ(Table->GetWidth(), width);
        EXPECT_EQ(written.toStdString(), RTF().toStdString());
        ASSERT_NE(Editor->UndoAction(), 0);

        Editor->Undo();
        EXPECT_EQ(RTF().toStdString(), before.toStdString());
    }
}

// While a cell is edited in place its items live in the cell editor's document: RTF and DVF written meanwhile
// hold what was typed there, as they do once the editor has closed.
TEST_F(TableGridCallsInEditorTest, WhatIsWrittenWhileACellIsEditedHoldsItsText)
{
    Table->EditCell(Table->GetMyItemNo(), 1, 2, false, false, false, true, false);
    ASSERT_EQ((Edited()), (std::array<int, 2>{1, 2}));
    Editor->InsertText("typed", false);
    const std::string open = RTF().toStdString();
    const QByteArray openDVF = DVF();
    EXPECT_NE(open.find("typed"), std::string::npos) << open;
    Editor->DestroyInplaceEditor();
    EXPECT_EQ(RTF().toStdString(), open);
    EXPECT_EQ(DVF(), openDVF);
}

// A host's table call after an Undo is a new change even when the host sends no change notification: what was
// left to redo described the table before it and is dropped (Redo does nothing), and the history still undoes
// to the start. Redoing a row copy into a table that lost a column meanwhile used to run off the end of the
// narrower rows.
TEST_F(TableGridCallsInEditorTest, AHostsTableCallAfterAnUndoLeavesNothingStaleToRedo)
{
    const GridCallCase cases[] = {
        {"a column deleted", [](dv::TDVTableItemInfo &t) { t.DeleteCols(1, 1, false); }, 3, 2},
        {"a row deleted", [](dv::TDVTableItemInfo &t) { t.DeleteRows(2, 1, false); }, 2, 3},
        {"cells merged", [](dv::TDVTableItemInfo &t) { t.MergeCells(0, 0, 2, 2, false); }, 3, 3},
        {"the table's colour", [](dv::TDVTableItemInfo &t) { t.SetColor(0x00C0FFC0); }, 3, 3},
        {"the cells' border width", [](dv::TDVTableItemInfo &t) { t.SetCellBorderWidth(2); }, 3, 3},
        {"a column resized", [](dv::TDVTableItemInfo &t) { t.ResizeCol(0, 60, false); }, 3, 3},
    };
    const auto bracketed = [this](const std::function<void(dv::TDVTableItemInfo &)> &call) {
        const int itemNo = Table->GetMyItemNo();
        const int oldWidth = Editor->GetItemWidthBeforeChange(itemNo);
        call(*Table);
        Editor->ReformatAfterItemChange(itemNo, oldWidth);
    };
    for (const GridCallCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->ClearUndo();
        const QByteArray start = RTF();
        bracketed([](dv::TDVTableItemInfo &t) { t.InsertRows(1, 1, 1); });
        Editor->Undo();
        ASSERT_NE(Editor->RedoAction(), 0);

        bracketed(c.Call);
        EXPECT_EQ(Editor->RedoAction(), 0);
        const QByteArray changed = RTF();
        Editor->Redo();
        EXPECT_EQ(Table->Rows->Count(), c.Rows);
        EXPECT_EQ(Table->Rows->GetColCount(), c.Cols);
        EXPECT_EQ(RTF().toStdString(), changed.toStdString());
        for (int steps = 0; steps < 8 && Editor->UndoAction() != 0; ++steps) {
            Editor->Undo();
            QApplication::processEvents();
        }
        EXPECT_EQ(Editor->UndoAction(), 0);
        EXPECT_EQ(RTF().toStdString(), start.toStdString());
    }
}

// Closing a cell editor moves its history into the editor's lists: that is no new change, so what the editor
// has left to redo stays (redone after the cell's own redo, in the order it was undone).
TEST_F(TableGridCallsInEditorTest, ACellEditorClosingAfterAnUndoKeepsWhatIsLeftToRedo)
{
    Editor->ClearUndo();
    Table->EditCell(Table->GetMyItemNo(), 1, 1, false, false, false, true, false);
    Editor->InsertText("abc", false);
    Editor->InsertText("def", false);
    Editor->DestroyInplaceEditor();
    QApplication::processEvents();
    const QByteArray typed = RTF();
    Table->SetColor(0x00C0FFC0);
    const QByteArray edited = RTF();

    Editor->Undo(); // the colour
    Editor->Undo(); // "def", in the cell editor the Undo reopens
    QApplication::processEvents();
    ASSERT_NE(Table->GetInplaceEdit(), nullptr);
    Editor->DestroyInplaceEditor();
    QApplication::processEvents();
    ASSERT_EQ(RTF().count("abc"), typed.count("abc"));
    ASSERT_EQ(RTF().count("abcdef"), 0);

    Editor->Redo(); // "def"
    QApplication::processEvents();
    Editor->DestroyInplaceEditor();
    QApplication::processEvents();
    EXPECT_EQ(RTF().toStdString(), typed.toStdString());
    ASSERT_NE(Editor->RedoAction(), 0);
    Editor->Redo(); // the colour
    EXPECT_EQ(RTF().toStdString(), edited.toStdString());
}

// A host that changes the grid without the editor's item-size bracket leaves the table laid out for the old
// grid; a resize measures from the layout, so it lays the table out first: it changes the size of the cells
// at the new column or row, as one undoable group. It used to run off the end of the old layout's columns after
// its undo group was opened.
TEST_F(TableGridCallsInEditorTest, AResizeAfterAnUnbracketedGridCallLaysTheTableOutFirst)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> GridCall;
        std::function<void(dv::TDVTableItemInfo &)> Resize;
        std::function<int(dv::TDVTableItemInfo &)> Size;
    };
    const Case cases[] = {
        {"a column resized after a column was inserted at the end", [](auto &t) { t.InsertCols(3, 1, -1); },
         [](auto &t) { t.ResizeCol(1, 60, false); }, [](auto &t) { return t.GetCell(0, 2)->BestWidth; }},
        {"the inserted row resized", [](auto &t) { t.InsertRows(3, 1, -1); }, [](auto &t) { t.ResizeRow(3, 40); },
         [](auto &t) { return t.GetCell(3, 0)->BestHeight; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->ClearUndo();
        c.GridCall(*Table);
        dv::TDVUndoList &undo = Editor->EditData().UndoList();
        const int groups = undo.Count();
        ASSERT_NO_THROW(c.Resize(*Table));
        EXPECT_NE(c.Size(*Table), 0);
        ASSERT_EQ(undo.Count(), groups + 1);
        Editor->Undo();
        EXPECT_EQ(c.Size(*Table), 0);
        ASSERT_EQ(undo.Count(), groups);
        Editor->Undo(); // the grid call
        ASSERT_EQ(Table->Rows->Count(), 3);
        ASSERT_EQ(Table->Rows->GetColCount(), 3);
    }
}

// A table call that fails records nothing: the undo list it opened a group in is as it was, and so is what is
// left to redo.
TEST_F(TableGridCallsInEditorTest, AFailingTableCallLeavesTheUndoListAsItWas)
{
    const GridCallCase cases[] = {
        {"cells merged beyond the grid", [](dv::TDVTableItemInfo &t) { t.MergeCells(5, 5, 2, 2, false); }, 3, 3},
    };
    for (const GridCallCase &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->ClearUndo();
        Table->SetColor(0x00C0FFC0);
        Table->SetCellBorderWidth(2);
        Editor->Undo();
        dv::TDVUndoList &undo = Editor->EditData().UndoList();
        ASSERT_EQ(undo.Count(), 1);
        const QByteArray before = RTF();
        EXPECT_THROW(c.Call(*Table), dv::EDocViewError);
        EXPECT_EQ(undo.Count(), 1);
        EXPECT_NE(Editor->RedoAction(), 0);
        EXPECT_EQ(Table->Rows->Count(), c.Rows);
        EXPECT_EQ(Table->Rows->GetColCount(), c.Cols);
        EXPECT_EQ(RTF().toStdString(), before.toStdString());
    }
}

} // namespace
} // namespace dv_test
