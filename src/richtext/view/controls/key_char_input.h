#pragma once

#include <QByteArray>
#include <QString>
#include <Qt>

namespace dv {

// 1: typed characters always reach a Unicode current style as UTF-16; 0: only when the keyboard's language
// has no single-byte code page. The library keeps it at 0.
constexpr int UnicodeKeysAlways = 0;

// A control character: below 32, or DEL.
bool IsControlChar(char16_t c);

// How the text of one key event reaches the document.
struct TDVKeyText
{
    enum TKind : uint8_t {
        // Nothing is typed: no text, a system character (Alt without Ctrl), a printable character or TAB
        // with Ctrl without Alt.
        ktNone,
        // A control character other than TAB (CR, Backspace ...), in Char.
        ktControl,
        // One single-byte character of the keyboard's code page, or TAB, in Ansi: the key press types it.
        ktKeyChar,
        // One character typed as UTF-16 (Char) with Ansi as its single-byte stand-in, or several (a dead-key
        // sequence, in Text) inserted as UTF-16: the keyboard has no single-byte code page and the current
        // text style is Unicode. These are typed as the key goes down.
        ktTypedChar,
        ktTypedText,
        // Text beyond the keyboard's single-byte code page (or several characters), in Text: the current
        // text style becomes Unicode first, then one character is typed, more are inserted.
        ktWide
    };
    TKind Kind = ktNone;
    char16_t Char = 0;
    char Ansi = 0;
    QString Text;
};

// Sorts the text of a key event. keyboardCodePage: the code page of the keyboard's language (0: none);
// defCodePage: the style sheet's code page, used for the stand-in when the keyboard has none; unicodeStyle:
// the current text style is Unicode.
TDVKeyText ClassifyKeyText(const QString &text, Qt::KeyboardModifiers shift, int keyboardCodePage, int defCodePage,
                           bool unicodeStyle);

} // namespace dv
