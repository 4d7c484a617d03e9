#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace bv {

// The MIME type of items dragged out of the item list.
inline const QString ItemDragMimeType = QStringLiteral("application/x-brimvane-items");

// What a drag of items carries: the program instance it started in, the folder whose items the
// list showed and the dragged rows of the list (ascending). The rows only mean something to the
// instance that started the drag, inside the same drag.
//
// Bytes, all little-endian: int64 process id, int32 folder id, int32 row count, then each row
// as int32.
struct TItemDragData
{
    int64_t ProcessId = 0;
    int32_t FolderId = 0;
    std::vector<int32_t> Rows;

    bool operator==(const TItemDragData &) const = default;
};

QByteArray EncodeItemDrag(const TItemDragData &data);

// The data of bytes made by EncodeItemDrag; none when the bytes are cut short, carry bytes
// after the rows, a negative count or row, or rows out of ascending order.
std::optional<TItemDragData> DecodeItemDrag(QByteArrayView bytes);

// A drag of this program's instance: its process id is this process's.
bool IsOwnItemDrag(const TItemDragData &data);

} // namespace bv
