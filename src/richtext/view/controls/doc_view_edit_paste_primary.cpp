// The middle click of desktops with a selection clipboard: what was selected anywhere is pasted where the
// editor is clicked.
#include "platform/selection_clipboard.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/deepest_position.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"

#include <QMouseEvent>

namespace dv {

void TCustomDocViewEdit::mouseReleaseEvent(QMouseEvent *event)
{
    TCustomDocView::mouseReleaseEvent(event);
    if (event->button() == Qt::MiddleButton)
        RunInputHandler(EditData(), [&] { PasteSelectionClipboardAt(event->position().toPoint()); });
}

void TCustomDocViewEdit::PasteSelectionClipboardAt(QPoint point)
{
    bv::platform::SelectionClipboard &clipboard = bv::platform::AppSelectionClipboard();
    if (!clipboard.Supported() || Style() == nullptr || GetReadOnly())
        return;
    const QString text = clipboard.Text();
    if (text.isEmpty())
        return;
    TDVEditDVData &data = EditData();
    const TDVDeepestPosition found =
        FindDeepestPositionAtPoint(data, {point.x() + data.GetScrollX(), point.y() + data.GetScrollY()});
    if (found.Document == nullptr || !found.Document->CanInsertAt(found.ItemNo, found.ItemOffs)) {
        data.Beep();
        return;
    }
    // The caret goes to the click (into a table cell's editor there), then the text goes in as typed text does.
    EditAtPosition(*found.Document, found.ItemNo, found.ItemOffs);
    InsertTextW(WideStringToRawUnicode(text));
}

} // namespace dv
