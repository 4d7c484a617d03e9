#pragma once

#include "base/code_page.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace bv {

// A fixed-width text field of a stored record: one length byte, then capacity bytes of text, unused bytes
// zero. The length byte comes from the file and may exceed the capacity; readers clamp it.
QByteArray ReadShortString(const uint8_t *field, int capacity);
// Stores the first capacity bytes of value and zero-fills the rest of the field.
void WriteShortString(uint8_t *field, int capacity, const QByteArray &value);

// A field of N characters laid out exactly like the stored one (sizeof == N + 1, no padding, a trivial
// type), so records can be read, written and zero-filled as raw bytes. Like any trivial type it starts
// uninitialised: value-initialise it (ShortString<N> s{}) for an empty field.
template <int N> struct ShortString
{
    static_assert(N >= 1 && N <= 255, "a length byte holds at most 255");

    uint8_t bytes[N + 1];

    static constexpr int Capacity = N;

    int length() const { return bytes[0] < N ? bytes[0] : N; }
    QByteArray value() const { return ReadShortString(bytes, N); }
    void assign(const QByteArray &value) { WriteShortString(bytes, N, value); }
    // Stores the text in the ANSI code page, cut to N bytes at a character boundary; false when some
    // character had to be replaced by "?".
    bool assign(const QString &text)
    {
        bool lossy = false;
        assign(WideToAnsiCut(text, N, &lossy));
        return !lossy;
    }
    QString text() const { return AnsiToWide(value()); }
};

} // namespace bv
