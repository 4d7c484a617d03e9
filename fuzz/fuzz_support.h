#pragma once

// What the fuzz targets share: a failed expectation aborts, so that libFuzzer reports it with the
// input, and the input is read through a device the way the program reads a file.

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

inline QByteArray Bytes(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A read-only device over bytes, positioned at their start.
class TInputDevice : public QBuffer
{
public:
    explicit TInputDevice(const QByteArray &bytes)
    {
        setData(bytes);
        open(QIODevice::ReadOnly);
    }
};

// A write-only device that appends to `target`.
class TOutputDevice : public QBuffer
{
public:
    explicit TOutputDevice(QByteArray &target) : QBuffer(&target) { open(QIODevice::WriteOnly); }
};

} // namespace fuzz
