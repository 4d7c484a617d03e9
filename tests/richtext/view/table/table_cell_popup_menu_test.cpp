/*
 * Sends the menu key first to an open cell editor, then to the editor around it, and compares
 * where the one shared menu appears with the cell's caret on screen.
 */
#include "../controls/menu_key.h"
#include "kit/qt_print.h"
#include "table_in_editor_control_fixture.h"

#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <vector>

namespace dv_test {
namespace {

// The menu key in an editor with a cell editor open opens the editor's menu at the cell's caret, whichever
// of the two has the key.
TEST_F(TableInEditorControlFixture, TheMenuKeyOpensTheEditorsMenuAtTheCellsCaret)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Copy"));
    Editor->PopupMenu = &menu;
    std::vector<QPoint> reported;
    Editor->OnContextPopup = [&reported](dv::TCustomDocView *, QPoint mousePos, bool &) {
        reported.push_back(mousePos);
    };
    Table->EditCell(-1, 1, 1, true, false, false, true, false);
    dv::TDVTableInplaceEdit *cell = Table->GetInplaceEdit();
    ASSERT_NE(cell, nullptr);
    // The caret point is relative to the cell's viewport, so it is mapped to the screen before
    // being compared with the menu's position.
    const bv::platform::TPoint caret = cell->EditData().GetCaretPoint();
    const QPoint caretOnScreen = cell->viewport()->mapToGlobal(QPoint(caret.X, caret.Y));
    const QRect cellOnScreen(cell->viewport()->mapToGlobal(QPoint(0, 0)), cell->viewport()->size());

    for (QWidget *target : {static_cast<QWidget *>(cell), static_cast<QWidget *>(Editor.get())}) {
        const QPoint at = PressMenuKey(*target, menu);
        // Only x must match the caret exactly; y may be anywhere within the cell's viewport.
        EXPECT_EQ(at.x(), caretOnScreen.x());
        EXPECT_TRUE(cellOnScreen.contains(at)) << ::testing::PrintToString(at);
    }
    // One report per key press, both (-1, -1) instead of a mouse point; a missing or doubled call
    // fails here too.
    EXPECT_EQ(reported, std::vector<QPoint>(2, QPoint(-1, -1)));
    Table->DestroyInplaceEditor(true);
    // The menu is local to this test, while the editor belongs to the fixture, so the pointer is
    // cleared before the menu goes.
    Editor->PopupMenu = nullptr;
}

} // namespace
} // namespace dv_test
