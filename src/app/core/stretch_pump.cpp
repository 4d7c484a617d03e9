#include "app/core/stretch_pump.h"

#include "app/core/file_error.h"
#include "app/core/file_head_io.h"

#include <algorithm>
#include <array>
#include <future>
#include <memory>
#include <stdexcept>

namespace bv {

namespace {

void ReadStretch(QIODevice &in, std::span<std::uint8_t> data)
{
    if (!ReadExact(in, data)) {
        const QString reason = in.atEnd() ? QStringLiteral("unexpected end of data") : in.errorString();
        throw EFileError(QStringLiteral("Stream read error: %1").arg(reason));
    }
}

} // namespace

bool PumpStretches(QIODevice &in, QIODevice &out, qint64 length, qint64 stretchSize,
                   const std::function<void(std::span<std::uint8_t>)> &transform,
                   const std::function<bool(qint64 done, qint64 total)> &progress)
{
    if (stretchSize <= 0)
        throw std::invalid_argument("stretch size must be positive");
    if (length <= 0)
        return true;
    // Two buffers: one is transformed while the other is written out and refilled.
    const auto bufferSize = std::size_t(std::min(length, stretchSize));
    std::array<std::unique_ptr<std::uint8_t[]>, 2> buffers;
    buffers[0].reset(new std::uint8_t[bufferSize]);
    if (length > stretchSize)
        buffers[1].reset(new std::uint8_t[bufferSize]);
    auto stretchAt = [&](qint64 offset, const std::unique_ptr<std::uint8_t[]> &buffer) {
        return std::span(buffer.get(), std::size_t(std::min(stretchSize, length - offset)));
    };

    ReadStretch(in, stretchAt(0, buffers[0]));
    qint64 offset = 0;
    for (int current = 0;; current ^= 1) {
        const std::span<std::uint8_t> stretch = stretchAt(offset, buffers[current]);
        const qint64 next = offset + qint64(stretch.size());
        const auto &other = buffers[current ^ 1];
        // The other buffer holds the previous stretch, already transformed (none at the start).
        const bool hasPrevious = offset > 0;
        const bool hasNext = next < length;
        std::future<void> io;
        if (hasPrevious || hasNext)
            io = std::async(std::launch::async, [&, previous = hasPrevious ? stretchAt(offset - stretchSize, other)
                                                                           : std::span<std::uint8_t>()] {
                if (!previous.empty())
                    WriteExact(out, previous);
                if (hasNext)
                    ReadStretch(in, stretchAt(next, other));
            });
        transform(stretch);
        if (io.valid())
            io.get();
        if (!hasNext) {
            WriteExact(out, stretch);
            return !progress || progress(next, length);
        }
        if (progress && !progress(next, length))
            return false;
        offset = next;
    }
}

} // namespace bv
