// The selection and the caret around a table's cells under real keys and mouse.
#include "table_real_input_fixture.h"

#include "richtext/view/format/formatted_types.h"

#include <gtest/gtest.h>

namespace dv_test {
namespace {

class TableCellSelectionKeysTest : public TableRealInputFixture
{
protected:
    // A paragraph "before", then a 2x2 table whose four cells are selected by dragging across them.
    dv::TDVTableItemInfo &FourCellsSelectedAfterAParagraph()
    {
        Edit().Clear();
        Fill({"before"});
        Editor->setFocus();
        Edit().SetCaretAndNotify(0, 7);
        Key(Qt::Key_Return);
        dv::TDVTableItemInfo &table = InsertTable(2, 2);
        Mouse(QEvent::MouseButtonPress, CellCentre(table, 0, 0), Qt::LeftButton);
        Mouse(QEvent::MouseMove, CellCentre(table, 1, 1), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, CellCentre(table, 1, 1), Qt::NoButton);
        return table;
    }
};

// Cells selected by dragging across them stop being selected when the keyboard selects text outside the table:
// the document holds one selection, and the caret is the caret again.
TEST_F(TableCellSelectionKeysTest, AKeyboardSelectionOutsideTheTableEndsTheCellSelection)
{
    struct Case
    {
        const char *Name;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
    };
    const Case cases[] = {
        {"Ctrl+Shift+Home", Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier},
        {"Shift+Left", Qt::Key_Left, Qt::ShiftModifier},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        dv::TDVTableItemInfo &table = FourCellsSelectedAfterAParagraph();
        ASSERT_EQ(Edit().SelectionHolder, &table) << "the cells are selected";

        Key(c.Key, c.Modifiers);
        EXPECT_EQ(Edit().SelectionHolder, nullptr);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 2; ++col)
                EXPECT_EQ(table.GetCell(r, col)->State & dv::dvstCompletelySelected, 0u) << r << "," << col;
        EXPECT_TRUE(Edit().SelectionExists(false, false)) << "a text selection from the keys";
    }
}

// Enter and Shift+Enter with cells selected leave one selection or none: never a text selection beside the
// selected cells.
TEST_F(TableCellSelectionKeysTest, EnterWithCellsSelectedLeavesNoSecondSelection)
{
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
        SCOPED_TRACE(modifiers == Qt::NoModifier ? "Enter" : "Shift+Enter");
        dv::TDVTableItemInfo &table = FourCellsSelectedAfterAParagraph();
        ASSERT_EQ(Edit().SelectionHolder, &table) << "the cells are selected";

        Key(Qt::Key_Return, modifiers);
        const bool cellsSelected = Edit().SelectionHolder != nullptr;
        EXPECT_FALSE(cellsSelected && Edit().SelectionExists(false, false)) << "cells and text selected at once";
    }
}

// A click on the line between two rows closes the cell editor for the drag and opens it again: the selection in
// the cell and the caret at its moving end are as they were, so the keys go on from there.
TEST_F(TableCellSelectionKeysTest, TheCellEditorReopenedAfterAClickOnARowLineKeepsItsCaret)
{
    dv::TDVTableItemInfo &table = InsertTable(2, 1);
    Key(Qt::Key_Left);
    dv::TCustomDocViewEdit *cell = &Editor->GetInnermostEditor();
    ASSERT_NE(cell, Editor.get());
    Type(QStringLiteral("abc"));
    Key(Qt::Key_Left, Qt::ShiftModifier);
    ASSERT_EQ(cell->EditData().GetSelText(false), QByteArray("c"));

    const QPoint rowLine = TablePoint(table, table.GetCell(0, 0)->Left + 5, table.FormattingInfo.RowStarts[1] - 1);
    Mouse(QEvent::MouseButtonPress, rowLine, Qt::LeftButton);
    EXPECT_EQ(Editor->ActiveCellEditor(), nullptr) << "closed while the row line is dragged";
    Mouse(QEvent::MouseButtonRelease, rowLine, Qt::NoButton);
    cell = &Editor->GetInnermostEditor();
    ASSERT_NE(cell, Editor.get()) << "the cell editor is open again";
    EXPECT_EQ(cell->EditData().GetSelText(false), QByteArray("c"));
    EXPECT_EQ(cell->CaretOffset(), 3) << "before the \"c\", at the selection's moving end";

    Key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(cell->EditData().GetSelText(false), QByteArray("bc"));
    Key(Qt::Key_Right);
    Type(QStringLiteral("x"));
    EXPECT_EQ(cell->EditData().GetItemTextRaw(0), QByteArray("abxc"));
}

} // namespace
} // namespace dv_test
