// Characters typed into the editor: as the key goes down (a keyboard without a single-byte code page typing
// into a Unicode style), as single-byte characters of the current style's code page through the key press, or
// as UTF-16 text, in a Unicode style when the current one cannot hold them.
#include "richtext/model/styles/style_sheet.h"
#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"
#include "richtext/view/controls/doc_view_edit.h"
#include "richtext/view/controls/key_char_input.h"
#include "richtext/view/controls/state_bit_guard.h"
#include "richtext/view/edit/edit_data.h"

namespace dv {

namespace {

constexpr char CR = '\r';

// A typed control character other than TAB does nothing.
bool IsTypedCharacter(char key)
{
    return key == '\t' || !IsControlChar(static_cast<unsigned char>(key));
}

QByteArray RawUnit(char16_t unit)
{
    return WideStringToRawUnicode(QString(QChar(unit)));
}

} // namespace

bool TCustomDocViewEdit::CurTextStyleIsUnicode() const
{
    const TDVStyle *style = Style();
    return style != nullptr && style->TextStyles()[EditData().GetActualCurTextStyleNo()]->Unicode;
}

TDVKeyText TCustomDocViewEdit::ClassifyKeyText(const QString &text, Qt::KeyboardModifiers shift, int codePage) const
{
    const TDVEditDVData &data = EditData();
    TDVKeyTarget target;
    target.KeyboardCodePage = codePage;
    target.DefCodePage = Style() != nullptr ? Style()->DefCodePage : 0;
    target.StyleCodePage = data.GetStyleCodePage(data.GetActualCurTextStyleNo());
    target.UnicodeStyle = CurTextStyleIsUnicode();
    return dv::ClassifyKeyText(text, shift, target);
}

bool TCustomDocViewEdit::TypeAtKeyDown(const TDVKeyText &text)
{
    if (text.Kind != TDVKeyText::ktTypedChar && text.Kind != TDVKeyText::ktTypedText)
        return false;
    // A refused key is swallowed without a character.
    if (!BeforeChange(false))
        return true;
    TDVEditDVData &data = EditData();
    data.DeleteSelection();
    if (text.Kind == TDVKeyText::ktTypedChar)
        data.InsertTypedChar(RawUnit(text.Char), text.Ansi);
    else
        InsertTextW(WideStringToRawUnicode(text.Text));
    data.KeyHandled = true;
    return true;
}

void TCustomDocViewEdit::TypeKeyText(const TDVKeyText &text)
{
    switch (text.Kind) {
    case TDVKeyText::ktKeyChar: {
        char key = text.Ansi;
        KeyPress(key);
        break;
    }
    case TDVKeyText::ktControl: {
        char key = static_cast<char>(text.Char);
        KeyPress(key);
        break;
    }
    case TDVKeyText::ktWide:
        TypeWideText(text.Text);
        break;
    default:
        break;
    }
}

void TCustomDocViewEdit::TypeWideText(const QString &text)
{
    TDVEditDVData &data = EditData();
    if (data.KeyHandled)
        return;
    if (text.size() == 1) {
        if (!BeforeChange(false))
            return;
        // A character the current style cannot hold goes into a Unicode style; the switch records nothing, so
        // the character is undone as any typed one.
        data.EnsureCurStyleHolds(text);
        if (CurTextStyleIsUnicode()) {
            data.InsertTypedChar(RawUnit(text.front().unicode()), '?');
            return;
        }
    }
    // Several characters, or one of several bytes in the style's code page: inserted as text.
    InsertTextW(WideStringToRawUnicode(text));
}

void TCustomDocViewEdit::KeyPress(char &key)
{
    TDVEditDVData &data = EditData();
    if (data.KeyHandled)
        return;
    if (key == CR && (EditorOptions() & dvoDoNotWantReturns) != 0) {
        key = 0;
        data.Beep();
        return;
    }
    if (!IsTypedCharacter(key))
        return;
    bool allowed = false;
    {
        // Live spelling keeps its restart position while a typed character asks.
        const TStateBitGuard typing(GetRootEditor().EditData().State, dvstTypingKey);
        allowed = BeforeChange(false);
    }
    if (!allowed)
        return;
    if (OnKeyPress)
        OnKeyPress(this, key);
    if (key == 0)
        return;
    DeleteSelection();
    if (key == '\t') {
        const int spaces = Style()->SpacesInTab;
        if (spaces <= 0)
            InsertTab();
        else
            InsertText(QByteArray(spaces, ' '));
    } else {
        data.InsertKeyChar(key);
    }
}

} // namespace dv
