/*
 * Checks that an exception from an application's OnCellEditing handler stops inside the library
 * and is reported by a beep. Each case opens a cell normally, installs a throwing handler and then
 * makes the editor move to another cell, by a key or by the mouse. The event loop is run as well,
 * since part of the work arrives as a posted message. Afterwards the handler is removed and
 * another cell must open as usual.
 */
#include "table_in_editor_control_fixture.h"

#include "richtext/model/base/dv_error.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <functional>

#include <gtest/gtest.h>

namespace dv_test {
namespace {

// An application handler that fails while the library handles an event or a posted message.
class TableHandlerErrorsTest : public TableInEditorControlBeepsFixture
{
protected:
    void TearDown() override
    {
        // Removed before the base class tears down, so that nothing done there can run into a
        // throwing handler left by a failed check.
        Table->OnCellEditing = nullptr;
        TableInEditorControlBeepsFixture::TearDown();
    }
};

TEST_F(TableHandlerErrorsTest, AnErrorInsideAnEventOrPostedMessageIsBeepedAndGoesNoFurther)
{
    struct Case
    {
        const char *Name;
        std::function<void()> Send;
    };
    const Case cases[] = {
        {"Tab in the cell editor (a message the editor posts to itself)",
         [this] {
             // Sent to the cell editor's own widget. The move to the next cell follows from a
             // posted message, so it happens only when events are processed.
             QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t"));
             QApplication::sendEvent(Table->GetInplaceEdit(), &tab);
         }},
        {"a press on another cell (a mouse event of the viewport)",
         [this] {
             const dv::TDVTableCellData &cell = *Table->GetCell(2, 2);
             int x = 0;
             int y = 0;
             Edit().GetItemClientCoords(1, x, y);
             // The middle of the cell in viewport coordinates: the table item's corner, plus the
             // cell's offset in the table, plus half the cell's size.
             const QPointF at(x + cell.Left + cell.Width / 2, y + cell.Top + cell.Height / 2);
             QMouseEvent press(QEvent::MouseButtonPress, at, Editor->viewport()->mapToGlobal(at), Qt::LeftButton,
                               Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(Editor->viewport(), &press);
             // The release completes the click, so that no pressed button is carried over into the
             // steps that follow.
             QMouseEvent release(QEvent::MouseButtonRelease, at, Editor->viewport()->mapToGlobal(at), Qt::LeftButton,
                                 Qt::NoButton, Qt::NoModifier);
             QApplication::sendEvent(Editor->viewport(), &release);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The previous case left its throwing handler installed, and opening a cell would call it.
        Table->OnCellEditing = nullptr;
        Table->EditCell(1, 0, 0, true, false, false, true, false);
        ASSERT_EQ(Edited(), (std::array<int, 2>{0, 0}));
        // Reset after the cell has opened, so that only beeps from the failing step count.
        Beeps = 0;
        Table->OnCellEditing = [](dv::TDVTableItemInfo &, int, int, bool, bool &) {
            throw dv::EDocViewError("the application refuses");
        };
        EXPECT_NO_THROW({
            c.Send();
            QApplication::processEvents();
        });
        // At least one, because a single action may ask the handler more than once.
        EXPECT_GE(Beeps, 1);
        // The editor goes on working.
        Table->OnCellEditing = nullptr;
        Table->EditCell(1, 1, 1, true, false, false, true, false);
        EXPECT_EQ(Edited(), (std::array<int, 2>{1, 1}));
    }
}

} // namespace
} // namespace dv_test
