/*
 * Reads and writes text fields made of a length byte and a fixed number of text bytes, clamping
 * the length both ways.
 */
#include "base/short_string.h"

#include <algorithm>
#include <cstring>

namespace bv {

QByteArray ReadShortString(const uint8_t *field, int capacity)
{
    const int length = std::min<int>(field[0], capacity);
    return QByteArray(reinterpret_cast<const char *>(field + 1), length);
}

void WriteShortString(uint8_t *field, int capacity, const QByteArray &value)
{
    const int length = static_cast<int>(std::min<qsizetype>({value.size(), capacity, 255}));
    field[0] = static_cast<uint8_t>(length);
    std::memcpy(field + 1, value.constData(), static_cast<size_t>(length));
    // Clears what a longer earlier value left behind: "abc" in a field of 10 is followed by 7
    // zeros.
    std::memset(field + 1 + length, 0, static_cast<size_t>(capacity - length));
}

} // namespace bv
