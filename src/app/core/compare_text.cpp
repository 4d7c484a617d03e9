/*
 * Orders two byte texts by their first differing byte after ASCII upper-casing, falling back to
 * length.
 */
#include "app/core/compare_text.h"

#include <algorithm>

namespace bv {

namespace {

int UpperAscii(char c)
{
    // Without the unsigned cast, bytes from 128 up could turn negative and sort before ASCII.
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'a' && byte <= 'z' ? byte - ('a' - 'A') : byte;
}

} // namespace

int CompareText(QByteArrayView a, QByteArrayView b)
{
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        const int difference = UpperAscii(a[i]) - UpperAscii(b[i]);
        if (difference != 0)
            return difference;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace bv
