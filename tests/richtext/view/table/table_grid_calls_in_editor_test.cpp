#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_item_info.h"

#include <QBuffer>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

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
};

// A host changing the grid of a table in an editor brackets the call with the editor's item-size pair, as for
// any item whose size it changes: what the editor writes right after is what it writes once laid out again
// (new columns get their real borders, not a stale layout's), and undo gives the table back.
TEST_F(TableGridCallsInEditorTest, RowAndColumnCallsBracketedByTheHostLeaveTheEditorLaidOut)
{
    struct Case
    {
        const char *Name;
        std::function<void(dv::TDVTableItemInfo &)> Call;
        int Rows;
        int Cols;
    };
    const Case cases[] = {
        {"two columns inserted at the end", [](dv::TDVTableItemInfo &t) { t.InsertCols(3, 2, -1); }, 3, 5},
        {"a column inserted first", [](dv::TDVTableItemInfo &t) { t.InsertCols(0, 1, 0); }, 3, 4},
        {"a row inserted", [](dv::TDVTableItemInfo &t) { t.InsertRows(1, 1, -1); }, 4, 3},
        {"a row deleted", [](dv::TDVTableItemInfo &t) { t.DeleteRows(0, 1, false); }, 2, 3},
        {"a column deleted", [](dv::TDVTableItemInfo &t) { t.DeleteCols(1, 1, false); }, 3, 2},
        {"cells merged", [](dv::TDVTableItemInfo &t) { t.MergeCells(0, 0, 2, 2, false); }, 3, 3},
    };
    for (const Case &c : cases) {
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

// While a cell is edited in place its items live in the cell editor's document: RTF written meanwhile holds
// what was typed there.
TEST_F(TableGridCallsInEditorTest, RTFWrittenWhileACellIsEditedHoldsItsText)
{
    Table->EditCell(Table->GetMyItemNo(), 1, 2, false, false, false, true, false);
    ASSERT_EQ((Edited()), (std::array<int, 2>{1, 2}));
    Editor->InsertText("typed", false);
    const std::string open = RTF().toStdString();
    EXPECT_NE(open.find("typed"), std::string::npos) << open;
    Editor->DestroyInplaceEditor();
    EXPECT_EQ(RTF().toStdString(), open);
}

} // namespace
} // namespace dv_test
