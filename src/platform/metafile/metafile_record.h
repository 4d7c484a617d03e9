#pragma once

#include "base/byte_io.h"

#include <QByteArrayView>

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace bv::platform {

// A field that lies past the end of its record: the record is damaged and is skipped.
class DamagedMetafileRecord : public std::runtime_error
{
public:
    DamagedMetafileRecord() : std::runtime_error("damaged metafile record") {}
};

// The bytes of one metafile record, read as little-endian fields. Every read is checked against the
// record's size, so that no count or offset a record claims reaches past its bytes.
class MetafileRecord
{
public:
    explicit MetafileRecord(QByteArrayView bytes) : FBytes(bytes) {}

    qsizetype Size() const { return FBytes.size(); }
    bool Has(qsizetype offset, qsizetype count) const
    {
        return offset >= 0 && count >= 0 && offset <= FBytes.size() && count <= FBytes.size() - offset;
    }
    template <class T> T Get(qsizetype offset) const
    {
        const std::optional<T> value = bv::ReadLE<T>(FBytes, offset);
        if (!value)
            throw DamagedMetafileRecord();
        return *value;
    }
    int16_t I16(qsizetype offset) const { return Get<int16_t>(offset); }
    uint16_t U16(qsizetype offset) const { return Get<uint16_t>(offset); }
    int32_t I32(qsizetype offset) const { return Get<int32_t>(offset); }
    uint32_t U32(qsizetype offset) const { return Get<uint32_t>(offset); }
    float F32(qsizetype offset) const { return Get<float>(offset); }
    // count bytes from offset; a damaged record when they are not all there.
    QByteArrayView Bytes(qsizetype offset, qsizetype count) const
    {
        if (!Has(offset, count))
            throw DamagedMetafileRecord();
        return FBytes.sliced(offset, count);
    }
    // count items of itemSize bytes from offset must lie inside the record.
    void Require(qsizetype offset, uint64_t count, qsizetype itemSize) const
    {
        if (count > static_cast<uint64_t>(FBytes.size()) / static_cast<uint64_t>(itemSize) ||
            !Has(offset, static_cast<qsizetype>(count) * itemSize))
            throw DamagedMetafileRecord();
    }

private:
    QByteArrayView FBytes;
};

} // namespace bv::platform
