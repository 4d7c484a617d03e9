// The editor's style calls and its current styles.
#include "richtext/view/controls/doc_view_edit.h"

#include "richtext/view/edit/edit_data.h"

namespace dv {

// The six public style calls below all come through here, so the cell hand-over and the permission
// check apply to each of them.
void TCustomDocViewEdit::ApplyConversion(TDVConversionMode mode, int userData, bool toWholeParagraphs)
{
    // The call repeats in the cell's editor, which may hand it on to a cell of its own; this
    // document is then left alone.
    if (TCustomDocViewEdit *cell = ActiveCellEditor()) {
        cell->ApplyConversion(mode, userData, toWholeParagraphs);
        return;
    }
    const TDVStyleConversionEvent &handler = mode == cmParaConversion ? OnParaStyleConversion : OnStyleConversion;
    // A paragraph conversion without a handler stops before BeforeChange is asked. The other modes
    // go on even with an empty handler.
    if (mode == cmParaConversion && !handler)
        return;
    // A refused change must end here, before any style is touched.
    if (!BeforeChange(false))
        return;
    EditData().RunStyleConversion(mode, userData, toWholeParagraphs, handler);
}

void TCustomDocViewEdit::ApplyParaStyle(int paraNo)
{
    ApplyConversion(cmParaStyle, paraNo, false);
}

void TCustomDocViewEdit::ApplyTextStyle(int styleNo)
{
    ApplyConversion(cmTextStyle, styleNo, false);
}

void TCustomDocViewEdit::ApplyParaStyleConversion(int userData)
{
    ApplyConversion(cmParaConversion, userData, false);
}

void TCustomDocViewEdit::ApplyStyleConversion(int userData)
{
    ApplyConversion(cmTextConversion, userData, false);
}

void TCustomDocViewEdit::ApplyParaStyleTemplate(int templateNo)
{
    ApplyConversion(cmParaTemplate, templateNo, false);
}

void TCustomDocViewEdit::ApplyTextStyleTemplate(int templateNo, bool toWholeParagraphs)
{
    // The one call that lets its caller choose whole paragraphs; the others pass false.
    ApplyConversion(cmTextTemplate, templateNo, toWholeParagraphs);
}

int TCustomDocViewEdit::CurTextStyleNo() const
{
    // Current styles are read and set in the innermost editor, so inside a table cell they are the
    // cell's, not the outer document's.
    return InnermostEditor().EditData().CurTextStyleNo;
}

void TCustomDocViewEdit::SetCurTextStyleNo(int value)
{
    GetInnermostEditor().EditData().SetCurTextStyleNo(value);
}

int TCustomDocViewEdit::CurParaStyleNo() const
{
    return InnermostEditor().EditData().CurParaStyleNo;
}

void TCustomDocViewEdit::SetCurParaStyleNo(int value)
{
    GetInnermostEditor().EditData().SetCurParaStyleNo(value);
}

int TCustomDocViewEdit::ActualCurTextStyleNo() const
{
    return InnermostEditor().EditData().GetActualCurTextStyleNo();
}

void TCustomDocViewEdit::EnsureUnicodeCurStyle()
{
    GetInnermostEditor().EditData().EnsureUnicodeCurStyle();
}

bool TCustomDocViewEdit::InputLanguageChanged(uint8_t charset)
{
    // The option is tested first, so without it the current style is not touched and the result is
    // false.
    return (FEditorOptions & dvoAutoSwitchLang) != 0 && EditData().SwitchCurStyleToCharset(charset);
}

} // namespace dv
