/*
 * Sends mouse presses and releases straight to a table inside an editor control and checks what
 * the control makes of them. A drag on a column line may change widths and the Modified flag, and
 * a press on a cell may open the cell editor there. Points are relative to the table, and the
 * table is addressed as item 1 of the document.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace dv_test {
namespace {

class TableMouseEditorTest : public TableInEditorControlFixture
{
protected:
    void ClickCell(int row, int col, int button)
    {
        const dv::TDVTableCellData &cell = *Table->GetCell(row, col);
        const int x = cell.Left + cell.Width / 2;
        const int y = cell.Top + cell.Height / 2;
        // The press carries the flag of its own button, while the release carries 0 because the
        // button is up by then.
        Table->MouseDown(button, button == dv::mbLeft ? dv::ssLeft : dv::ssRight, x, y, 1, &Edit());
        Table->MouseUp(button, 0, x, y, 1, &Edit());
    }
    // Drags the line before column 1 by dx.
    void DragFirstLine(int dx)
    {
        // One pixel left of the start of column 1 hits the line. No MouseMove is sent, so the
        // release at x + dx alone has to deliver the new position.
        const int x = Table->FormattingInfo.ColStarts[1] - 1;
        const int y = Table->FormattingInfo.RowStarts[0] + 2;
        Table->MouseDown(dv::mbLeft, dv::ssLeft, x, y, 1, &Edit());
        Table->MouseUp(dv::mbLeft, 0, x + dx, y, 1, &Edit());
    }
};

TEST_F(TableMouseEditorTest, TheEditorDecidesWhetherADraggedLineChangesTheTable)
{
    struct Case
    {
        const char *Name;
        bool ReadOnly;
        bool Changes;
    };
    const Case cases[] = {
        {"read-only", true, false},
        {"writable", false, true},
    };
    // The read-only case has to come first: BestWidth is not reset between cases, so a width set
    // by the writable drag would still be there.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->SetReadOnly(c.ReadOnly);
        Editor->Modified = false;
        DragFirstLine(6);
        EXPECT_EQ(Table->GetCell(0, 0)->BestWidth != 0, c.Changes);
        EXPECT_EQ(Editor->Modified, c.Changes);
        EXPECT_EQ(Edit().Interaction().CaptureItem, nullptr) << "the table lets the mouse go either way";
    }
}

TEST_F(TableMouseEditorTest, APressOnACellOpensTheCellEditorThereUnlessTheApplicationRefuses)
{
    struct Case
    {
        const char *Name;
        int Button;
        bool Allow;
        std::array<int, 2> Edited;
    };
    const Case cases[] = {
        {"left press", dv::mbLeft, true, {1, 1}},
        {"right press", dv::mbRight, true, {1, 1}},
        {"refused", dv::mbLeft, false, {-1, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Closes the editor the previous case opened; otherwise the refused case would still find
        // cell (1, 1) being edited.
        Table->DestroyInplaceEditor(true);
        int asked = 0;
        Table->OnCellEditing = [&](dv::TDVTableItemInfo &, int row, int col, bool automatic, bool &allow) {
            EXPECT_EQ(row, 1);
            EXPECT_EQ(col, 1);
            EXPECT_FALSE(automatic);
            ++asked;
            allow = c.Allow;
        };
        ClickCell(1, 1, c.Button);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(Edited(), c.Edited);
    }
}

TEST_F(TableMouseEditorTest, AnOpenCellEditorClosesForADraggedLineAndOpensAgainAfterIt)
{
    // Row 2 is away from row 0, where the line is dragged, so the drag does not touch the edited
    // cell.
    Table->EditCell(-1, 2, 0, true, false, false, true, false);
    ASSERT_EQ(Edited(), (std::array<int, 2>{2, 0}));
    DragFirstLine(6);
    // A changed width proves that the drag took effect, so the editor found afterwards has come
    // through a real resize.
    EXPECT_NE(Table->GetCell(0, 0)->BestWidth, 0);
    EXPECT_EQ(Edited(), (std::array<int, 2>{2, 0}));
}

} // namespace
} // namespace dv_test
