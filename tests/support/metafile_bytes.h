#pragma once

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

namespace dv::testing {

// An enhanced metafile that draws nothing: its header, framed 0 .. 2645 by 0 .. 1322 hundredths of a
// millimetre (100 x 50 pixels at 96 per inch), and its end record. extraRecord goes between them.
inline QByteArray EnhancedMetafileBytes(const QByteArray &extraRecord = {})
{
    QByteArray emf(108, '\0');
    char *d = emf.data();
    const auto put = [d](int offset, uint32_t value) { qToLittleEndian<uint32_t>(value, d + offset); };
    put(0, 1);   // EMR_HEADER
    put(4, 108); // its size
    put(16, 99); // bounds right, bottom (device units)
    put(20, 49);
    put(32, 2645); // frame right, bottom
    put(36, 1322);
    put(40, 0x464D4520); // " EMF"
    put(44, 0x10000);
    put(52, 2 + (extraRecord.isEmpty() ? 0 : 1));
    put(56, 1);
    put(72, 1024); // reference device: pixels, then millimetres
    put(76, 768);
    put(80, 320);
    put(84, 240);
    QByteArray end(20, '\0');
    qToLittleEndian<uint32_t>(14, end.data()); // EMR_EOF
    qToLittleEndian<uint32_t>(20, end.data() + 4);
    qToLittleEndian<uint32_t>(16, end.data() + 12);
    qToLittleEndian<uint32_t>(20, end.data() + 16);
    emf += extraRecord + end;
    qToLittleEndian<uint32_t>(static_cast<uint32_t>(emf.size()), emf.data() + 48);
    return emf;
}

// The records of a Windows metafile that draws nothing: its 18-byte header and its end record.
inline QByteArray WindowsMetafileRecords()
{
    QByteArray wmf(18 + 6, '\0');
    char *d = wmf.data();
    const auto put16 = [d](int offset, uint16_t value) { qToLittleEndian<uint16_t>(value, d + offset); };
    put16(0, 1);      // in memory
    put16(2, 9);      // header words
    put16(4, 0x0300); // version
    put16(6, 12);     // size in words (low word)
    put16(12, 3);     // largest record in words
    put16(18, 3);     // META_EOF: 3 words, function 0
    return wmf;
}

// That metafile with its placeable header: an inch by half an inch at 1440 units per inch.
inline QByteArray WindowsMetafileBytes()
{
    QByteArray header(22, '\0');
    char *d = header.data();
    qToLittleEndian<uint32_t>(0x9AC6CDD7, d);
    qToLittleEndian<uint16_t>(1440, d + 10);
    qToLittleEndian<uint16_t>(720, d + 12);
    qToLittleEndian<uint16_t>(1440, d + 14);
    uint16_t checksum = 0;
    for (int i = 0; i < 10; ++i)
        checksum ^= qFromLittleEndian<uint16_t>(d + 2 * i);
    qToLittleEndian<uint16_t>(checksum, d + 20);
    return header + WindowsMetafileRecords();
}

} // namespace dv::testing
