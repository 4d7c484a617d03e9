#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace dv {

// Item texts are byte strings: single-byte characters of a code page, or, when the item options carry
// the Unicode bit, raw Unicode (UTF-16 code units, low byte first, no terminator, no byte-order mark).
// Character indexes are 1-based; a raw Unicode character is two bytes.
constexpr uint8_t dvioUnicode = 8;

inline bool IsUnicodeItem(uint8_t itemOptions)
{
    return (itemOptions & dvioUnicode) != 0;
}

int GetItemTextLength(const QByteArray &text, uint8_t itemOptions);

// Substring, deletion and insertion by character, clamped to the text as the string routines clamp:
// a first index below 1 counts from 1 when copying, deletes nothing when deleting and inserts at the
// start when inserting; counts beyond the end stop at the end.
QByteArray CopyItemText(const QByteArray &text, int first, int count, uint8_t itemOptions);
void DeleteItemText(QByteArray &text, int first, int count, uint8_t itemOptions);
// s is already in the text's form (raw Unicode for a Unicode text).
void InsertItemText(const QByteArray &s, QByteArray &text, int index, uint8_t itemOptions);

// True when character index is a space (for raw Unicode: low byte 32, high byte 0); false outside the text.
bool IsItemTextSpace(const QByteArray &text, int index, uint8_t itemOptions);

// The first of count code units equal to ch, or nullptr.
const char16_t *FindWideChar(const char16_t *text, char16_t ch, int count);

// The zero-width characters (U+200B zero width space, U+200D zero width joiner, U+2060 word joiner):
// measured Unicode text gives them no room.
constexpr char16_t ZeroWidthCharacters[] = {0x200B, 0x200D, 0x2060};
constexpr bool IsZeroWidthCharacter(char16_t unit)
{
    return unit == ZeroWidthCharacters[0] || unit == ZeroWidthCharacters[1] || unit == ZeroWidthCharacters[2];
}

// Raises EDocViewError "Can't perform Unicode operation" for an odd byte length.
void CheckUnicodeByteLength(qsizetype byteLength);

// Code unit i (0-based) of raw Unicode text, read and written in place.
inline char16_t RawUnicodeUnit(const QByteArray &raw, qsizetype i)
{
    return static_cast<char16_t>(static_cast<uint8_t>(raw[2 * i]) | (static_cast<uint8_t>(raw[2 * i + 1]) << 8));
}
inline void SetRawUnicodeUnit(QByteArray &raw, qsizetype i, char16_t unit)
{
    raw[2 * i] = static_cast<char>(unit & 0xFF);
    raw[2 * i + 1] = static_cast<char>(unit >> 8);
}

QByteArray WideStringToRawUnicode(const QString &s);
// Raises the Unicode error for an odd byte length.
QString RawUnicodeToWideString(const QByteArray &raw);

// Steps text over a leading byte-order mark. A byte-swapped mark ($FFFE) is stepped over too, and the
// bytes of the count - 1 code units after it are swapped in place.
void SkipUnicodeBOM(char16_t *&text, int count);

} // namespace dv
