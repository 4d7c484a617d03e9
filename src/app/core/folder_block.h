#pragma once

#include "app/core/folder_node_data.h"

#include <QByteArray>
#include <QByteArrayView>

#include <stdexcept>

namespace bv {

// One folder as it travels through the clipboard, unencrypted:
//
//   23 bytes   "Nolt - P.Folder v1.2 - " (no length byte, no terminator)
//   132 bytes  the folder's record
//   int32 n    the size of its item stream (0 for none)
//   n bytes    the item stream
inline constexpr char FolderBlockHeader[] = "Nolt - P.Folder v1.2 - ";
inline constexpr int FolderBlockHeaderSize = sizeof FolderBlockHeader - 1;
// The smallest block: a folder without items.
inline constexpr int FolderBlockFixedSize = FolderBlockHeaderSize + TFolderNodeData::RecordSize + 4;

// Clipboard data that cannot be pasted: the message says what is wrong with it.
class TFolderDataError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct TFolderBlock
{
    TFolderNodeData Data{};
    QByteArray Items; // a whole item stream (see CountWholeItems)
};

// Appends the block of a folder. The caller refreshes Expanded and Level in data first.
// Throws TFolderDataError when the item stream is too large for its int32 size.
void AppendFolderBlock(QByteArray &out, const TFolderNodeData &data, QByteArrayView items);

// Reads a block that fills exactly the given bytes. Throws TFolderDataError when the header is
// wrong, the size field disagrees with the bytes there, or the item stream is not a whole one.
// The record comes back normalised; its ItemCount is the number of items in the stream.
TFolderBlock ReadFolderBlock(QByteArrayView block);

} // namespace bv
