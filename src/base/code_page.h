#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace bv {

// 8-bit text as the stored files keep it. The "ANSI" code page is Windows-1252; every other Windows code
// page goes through ICU. Code page 0 (the ANSI code page) is 1252, 65001 is UTF-8.
//
// Bytes that a code page does not define become U+FFFD or, for single-byte pages, whatever control
// character ICU maps them to; characters a code page lacks become "?" and set *lossy (when given).
// No best-fit replacement is made (an "A" is never written for an "Ā").

constexpr int CP_ACP = 0;
constexpr int CP_WINDOWS_1252 = 1252;
constexpr int CP_UTF8 = 65001;

// Windows-1252 through a fixed table. The five bytes the page leaves unassigned (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) map to the C1 controls of the same value and back, so every byte round-trips.
QString AnsiToWide(const QByteArray &bytes);
QByteArray WideToAnsi(const QString &text, bool *lossy = nullptr);

// True for the code pages below; CodePageToWide and WideToCodePage throw std::invalid_argument for others:
// 0, 437, 850, 866, 874, 932, 936, 949, 950, 1250..1258, 65001, and the Mac code pages 10000 (Roman),
// 10001 (Japanese), 10002 (Traditional Chinese), 10003 (Korean), 10006 (Greek), 10007 (Cyrillic),
// 10008 (Simplified Chinese), 10029 (Central European) and 10081 (Turkish).
bool IsSupportedCodePage(int codePage);
QString CodePageToWide(const QByteArray &bytes, int codePage);

// True when the code page writes some characters in more than one byte: ICU's converter for it takes more
// than one byte for its longest character (the East Asian pages, the Mac ones among them, and UTF-8). Text of
// such a page is split, measured and converted only between its characters (CodePageText).
bool IsMultiByteCodePage(int codePage);

// 8-bit text of a code page read as ICU reads it, with the character every byte belongs to. Text is what
// CodePageToWide gives; UnitEnd holds, for every byte, the end (exclusive) of the UTF-16 units of its character,
// so the bytes of one character share one end. Ends lie in 1..Text.size() and never decrease. Byte positions
// (0 to the byte count) between two characters are boundaries; a multi-byte character is never parted.
struct TCodePageText
{
    QString Text;
    std::vector<qsizetype> UnitEnd;

    bool IsBoundary(qsizetype position) const;
    // The nearest boundary after position (the byte count at or past the end).
    qsizetype Next(qsizetype position) const;
    // The nearest boundary before position (0 at or before the start).
    qsizetype Previous(qsizetype position) const;
};
TCodePageText CodePageText(QByteArrayView bytes, int codePage);
// The characters of text in a multi-byte code page; nothing for other code pages, where every byte is one.
std::optional<TCodePageText> MultiByteCharacters(QByteArrayView bytes, int codePage);
QByteArray WideToCodePage(const QString &text, int codePage, bool *lossy = nullptr);

// The longest prefix of the converted text that fits in maxBytes without splitting a character: neither a
// multi-byte sequence nor a surrogate pair is cut. *lossy reports substitutions in the kept part only.
QByteArray WideToCodePageCut(const QString &text, int codePage, int maxBytes, bool *lossy = nullptr);
QByteArray WideToAnsiCut(const QString &text, int maxBytes, bool *lossy = nullptr);

// The code page of a font charset; 0 (the ANSI code page) for charsets not in the table.
int CharsetToCodePage(std::uint8_t charset);
// The font charset whose text is written in a code page; 0 (the ANSI charset) for code pages not in the table.
std::uint8_t CodePageToCharset(int codePage);

} // namespace bv
