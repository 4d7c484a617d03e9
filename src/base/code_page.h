#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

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

// True when byte starts a two-byte character in a double-byte code page (932, 936, 949, 950, 1361 and the
// Mac pages of the same scripts); the byte after it is the character's second byte, whatever its value.
bool IsLeadByte(int codePage, unsigned char byte);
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
