#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtEndian>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace bv {

// Raised when input bytes end early or a length read from them is impossible.
class ReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The little-endian value of type T at offset in data; nothing when it does not lie wholly inside data.
template <class T> std::optional<T> ReadLE(QByteArrayView data, qsizetype offset)
{
    if (offset < 0 || offset > data.size() || data.size() - offset < static_cast<qsizetype>(sizeof(T)))
        return std::nullopt;
    return qFromLittleEndian<T>(data.data() + offset);
}

// Reads little-endian values from a block of bytes it does not own: the bytes must outlive the reader and
// stay unchanged while it is used (a temporary QByteArray is refused at compile time). Every read checks
// what is left first; a read that does not fit throws ReadError and leaves the position where it was.
class ByteReader
{
public:
    ByteReader(const char *data, qint64 size);
    explicit ByteReader(const QByteArray &bytes);
    explicit ByteReader(QByteArray &&) = delete;

    uint8_t ReadUInt8();
    int8_t ReadInt8();
    int16_t ReadInt16();
    uint16_t ReadUInt16();
    int32_t ReadInt32();
    uint32_t ReadUInt32();
    int64_t ReadInt64();
    uint64_t ReadUInt64();
    double ReadDouble();
    QByteArray ReadBytes(qint64 count);
    void ReadInto(void *target, qint64 count);
    void Skip(qint64 count);
    // Moves to an absolute offset within 0..size.
    void Seek(qint64 position);

    // Throws ReadError unless count more bytes are left; lets a caller check a whole record or a
    // count times a size before allocating for it.
    void Require(qint64 count) const;

    qint64 Remaining() const { return FSize - FPosition; }
    qint64 Position() const { return FPosition; }
    qint64 Size() const { return FSize; }
    bool AtEnd() const { return FPosition >= FSize; }

private:
    // Checks count, returns the current read pointer and moves past the bytes.
    const char *Take(qint64 count);
    template <typename T> T ReadLE();

    const char *FData;
    qint64 FSize;
    qint64 FPosition = 0;
};

// Appends little-endian values to a byte array it owns.
class ByteWriter
{
public:
    void WriteUInt8(uint8_t v);
    void WriteInt8(int8_t v);
    void WriteInt16(int16_t v);
    void WriteUInt16(uint16_t v);
    void WriteInt32(int32_t v);
    void WriteUInt32(uint32_t v);
    void WriteInt64(int64_t v);
    void WriteUInt64(uint64_t v);
    void WriteDouble(double v);
    void WriteBytes(const QByteArray &bytes);
    void WriteBytes(const void *data, qint64 count);
    void WriteZeros(qint64 count);
    // Overwrites four bytes already written at offset (std::out_of_range when they are not all there).
    void PatchInt32(qint64 offset, int32_t v);

    qint64 Size() const { return FData.size(); }
    const QByteArray &Data() const { return FData; }
    // Hands the bytes over and leaves the writer empty.
    QByteArray Take();

private:
    template <typename T> void WriteLE(T v);

    QByteArray FData;
};

} // namespace bv
