#pragma once

#include <QStringView>

namespace bv::platform {

// Calls f(start, length) for every character of UTF-16 text in order: a surrogate pair is one character
// of length 2, every other code unit one of length 1 (an unpaired surrogate too).
template <typename F> void ForEachCharacter(QStringView text, F &&f)
{
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype length =
            (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
        f(i, length);
        i += length;
    }
}

} // namespace bv::platform
