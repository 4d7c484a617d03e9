#pragma once

#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <span>

namespace bv {

// One allocation cut into consecutive byte runs that are handed out as QByteArrays sharing it.
// Reading many large streams into one block costs far less than allocating each of them: the
// kernel maps and clears one region instead of many small ones, which on a virtual machine more
// than doubled the time to load a large vault. A handed-out array is an ordinary copy-on-write
// QByteArray: changing it copies that run alone, and the block is freed with the last array that
// still uses it (until then a run's bytes stay allocated even after its array was replaced).
class TSharedByteBlock
{
public:
    // A block of `capacity` bytes for runs. Each run is followed by a zero byte, which takes room
    // like the run's own bytes (the block's terminator serves a run that fills it to the end).
    // Large blocks are backed with memory at once (see huge_pages.h).
    explicit TSharedByteBlock(qsizetype capacity);

    // The longest run that still fits.
    qsizetype Left() const { return std::max<qsizetype>(0, FCapacity - FUsed); }

    // Reserves the next `length` bytes, uninitialised, for the caller to fill before Share()
    // hands them out; an empty run takes no room. Throws std::length_error when the run does not
    // fit.
    std::span<std::uint8_t> Cut(qsizetype length);

    // An array over bytes Cut() returned, sharing the block; an empty array for no bytes.
    QByteArray Share(std::span<const std::uint8_t> run);

private:
    QByteArray FBlock;
    std::uint8_t *FBytes; // taken before the block is shared: data() on a shared array copies it
    qsizetype FCapacity;
    qsizetype FUsed = 0;
};

} // namespace bv
