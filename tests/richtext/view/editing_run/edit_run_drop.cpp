// The drop step of a random editing run: a line of the editor the user works in clicked, selected by keys and
// dragged with the mouse, through the platform's drag loop, to a table cell or a point of the outermost editor.
#include "edit_run.h"

#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/drag_drop_loop.h"
#include "richtext/view/controls/drag_drop_target.h"
#include "richtext/view/edit/edit_data.h"
#include "richtext/view/table/table_cell_data.h"
#include "richtext/view/table/table_item_info.h"

#include <QApplication>
#include <QDrag>
#include <QMouseEvent>

#include <vector>

namespace dv_run {

namespace {

// Puts the drag loop back however the step ends.
class TDragLoopScope
{
public:
    TDragLoopScope() : FSaved(dv::DVDragLoop) {}
    ~TDragLoopScope() { dv::DVDragLoop = FSaved; }
    TDragLoopScope(const TDragLoopScope &) = delete;
    TDragLoopScope &operator=(const TDragLoopScope &) = delete;

private:
    dv::TDVDragLoop FSaved;
};

void SendMouse(QWidget &window, QEvent::Type type, QPoint point, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, point, window.mapToGlobal(point), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&window, &event);
}

} // namespace

QPoint TEditRun::DropPoint(const TEditOp &op)
{
    const QWidget &viewport = *FEditor->viewport();
    dv::TDVTableItemInfo *table = op.C % 3 == 0 ? nullptr : PickTable(op.C >> 2);
    if (table == nullptr || table->Rows->IsEmpty())
        return {op.A % viewport.width(), op.B % viewport.height()};
    int row = 0;
    int col = 0;
    table->Rows->GetCoveringCell(op.A % table->Rows->Count(), op.B % table->Rows->GetColCount(), row, col);
    const dv::TDVTableCellData &cell = *table->GetCell(row, col);
    int left = 0;
    int top = 0;
    FEditor->EditData().GetItemClientCoords(table->GetMyItemNo(), left, top);
    return {left + cell.Left + cell.Width / 2, top + cell.Top + cell.Height / 2};
}

void TEditRun::DragSelection(const TEditOp &op)
{
    // A line of text picked by a click, selected with Home and Shift+End as a person does it; the mouse goes
    // down in the middle of what the line shows.
    dv::TCustomDocViewEdit &source = Innermost();
    dv::TDVEditDVData &data = source.EditData();
    std::vector<int> textLines;
    for (int d = 0; d < data.DrawItemCount(); ++d)
        if (data.DrawItem(d).Width > 0 && data.GetItem(data.DrawItem(d).ItemNo)->StyleNo >= 0)
            textLines.push_back(d);
    if (textLines.empty())
        return;
    const auto middle = [&data](int drawNo) {
        const dv::TDVDrawLineInfo &line = data.DrawItem(drawNo);
        return QPoint(line.Left + line.Width / 2 - data.GetHOffs(), line.Top + line.Height / 2 - data.GetVOffs());
    };
    QWidget &window = *source.viewport();
    const QPoint picked = middle(textLines[op.C % textLines.size()]);
    SendMouse(window, QEvent::MouseButtonPress, picked, Qt::LeftButton);
    SendMouse(window, QEvent::MouseButtonRelease, picked, Qt::NoButton);
    RunPostedEvents();
    if (&Innermost() != &source)
        return;
    Key(Qt::Key_Home, Qt::NoModifier);
    Key(Qt::Key_End, Qt::ShiftModifier);
    if (&Innermost() != &source || data.CaretDrawIndex < 0 || data.CaretDrawIndex >= data.DrawItemCount())
        return;
    const QPoint press = middle(data.CaretDrawIndex);
    const QPoint drop = DropPoint(op);
    // Ctrl held copies, else the selection moves.
    const uint32_t keys = dv::MK_LBUTTON | (op.B % 4 == 0 ? dv::MK_CONTROL : 0);
    TDragLoopScope scope;
    dv::DVDragLoop.LeftButtonDown = [] { return true; };
    dv::DVDragLoop.Exec = [this, drop, keys](QDrag &drag, Qt::DropActions allowed) {
        dv::TDVDropTarget target(*FEditor);
        target.DragEnter(drag.mimeData(), keys, drop, allowed);
        target.DragOver(keys, drop, allowed);
        return target.Drop(drag.mimeData(), keys, drop, allowed);
    };
    SendMouse(window, QEvent::MouseButtonPress, press, Qt::LeftButton);
    RunPostedEvents();
    // The press may have closed the editor it went to.
    SendMouse(*Innermost().viewport(), QEvent::MouseButtonRelease, press, Qt::NoButton);
}

} // namespace dv_run
