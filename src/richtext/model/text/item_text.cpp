/*
 * Edits and converts item texts held as byte arrays, where a character takes one byte or two
 * depending on the option bits passed with each call. Copying and deleting turn 1-based character
 * positions into a clamped byte range through one helper. Conversions to and from QString go
 * through the header's low-byte-first accessors, so the bytes do not depend on the machine's byte
 * order.
 */
#include "richtext/model/text/item_text.h"

#include "richtext/model/base/dv_error.h"

#include <algorithm>

namespace dv {

namespace {

int CharSize(uint8_t itemOptions)
{
    return IsUnicodeItem(itemOptions) ? 2 : 1;
}

// The byte range of characters first .. first + count - 1, clamped to the text.
struct ByteRange
{
    qsizetype start;
    qsizetype length;
};

ByteRange Bytes(const QByteArray &text, int first, int count, uint8_t itemOptions)
{
    const qsizetype size = CharSize(itemOptions);
    // Widened before multiplying so that a huge first or count cannot overflow int. With raw
    // Unicode, first 3 and count 2 give start 4 and length 4; first 0 gives start 0 with the count
    // not shortened.
    const qsizetype start = std::clamp<qsizetype>((static_cast<qsizetype>(first) - 1) * size, 0, text.size());
    const qsizetype length = std::clamp<qsizetype>(static_cast<qsizetype>(count) * size, 0, text.size() - start);
    return {start, length};
}

} // namespace

int GetItemTextLength(const QByteArray &text, uint8_t itemOptions)
{
    // Integer division leaves out a trailing odd byte: 7 bytes of raw Unicode count as 3
    // characters.
    return static_cast<int>(text.size() / CharSize(itemOptions));
}

QByteArray CopyItemText(const QByteArray &text, int first, int count, uint8_t itemOptions)
{
    const ByteRange r = Bytes(text, first, count, itemOptions);
    return text.mid(r.start, r.length);
}

void DeleteItemText(QByteArray &text, int first, int count, uint8_t itemOptions)
{
    // Bytes would clamp such a position to the start and characters would be removed from the
    // front.
    if (first < 1)
        return;
    const ByteRange r = Bytes(text, first, count, itemOptions);
    text.remove(r.start, r.length);
}

void InsertItemText(const QByteArray &s, QByteArray &text, int index, uint8_t itemOptions)
{
    const qsizetype at =
        std::clamp<qsizetype>((static_cast<qsizetype>(index) - 1) * CharSize(itemOptions), 0, text.size());
    text.insert(at, s);
}

bool IsItemTextSpace(const QByteArray &text, int index, uint8_t itemOptions)
{
    if (index < 1 || index > GetItemTextLength(text, itemOptions))
        return false;
    if (!IsUnicodeItem(itemOptions))
        return text[index - 1] == ' ';
    // Character 3 is bytes 4 and 5; the range check above guarantees that both exist.
    return text[2 * index - 2] == ' ' && text[2 * index - 1] == 0;
}

const char16_t *FindWideChar(const char16_t *text, char16_t ch, int count)
{
    for (int i = 0; i < count; ++i)
        if (text[i] == ch)
            return text + i;
    return nullptr;
}

void CheckUnicodeByteLength(qsizetype byteLength)
{
    if (byteLength % 2 != 0)
        throw EDocViewError("Can't perform Unicode operation");
}

QByteArray WideStringToRawUnicode(const QString &s)
{
    QByteArray raw(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        SetRawUnicodeUnit(raw, i, s[i].unicode());
    return raw;
}

QString RawUnicodeToWideString(const QByteArray &raw)
{
    CheckUnicodeByteLength(raw.size());
    QString s(raw.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        s[i] = QChar(RawUnicodeUnit(raw, i));
    return s;
}

void SkipUnicodeBOM(char16_t *&text, int count)
{
    if (count == 0)
        return;
    if (*text == 0xFEFF) {
        ++text;
    } else if (*text == 0xFFFE) {
        ++text;
        // text already points past the mark, so count - 1 units remain: 0x4100 becomes 0x0041. The
        // cast drops the bits that the shift moves above 16.
        for (int i = 0; i < count - 1; ++i)
            text[i] = static_cast<char16_t>((text[i] >> 8) | (text[i] << 8));
    }
}

} // namespace dv
