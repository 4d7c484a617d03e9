// Where a popup menu opened with the keyboard appears.
#include "richtext/view/controls/doc_view.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/edit/edit_data.h"

#include <algorithm>

namespace dv {

QPoint TCustomDocView::KeyboardPopupMenuPos()
{
    return OutermostView().viewport()->mapToGlobal(QPoint(0, 0));
}

QPoint TCustomDocViewEdit::KeyboardPopupMenuPos()
{
    TCustomDocViewEdit &editor = GetInnermostEditor();
    const bv::platform::TPoint caret = editor.EditData().GetCaretPoint();
    QPoint point(caret.X, caret.Y);
    editor.AdjustPopupMenuPos(point);
    // A caret scrolled out of sight still has the menu open over its editor.
    const QRect client = editor.viewport()->rect();
    point = QPoint(std::clamp(point.x(), client.left(), client.right()),
                   std::clamp(point.y(), client.top(), client.bottom()));
    return editor.viewport()->mapToGlobal(point);
}

} // namespace dv
