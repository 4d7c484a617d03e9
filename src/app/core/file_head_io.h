#pragma once

#include <QIODevice>

#include <cstdint>
#include <optional>
#include <span>

namespace bv {

// Helpers for the fixed heads of the program's files: exact reads that report a short input,
// little-endian integers, and writes that raise EFileError when the device takes less than given.

// Fills `out` completely; false when the input ends first or cannot be read.
bool ReadExact(QIODevice &in, std::span<std::uint8_t> out);
// True when the next bytes equal the text exactly (its length, without terminator).
bool ReadSignature(QIODevice &in, QByteArrayView text);
std::optional<std::int32_t> ReadInt32LE(QIODevice &in);

void WriteExact(QIODevice &out, QByteArrayView data);
void WriteInt32LE(QIODevice &out, std::int32_t value);

} // namespace bv
