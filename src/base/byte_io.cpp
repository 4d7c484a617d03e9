#include "base/byte_io.h"

#include <QtEndian>
#include <cstring>
#include <string>

namespace bv {

ByteReader::ByteReader(const char *data, qint64 size) : FData(data), FSize(size < 0 ? 0 : size) {}

ByteReader::ByteReader(const QByteArray &bytes) : FData(bytes.constData()), FSize(bytes.size()) {}

void ByteReader::Require(qint64 count) const
{
    if (count < 0)
        throw ReadError("Invalid length " + std::to_string(count) + " at offset " + std::to_string(FPosition));
    if (count > Remaining())
        throw ReadError("Unexpected end of data: need " + std::to_string(count) + " bytes at offset " +
                        std::to_string(FPosition) + ", " + std::to_string(Remaining()) + " left");
}

const char *ByteReader::Take(qint64 count)
{
    Require(count);
    const char *at = FData + FPosition;
    FPosition += count;
    return at;
}

template <typename T> T ByteReader::ReadLE()
{
    return qFromLittleEndian<T>(Take(sizeof(T)));
}

uint8_t ByteReader::ReadUInt8()
{
    return ReadLE<uint8_t>();
}
int8_t ByteReader::ReadInt8()
{
    return ReadLE<int8_t>();
}
int16_t ByteReader::ReadInt16()
{
    return ReadLE<int16_t>();
}
uint16_t ByteReader::ReadUInt16()
{
    return ReadLE<uint16_t>();
}
int32_t ByteReader::ReadInt32()
{
    return ReadLE<int32_t>();
}
uint32_t ByteReader::ReadUInt32()
{
    return ReadLE<uint32_t>();
}
int64_t ByteReader::ReadInt64()
{
    return ReadLE<int64_t>();
}
uint64_t ByteReader::ReadUInt64()
{
    return ReadLE<uint64_t>();
}

double ByteReader::ReadDouble()
{
    const uint64_t bits = ReadUInt64();
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray ByteReader::ReadBytes(qint64 count)
{
    const char *at = Take(count);
    return QByteArray(at, count);
}

void ByteReader::ReadInto(void *target, qint64 count)
{
    const char *at = Take(count);
    if (count > 0)
        std::memcpy(target, at, static_cast<size_t>(count));
}

void ByteReader::Skip(qint64 count)
{
    Take(count);
}

void ByteReader::Seek(qint64 position)
{
    if (position < 0 || position > FSize)
        throw ReadError("Cannot seek to offset " + std::to_string(position) + " of " + std::to_string(FSize) +
                        " bytes");
    FPosition = position;
}

template <typename T> void ByteWriter::WriteLE(T v)
{
    char bytes[sizeof(T)];
    qToLittleEndian<T>(v, bytes);
    FData.append(bytes, sizeof(T));
}

void ByteWriter::WriteUInt8(uint8_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteInt8(int8_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteInt16(int16_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteUInt16(uint16_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteInt32(int32_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteUInt32(uint32_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteInt64(int64_t v)
{
    WriteLE(v);
}
void ByteWriter::WriteUInt64(uint64_t v)
{
    WriteLE(v);
}

void ByteWriter::WriteDouble(double v)
{
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    WriteUInt64(bits);
}

void ByteWriter::WriteBytes(const QByteArray &bytes)
{
    FData.append(bytes);
}

void ByteWriter::WriteBytes(const void *data, qint64 count)
{
    if (count > 0)
        FData.append(static_cast<const char *>(data), count);
}

void ByteWriter::WriteZeros(qint64 count)
{
    if (count > 0)
        FData.append(count, '\0');
}

void ByteWriter::PatchInt32(qint64 offset, int32_t v)
{
    if (offset < 0 || offset > FData.size() - 4)
        throw std::out_of_range("Cannot patch 4 bytes at offset " + std::to_string(offset) + " of " +
                                std::to_string(FData.size()));
    qToLittleEndian<int32_t>(v, FData.data() + offset);
}

QByteArray ByteWriter::Take()
{
    QByteArray result;
    result.swap(FData);
    return result;
}

} // namespace bv
