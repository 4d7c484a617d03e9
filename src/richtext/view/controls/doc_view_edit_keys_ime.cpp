// Input-method input: composed text arrives as one committed string; the input method is told where the caret
// is and which font the text will have, so that it shows the composition there.
#include "platform/canvas.h"
#include "platform/font_engine_qt.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/edit/edit_data.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace dv {

bool TCustomDocViewEdit::EnableInputMethod()
{
    setAttribute(Qt::WA_InputMethodEnabled, true);
    return true;
}

void TCustomDocViewEdit::inputMethodEvent(QInputMethodEvent *event)
{
    event->accept();
    if (Style() == nullptr)
        return;
    RunInputHandler(EditData(), [&] {
        if (event->commitString().isEmpty()) {
            // A composition runs: what it makes goes into a Unicode style.
            if (!event->preeditString().isEmpty())
                EditData().EnsureUnicodeCurStyle();
            return;
        }
        if (!BeforeChange(false))
            return;
        InsertTextW(WideStringToRawUnicode(event->commitString()));
        // The next composition starts where the caret went.
        QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImFont);
    });
}

QVariant TCustomDocViewEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    TDVStyle *style = Style();
    if (style == nullptr)
        return TCustomDocView::inputMethodQuery(query);
    const TDVEditDVData &data = EditData();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        const bv::platform::TPoint caret = data.GetCaretPoint();
        return QRect(caret.X, caret.Y, 1, std::max(data.CaretHeight, 1));
    }
    case Qt::ImFont: {
        bv::platform::Canvas &canvas = GetCanvas();
        style->ApplyStyle(canvas, data.GetActualCurTextStyleNo(), dvbdUnspecified, false);
        return bv::platform::ToQFont(canvas.Font());
    }
    default:
        return TCustomDocView::inputMethodQuery(query);
    }
}

} // namespace dv
