/*
 * Packs a folder's record and its item stream into one block of bytes and takes such a block apart
 * again. The writer appends to the caller's buffer; the reader checks the header, the size field
 * and the items in turn and builds its result only when all three hold.
 */
#include "app/core/folder_block.h"

#include "app/core/item_stream_check.h"

#include <QtEndian>

#include <limits>

namespace bv {

void AppendFolderBlock(QByteArray &out, const TFolderNodeData &data, QByteArrayView items)
{
    // Tested before out is touched, so a refused folder leaves the buffer as it was. The limit
    // keeps the whole block within an int32, not just its items.
    if (items.size() > std::numeric_limits<qint32>::max() - FolderBlockFixedSize)
        throw TFolderDataError("The folder holds too many items to be copied.");
    out.reserve(out.size() + FolderBlockFixedSize + items.size());
    out.append(FolderBlockHeader, FolderBlockHeaderSize);
    out.append(RecordToBytes(data));
    char size[4];
    qToLittleEndian<qint32>(static_cast<qint32>(items.size()), size);
    out.append(size, sizeof size);
    out.append(items);
}

TFolderBlock ReadFolderBlock(QByteArrayView block)
{
    if (block.size() < FolderBlockFixedSize)
        throw TFolderDataError("A folder block is too short.");
    if (block.first(FolderBlockHeaderSize) != QByteArrayView(FolderBlockHeader, FolderBlockHeaderSize))
        throw TFolderDataError("A folder block does not start with its header.");
    const qsizetype recordAt = FolderBlockHeaderSize;
    const qsizetype sizeAt = recordAt + TFolderNodeData::RecordSize;
    const qint32 itemsSize = qFromLittleEndian<qint32>(block.data() + sizeAt);
    // Bytes left over are refused as well as missing ones: with a size field of 10 the block must
    // be exactly 159 + 10 = 169 bytes long.
    if (itemsSize < 0 || itemsSize != block.size() - FolderBlockFixedSize)
        throw TFolderDataError("A folder block gives a wrong size for its items.");
    const QByteArrayView items = block.sliced(FolderBlockFixedSize);
    QString fault;
    const std::optional<qsizetype> count = CountWholeItems(items, &fault);
    if (!count)
        throw TFolderDataError(("The items of a folder block are damaged: " + fault).toStdString());

    TFolderBlock result;
    result.Data = RecordFromBytes<TFolderNodeData>(block.sliced(recordAt, TFolderNodeData::RecordSize));
    // The counted number replaces the one in the record, so the two agree whatever the block
    // claimed.
    result.Data.ItemCount = static_cast<int32_t>(*count);
    result.Items = items.toByteArray();
    return result;
}

} // namespace bv
