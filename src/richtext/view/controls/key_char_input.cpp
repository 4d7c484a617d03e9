/*
 * Sorts the text of one key event by how it is to be typed: not at all, as a control character, as
 * a single byte or as UTF-16. System characters drop out first, then single control characters are
 * settled, then printable text with the wrong modifiers is refused. What remains becomes a byte or
 * UTF-16, depending on the keyboard's code page and the current style.
 */
#include "richtext/view/controls/key_char_input.h"

#include "richtext/model/text/code_page_conversion.h"
#include "richtext/model/text/item_text.h"

namespace dv {

namespace {

// Printable characters come with no modifier, Shift, or Ctrl+Alt (AltGr); Alt alone makes a system
// character and Ctrl alone only control characters.
bool ModifiersTypePrintable(Qt::KeyboardModifiers shift)
{
    const bool ctrl = (shift & Qt::ControlModifier) != 0;
    const bool alt = (shift & Qt::AltModifier) != 0;
    return ctrl == alt;
}

} // namespace

bool IsControlChar(char16_t c)
{
    return c < 32 || c == 127;
}

TDVKeyText ClassifyKeyText(const QString &text, Qt::KeyboardModifiers shift, const TDVKeyTarget &target)
{
    if (text.isEmpty() || ((shift & Qt::AltModifier) != 0 && (shift & Qt::ControlModifier) == 0))
        return {};
    const char16_t first = text.front().unicode();
    // Comes before the modifier check below because Ctrl alone yields control characters: Ctrl+A
    // arrives as 1 and would otherwise be dropped.
    if (text.size() == 1 && IsControlChar(first)) {
        if (first == u'\t')
            return ModifiersTypePrintable(shift) ? TDVKeyText{TDVKeyText::ktKeyChar, first, '\t', {}} : TDVKeyText{};
        return {TDVKeyText::ktControl, first, 0, {}};
    }
    if (!ModifiersTypePrintable(shift))
        return {};
    const QByteArray raw = WideStringToRawUnicode(text);
    const int keyboardCodePage = target.KeyboardCodePage;
    if ((UnicodeKeysAlways == 1 || keyboardCodePage == 0) && target.UnicodeStyle) {
        if (text.size() > 1)
            return {TDVKeyText::ktTypedText, 0, 0, text};
        const QByteArray ansi =
            ConvertUnicodeToAnsi(keyboardCodePage != 0 ? keyboardCodePage : target.DefCodePage, raw);
        return {TDVKeyText::ktTypedChar, first, ansi.isEmpty() ? '?' : ansi.front(), {}};
    }
    const int byteCodePage = target.UnicodeStyle ? keyboardCodePage : target.StyleCodePage;
    if (text.size() == 1 && CanConvertUnicodeToAnsi(byteCodePage, raw)) {
        const QByteArray ansi = ConvertUnicodeToAnsi(byteCodePage, raw);
        // A double-byte code page can turn one character into two bytes, which do not fit in Ansi,
        // so it goes on as wide text.
        if (ansi.size() == 1)
            return {TDVKeyText::ktKeyChar, first, ansi.front(), {}};
    }
    return {TDVKeyText::ktWide, 0, 0, text};
}

} // namespace dv
