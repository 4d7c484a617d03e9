#include "app/core/item_list_drag.h"

#include "base/byte_io.h"

#include <QCoreApplication>

namespace bv {

namespace {

constexpr qint64 HeadSize = 8 + 4 + 4;
constexpr qint64 RowSize = 4;

} // namespace

QByteArray EncodeItemDrag(const TItemDragData &data)
{
    ByteWriter writer;
    writer.WriteInt64(data.ProcessId);
    writer.WriteInt32(data.FolderId);
    writer.WriteInt32(static_cast<int32_t>(data.Rows.size()));
    for (int32_t row : data.Rows)
        writer.WriteInt32(row);
    return writer.Data();
}

std::optional<TItemDragData> DecodeItemDrag(QByteArrayView bytes)
{
    if (bytes.size() < HeadSize)
        return std::nullopt;
    ByteReader reader(bytes.data(), bytes.size());
    TItemDragData data;
    data.ProcessId = reader.ReadInt64();
    data.FolderId = reader.ReadInt32();
    const int32_t count = reader.ReadInt32();
    if (count < 0 || reader.Remaining() != qint64(count) * RowSize)
        return std::nullopt;
    data.Rows.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t row = reader.ReadInt32();
        if (row < 0 || (!data.Rows.empty() && row <= data.Rows.back()))
            return std::nullopt;
        data.Rows.push_back(row);
    }
    return data;
}

bool IsOwnItemDrag(const TItemDragData &data)
{
    return data.ProcessId == QCoreApplication::applicationPid();
}

} // namespace bv
