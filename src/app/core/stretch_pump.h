#pragma once

#include <QIODevice>

#include <cstdint>
#include <functional>
#include <span>

namespace bv {

// Moves `length` bytes from `in` to `out` in stretches of `stretchSize` bytes, passing each stretch
// through `transform` on the calling thread. While one stretch is transformed, a helper thread writes
// the one before and reads the one after, so the copying hides behind the transformation. `progress`
// gets the bytes transformed so far and `length` after each stretch; false stops the pump (answer
// false). Raises EFileError when `in` ends early or a read or write fails; exceptions of the
// callbacks pass through. The devices are used by one thread at a time.
bool PumpStretches(QIODevice &in, QIODevice &out, qint64 length, qint64 stretchSize,
                   const std::function<void(std::span<std::uint8_t>)> &transform,
                   const std::function<bool(qint64 done, qint64 total)> &progress);

} // namespace bv
