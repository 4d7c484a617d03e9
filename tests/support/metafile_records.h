#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cstdint>

namespace bv::testing {

// One record of a metafile: its function (Windows) or type (enhanced) and the bytes after its header.
struct MetafileRecord
{
    uint32_t Type = 0;
    QByteArray Parameters;
};

// The records of a metafile and what was wrong with its layout (empty when nothing was).
struct MetafileWalk
{
    QList<MetafileRecord> Records;
    QString Error;

    QList<MetafileRecord> OfType(uint32_t type) const
    {
        QList<MetafileRecord> found;
        for (const MetafileRecord &record : Records)
            if (record.Type == type)
                found.append(record);
        return found;
    }
};

template <class T> T FieldAt(const QByteArray &bytes, qsizetype offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The records of a Windows metafile without placeable header. Checks the header (in memory, 9 words,
// version 0x300, the size in words, the largest record), that every record's size fits what is left, and
// that the end record comes last.
inline MetafileWalk WalkWindowsMetafile(const QByteArray &wmf)
{
    MetafileWalk walk;
    if (wmf.size() < 18 || wmf.size() % 2 != 0)
        return {{}, "too short or odd"};
    if (FieldAt<uint16_t>(wmf, 0) != 1 || FieldAt<uint16_t>(wmf, 2) != 9 || FieldAt<uint16_t>(wmf, 4) != 0x0300)
        return {{}, "header fields"};
    if (FieldAt<uint32_t>(wmf, 6) * 2 != static_cast<uint32_t>(wmf.size()))
        return {{}, "size in words"};
    uint32_t largest = 0;
    qsizetype offset = 18;
    while (offset < wmf.size()) {
        if (wmf.size() - offset < 6)
            return {walk.Records, "record header past the end"};
        const uint32_t words = FieldAt<uint32_t>(wmf, offset);
        if (words < 3 || words * 2 > static_cast<uint64_t>(wmf.size() - offset))
            return {walk.Records, QString("record size %1 at %2").arg(words).arg(offset)};
        largest = std::max(largest, words);
        walk.Records.append({FieldAt<uint16_t>(wmf, offset + 4), wmf.mid(offset + 6, words * 2 - 6)});
        offset += words * 2;
    }
    if (walk.Records.isEmpty() || walk.Records.last().Type != 0)
        walk.Error = "no end record last";
    else if (largest != FieldAt<uint32_t>(wmf, 12))
        walk.Error = "largest record";
    return walk;
}

// The records of an enhanced metafile. Checks the header (type, signature, the byte and record counts),
// that every record's size is a multiple of four that fits what is left, and that the end record comes last.
inline MetafileWalk WalkEnhancedMetafile(const QByteArray &emf)
{
    MetafileWalk walk;
    if (emf.size() < 88 || FieldAt<uint32_t>(emf, 0) != 1 || FieldAt<uint32_t>(emf, 40) != 0x464D4520)
        return {{}, "header"};
    if (FieldAt<uint32_t>(emf, 48) != static_cast<uint32_t>(emf.size()))
        return {{}, "byte count"};
    qsizetype offset = 0;
    while (offset < emf.size()) {
        if (emf.size() - offset < 8)
            return {walk.Records, "record header past the end"};
        const uint32_t size = FieldAt<uint32_t>(emf, offset + 4);
        if (size < 8 || size % 4 != 0 || size > static_cast<uint64_t>(emf.size() - offset))
            return {walk.Records, QString("record size %1 at %2").arg(size).arg(offset)};
        walk.Records.append({FieldAt<uint32_t>(emf, offset), emf.mid(offset + 8, size - 8)});
        offset += size;
    }
    if (walk.Records.last().Type != 14)
        walk.Error = "no end record last";
    else if (FieldAt<uint32_t>(emf, 52) != static_cast<uint32_t>(walk.Records.size()))
        walk.Error = "record count";
    return walk;
}

} // namespace bv::testing
