// Input-method input: the text being composed is shown at the caret, outside the document, and the committed
// text is inserted as one insertion; the input method is told where the caret is and which font the text will
// have, so that it shows its own windows there.
#include "platform/canvas.h"
#include "platform/font_engine_qt.h"
#include "platform/sys_color.h"
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/key_event_guard.h"
#include "richtext/view/controls/preedit_overlay.h"
#include "richtext/view/edit/edit_data.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>

namespace dv {

namespace {

// The composition's cursor position, or -1 when it hides its cursor.
int PreeditCursor(const QInputMethodEvent &event)
{
    for (const QInputMethodEvent::Attribute &attribute : event.attributes())
        if (attribute.type == QInputMethodEvent::Cursor)
            return attribute.length != 0 ? attribute.start : -1;
    return static_cast<int>(event.preeditString().size());
}

} // namespace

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
        HidePreedit();
        if (!event->commitString().isEmpty() && BeforeChange(false)) {
            InsertTextW(WideStringToRawUnicode(event->commitString()));
            // The next composition is in the style the text went into.
            QGuiApplication::inputMethod()->update(Qt::ImFont);
        }
        if (!event->preeditString().isEmpty()) {
            // A composition runs: what it makes goes into a Unicode style.
            EditData().EnsureUnicodeCurStyle();
            ShowPreedit(event->preeditString(), PreeditCursor(*event));
        }
    });
}

QFont TCustomDocViewEdit::CurTextFont() const
{
    bv::platform::Canvas &canvas = GetCanvas();
    Style()->ApplyStyle(canvas, EditData().GetActualCurTextStyleNo(), dvbdUnspecified, false);
    return bv::platform::ToQFont(canvas.Font());
}

void TCustomDocViewEdit::ShowPreedit(const QString &text, int cursor)
{
    if (FPreedit == nullptr)
        FPreedit = new TDVPreeditOverlay(*viewport());
    const TDVEditDVData &data = EditData();
    const bv::platform::TPoint caret = data.GetCaretPoint();
    const TFontInfo &textStyle = *Style()->TextStyles()[data.GetActualCurTextStyleNo()];
    FPreedit->ShowText(text, cursor, QPoint(caret.X, caret.Y), data.CaretHeight, CurTextFont(),
                       bv::platform::ToQColor(textStyle.Color), bv::platform::ToQColor(GetEffectiveColor()));
}

void TCustomDocViewEdit::HidePreedit()
{
    if (FPreedit != nullptr)
        FPreedit->hide();
}

QVariant TCustomDocViewEdit::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (Style() == nullptr)
        return TCustomDocView::inputMethodQuery(query);
    const TDVEditDVData &data = EditData();
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle: {
        // The caret is placed in the viewport; the input method asks in the editor's own coordinates.
        const bv::platform::TPoint caret = data.GetCaretPoint();
        return QRect(viewport()->mapTo(this, QPoint(caret.X, caret.Y)), QSize(1, std::max(data.CaretHeight, 1)));
    }
    case Qt::ImFont:
        return CurTextFont();
    default:
        return TCustomDocView::inputMethodQuery(query);
    }
}

} // namespace dv
