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
        // One single-byte character, or TAB, in Ansi: the key press types it. The byte is of the current text
        // style's code page, or of the keyboard's when that style is Unicode (the key press converts it back).
        ktKeyChar,
        // One character typed as UTF-16 (Char) with Ansi as its single-byte stand-in, or several (a dead-key
        // sequence, in Text) inserted as UTF-16: the keyboard has no single-byte code page and the current
        // text style is Unicode. These are typed as the key goes down.
        ktTypedChar,
        ktTypedText,
        // Text beyond that code page (or several characters), in Text: typed or inserted as UTF-16, the current
        // text style giving way to a Unicode style when it cannot hold the text.
        ktWide
    };
    TKind Kind = ktNone;
    char16_t Char = 0;
    char Ansi = 0;
    QString Text;
};

// What a key types into: the code page of the keyboard's language (0: none); the style sheet's code page, used
// for the stand-in when the keyboard has none; the current text style's code page, and whether that style is
// Unicode.
struct TDVKeyTarget
{
    int KeyboardCodePage = 0;
    int DefCodePage = 0;
    int StyleCodePage = 0;
    bool UnicodeStyle = false;
};

// Sorts the text of a key event. The key's character arrives as Unicode, so a byte of the keyboard's code page
// is never stored in a style of another: an 8-bit style is given the byte of its own code page.
TDVKeyText ClassifyKeyText(const QString &text, Qt::KeyboardModifiers shift, const TDVKeyTarget &target);

} // namespace dv
