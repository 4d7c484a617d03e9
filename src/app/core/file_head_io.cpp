#include "app/core/file_head_io.h"

#include "base/file_error.h"

#include <QtEndian>

#include <array>

namespace bv {

bool ReadExact(QIODevice &in, std::span<std::uint8_t> out)
{
    std::size_t done = 0;
    while (done < out.size()) {
        const qint64 got = in.read(reinterpret_cast<char *>(out.data() + done), qint64(out.size() - done));
        if (got <= 0)
            return false;
        done += std::size_t(got);
    }
    return true;
}

bool ReadSignature(QIODevice &in, QByteArrayView text)
{
    constexpr qsizetype MaxSignature = 64;
    std::array<std::uint8_t, MaxSignature> buffer;
    if (text.size() > MaxSignature)
        return false;
    const std::span<std::uint8_t> head(buffer.data(), std::size_t(text.size()));
    return ReadExact(in, head) && QByteArrayView(head.data(), head.size()) == text;
}

std::optional<std::int32_t> ReadInt32LE(QIODevice &in)
{
    std::array<std::uint8_t, 4> bytes;
    if (!ReadExact(in, bytes))
        return std::nullopt;
    return qFromLittleEndian<std::int32_t>(bytes.data());
}

void WriteExact(QIODevice &out, QByteArrayView data)
{
    qsizetype done = 0;
    while (done < data.size()) {
        const qint64 put = out.write(data.data() + done, data.size() - done);
        if (put <= 0)
            throw EFileError(QStringLiteral("Stream write error: %1").arg(out.errorString()));
        done += qsizetype(put);
    }
}

void WriteInt32LE(QIODevice &out, std::int32_t value)
{
    std::array<std::uint8_t, 4> bytes;
    qToLittleEndian(value, bytes.data());
    WriteExact(out, bytes);
}

} // namespace bv
