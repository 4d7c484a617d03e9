#pragma once

#include "../controls/editor_fixture.h"

#include "richtext/view/controls/linear_positions.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_cell_editor.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <memory>

namespace dv_test {

// An empty shown editor driven by real key and mouse events: keys go to the editor the user works in (an open
// cell editor), as the window system sends them to the focused one; tables come in as a host's command inserts
// them.
class TableRealInputFixture : public EditorFixture
{
protected:
    void SetUp() override
    {
        Fill({""});
        Editor->setFocus();
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&Editor->GetInnermostEditor(), key, modifiers);
        QApplication::processEvents();
    }
    // Each character typed by its own key press.
    void Type(const QString &text)
    {
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, &Editor->GetInnermostEditor(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        QApplication::processEvents();
    }
    // A rows x cols table inserted at the caret of the editor the user works in; answers it.
    dv::TDVTableItemInfo &InsertTable(int rows, int cols)
    {
        dv::TCustomDocViewEdit &editor = Editor->GetInnermostEditor();
        auto table = std::make_unique<dv::TDVTableItemInfo>(rows, cols, &editor.EditData());
        dv::TDVTableItemInfo &inserted = *table;
        EXPECT_TRUE(editor.InsertItem(QByteArray(), std::move(table)));
        QApplication::processEvents();
        return inserted;
    }
    // The client point of the editor's window at table point (x, y) of a table in the editor's own document.
    QPoint TablePoint(dv::TDVTableItemInfo &table, int x, int y)
    {
        int left = 0;
        int top = 0;
        Edit().GetItemClientCoords(table.GetMyItemNo(), left, top);
        return {left + x, top + y};
    }
    QPoint CellCentre(dv::TDVTableItemInfo &table, int row, int col)
    {
        const dv::TDVTableCellData &cell = *table.GetCell(row, col);
        return TablePoint(table, cell.Left + cell.Width / 2, cell.Top + cell.Height / 2);
    }
    // A mouse event of the left button at a client point of the editor's window, sent as the window system
    // sends it to the window that holds the mouse.
    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
    {
        QWidget *window = Editor->viewport();
        QMouseEvent event(type, point, window->mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(window, &event);
        QApplication::processEvents();
    }
    // The whole document as the window-text functions read it, cells included, breaks as "|".
    QByteArray AllText() { return dv::GetLinearText(Edit(), 0, -1).replace('\r', '|'); }
};

} // namespace dv_test
