#include "../controls/editor_fixture.h"

#include "richtext/view/controls/mouse_types.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <gtest/gtest.h>

#include <memory>

namespace dv_test {
namespace {

// A 3 x 3 table after a line of text in an editor control.
class TableMouseEditorTest : public EditorFixture
{
protected:
    dv::TDVTableItemInfo *Table = nullptr;

    void SetUp() override
    {
        Edit().AddTextItem("text", NormalStyle, 0);
        auto table = std::make_unique<dv::TDVTableItemInfo>(3, 3, &Edit());
        Table = table.get();
        Edit().AddItem(QByteArray(), std::move(table));
        Table->State |= dv::dvtsInserted | dv::dvtsInEditor;
        ShowEditor();
        Editor->Format();
    }
    // Drags the line before column 1 by dx.
    void DragFirstLine(int dx)
    {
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor->SetReadOnly(c.ReadOnly);
        Editor->Modified = false;
        DragFirstLine(6);
        EXPECT_EQ(Table->GetCell(0, 0)->BestWidth != 0, c.Changes);
        EXPECT_EQ(Editor->Modified, c.Changes);
        EXPECT_EQ(Edit().CaptureItem, nullptr) << "the table lets the mouse go either way";
    }
}

} // namespace
} // namespace dv_test
