#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace dv::rtf_test {

inline void PutLE32(QByteArray &data, uint32_t value)
{
    char bytes[4];
    qToLittleEndian<uint32_t>(value, bytes);
    data.append(bytes, 4);
}

inline void PutLE16(QByteArray &data, uint16_t value)
{
    char bytes[2];
    qToLittleEndian<uint16_t>(value, bytes);
    data.append(bytes, 2);
}

// The bitmap header of a 2 x 2 picture of 24 bits per pixel (no colour table).
inline QByteArray DIBHeader()
{
    QByteArray header;
    PutLE32(header, 40);
    PutLE32(header, 2);
    PutLE32(header, 2);
    PutLE16(header, 1);
    PutLE16(header, 24);
    for (int i = 0; i < 6; ++i)
        PutLE32(header, 0);
    return header;
}

// Its bits, bottom row first, rows padded to 4 bytes: bottom red, blue; top green, white.
inline QByteArray DIBBits()
{
    return QByteArray::fromHex("0000ffff0000000000ff00ffffff0000");
}

// An enhanced metafile: header, one stretched bitmap, then extra records (already encoded), then the end.
inline QByteArray EnhancedMetafile(const QByteArray &extra = {})
{
    QByteArray emf;
    PutLE32(emf, 1);
    PutLE32(emf, 88);
    emf.append(32, '\0');
    PutLE32(emf, 0x464D4520);
    emf.append(88 - emf.size(), '\0');
    const QByteArray info = DIBHeader();
    const QByteArray bits = DIBBits();
    QByteArray record;
    PutLE32(record, 81);
    PutLE32(record, static_cast<uint32_t>(80 + info.size() + bits.size()));
    record.append(40, '\0');
    PutLE32(record, 80);
    PutLE32(record, static_cast<uint32_t>(info.size()));
    PutLE32(record, static_cast<uint32_t>(80 + info.size()));
    PutLE32(record, static_cast<uint32_t>(bits.size()));
    record.append(80 - record.size(), '\0');
    emf += record + info + bits + extra;
    PutLE32(emf, 14);
    PutLE32(emf, 20);
    emf.append(12, '\0');
    return emf;
}

// A Windows metafile: header, one stretched packed bitmap, the end record.
inline QByteArray WindowsMetafile()
{
    const QByteArray dib = DIBHeader() + DIBBits();
    QByteArray record;
    PutLE32(record, static_cast<uint32_t>((28 + dib.size()) / 2));
    PutLE16(record, 0x0F43);
    PutLE32(record, 0x00CC0020);
    PutLE16(record, 0);
    record.append(16, '\0');
    record += dib;
    QByteArray wmf;
    PutLE16(wmf, 1);
    PutLE16(wmf, 9);
    PutLE16(wmf, 0x0300);
    PutLE32(wmf, static_cast<uint32_t>((18 + record.size() + 6) / 2));
    PutLE16(wmf, 0);
    PutLE32(wmf, static_cast<uint32_t>(record.size() / 2));
    PutLE16(wmf, 0);
    wmf += record;
    PutLE32(wmf, 3);
    PutLE16(wmf, 0);
    return wmf;
}

} // namespace dv::rtf_test
