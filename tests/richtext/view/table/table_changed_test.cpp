/*
 * Checks what a table's change report does to the editor showing it: the modified flag, one change
 * notification and the redo list. Each case first builds one redo group, then calls ChangedEx and
 * compares. A table whose inserted flag is off must leave all three alone, even when asked to
 * clear the redo list.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/view/edit/undo_list.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

using TableChangedTest = TableInEditorControlFixture;

TEST_F(TableChangedTest, TheRootEditorHearsOfTheChangeAndKeepsItsRedoListWhenAsked)
{
    struct Case
    {
        const char *Name;
        bool Inserted, ClearRedo;
        bool Reported;
        int RedoGroupsAfter;
    };
    const Case cases[] = {
        {"change that clears the redo list", true, true, true, 0},
        {"change that keeps the redo list", true, false, true, 1},
        {"table in no document", false, true, false, 1},
    };
    int changes = 0;
    Editor->OnChange = [&changes](dv::TCustomDocViewEdit *) { ++changes; };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Table->SetCellPadding(Table->CellPadding + 1);
        Editor->Undo();
        ASSERT_EQ(Edit().RedoList().Count(), 1);
        // The padding change and its undo may have touched both already, so they are reset to see
        // ChangedEx alone.
        Editor->Modified = false;
        changes = 0;
        if (!c.Inserted)
            Table->State &= static_cast<uint16_t>(~dv::dvtsInserted);

        Table->ChangedEx(c.ClearRedo);
        EXPECT_EQ(Editor->Modified, c.Reported);
        EXPECT_EQ(changes, c.Reported ? 1 : 0);
        EXPECT_EQ(Edit().RedoList().Count(), c.RedoGroupsAfter);

        Table->State |= dv::dvtsInserted;
        Edit().RedoList().Clear();
    }
}

} // namespace
} // namespace dv_test
