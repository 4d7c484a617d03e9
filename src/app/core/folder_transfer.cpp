#include "app/core/folder_transfer.h"

#include "app/core/vault.h"
#include "base/byte_io.h"

#include <QRandomGenerator>

#include <algorithm>
#include <string>

namespace bv {

namespace {

constexpr char Magic[] = "BVFOLDR1";
constexpr int MagicSize = sizeof Magic - 1;
// Each folder: its sub-folder count, its block size and at least the fixed part of a block.
constexpr int SmallestFolderEntry = 8 + FolderBlockFixedSize;

const char DamagedData[] = "The folders on the clipboard are damaged and cannot be pasted. ";

[[noreturn]] void ThrowDamaged(const std::string &detail)
{
    throw TFolderDataError(DamagedData + detail);
}

int32_t ReadCount(ByteReader &reader, int32_t maximum, const char *what)
{
    const int32_t count = reader.ReadInt32();
    if (count < 0 || count > maximum)
        ThrowDamaged(std::string("It gives an impossible number of ") + what + ".");
    return count;
}

void AppendInt32(QByteArray &out, int32_t value)
{
    ByteWriter writer;
    writer.WriteInt32(value);
    out.append(writer.Data());
}

// folder and its descendants in pre-order.
void CollectSubtree(const TFolderNode &folder, std::vector<const TFolderNode *> &order)
{
    std::vector<const TFolderNode *> pending{&folder};
    while (!pending.empty()) {
        const TFolderNode *node = pending.back();
        pending.pop_back();
        order.push_back(node);
        for (int i = node->ChildCount() - 1; i >= 0; --i)
            pending.push_back(node->Child(i));
    }
}

} // namespace

QByteArray WriteFolderClipboardData(const TFolderNode &folder, uint64_t cutToken)
{
    std::vector<const TFolderNode *> order;
    CollectSubtree(folder, order);
    if (order.size() > static_cast<size_t>(MaxClipboardFolders))
        throw TFolderDataError("There are too many sub folders to copy.");

    ByteWriter head;
    head.WriteBytes(Magic, MagicSize);
    head.WriteUInt64(cutToken);
    head.WriteInt32(static_cast<int32_t>(order.size()));
    QByteArray out = head.Take();
    qsizetype total = out.size();
    for (const TFolderNode *node : order)
        total += 8 + FolderBlockFixedSize + node->Items.size();
    out.reserve(total);
    for (const TFolderNode *node : order) {
        TFolderNodeData data = node->Data;
        data.Level = node->Depth();
        AppendInt32(out, node->ChildCount());
        // A stream too large for the size field is refused by AppendFolderBlock.
        AppendInt32(out, static_cast<int32_t>(FolderBlockFixedSize + node->Items.size()));
        AppendFolderBlock(out, data, node->Items);
    }
    return out;
}

TFolderClipboardData ReadFolderClipboardData(QByteArrayView data)
{
    ByteReader reader(data.data(), data.size());
    TFolderClipboardData result;
    try {
        reader.Require(MagicSize);
        if (QByteArrayView(data.data(), MagicSize) != QByteArrayView(Magic, MagicSize))
            ThrowDamaged("It does not start with the folder data header.");
        reader.Skip(MagicSize);
        result.CutToken = reader.ReadUInt64();
        const int32_t count = ReadCount(reader, MaxClipboardFolders, "folders");
        if (count == 0)
            ThrowDamaged("It holds no folder.");
        reader.Require(static_cast<qint64>(count) * SmallestFolderEntry);
        result.Folders.reserve(static_cast<size_t>(count));

        // Each open folder with the number of sub folders it still waits for.
        struct TOpen
        {
            int Index;
            int32_t Waiting;
        };
        std::vector<TOpen> open;
        for (int32_t i = 0; i < count; ++i) {
            while (!open.empty() && open.back().Waiting == 0)
                open.pop_back();
            if (i > 0 && open.empty())
                ThrowDamaged("It holds folders outside the copied folder.");
            const int32_t children = ReadCount(reader, count - 1 - i, "sub folders");
            const int32_t blockSize = reader.ReadInt32();
            if (blockSize < 0 || blockSize > reader.Remaining())
                ThrowDamaged("A folder block is longer than the data.");
            TClipboardFolder &folder = result.Folders.emplace_back();
            try {
                folder.Block = ReadFolderBlock(QByteArrayView(data.data() + reader.Position(), blockSize));
            } catch (const TFolderDataError &error) {
                ThrowDamaged(error.what());
            }
            reader.Skip(blockSize);
            if (!open.empty()) {
                folder.Parent = open.back().Index;
                --open.back().Waiting;
            }
            open.push_back({static_cast<int>(i), children});
            if (open.size() > static_cast<size_t>(MaxClipboardFolderDepth))
                ThrowDamaged("Its folders are nested too deeply.");
        }
        if (std::any_of(open.begin(), open.end(), [](const TOpen &o) { return o.Waiting != 0; }))
            ThrowDamaged("It ends before the last sub folders.");
        if (!reader.AtEnd())
            ThrowDamaged("It has bytes after the last folder.");
    } catch (const ReadError &) {
        ThrowDamaged("It ends early.");
    }
    return result;
}

QByteArray TFolderTransfer::Copy(TFolderNode *folder)
{
    CancelCut();
    FVault.CommitFocusedFolder();
    return WriteFolderClipboardData(*folder, 0);
}

QByteArray TFolderTransfer::Cut(TFolderNode *folder)
{
    if (!folder->Parent())
        throw TFolderDataError("The home folder cannot be cut.");
    CancelCut();
    FVault.CommitFocusedFolder();
    const uint64_t token = QRandomGenerator::global()->generate64() | 1;
    QByteArray data = WriteFolderClipboardData(*folder, token);
    FCutFolder = folder;
    FCutFolderId = folder->Data.FolderId;
    FCutToken = token;
    return data;
}

TFolderNode *TFolderTransfer::CutFolder() const
{
    if (!FCutFolder)
        return nullptr;
    // The folder may have been removed (and its memory reused) since the cut.
    const std::vector<TFolderNode *> folders = FVault.Tree().PreOrder();
    const bool present = std::find(folders.begin(), folders.end(), FCutFolder) != folders.end();
    return present && FCutFolder->Data.FolderId == FCutFolderId ? FCutFolder : nullptr;
}

void TFolderTransfer::CancelCut()
{
    FCutFolder = nullptr;
    FCutFolderId = 0;
    FCutToken = 0;
}

TFolderPasteResult TFolderTransfer::Paste(QByteArrayView data, TFolderNode *target)
{
    if (!target)
        throw TFolderDataError("Choose the folder to paste into first.");
    const TFolderClipboardData clipboard = ReadFolderClipboardData(data);

    TFolderNode *cut = clipboard.CutToken != 0 && clipboard.CutToken == FCutToken ? CutFolder() : nullptr;
    if (cut) {
        if (cut->Contains(target))
            throw TFolderDataError("A cut folder cannot be pasted into itself or one of its own sub folders.");
        FVault.Tree().MoveFolder(cut, target);
        FVault.Tree().RefreshLevels();
        CancelCut();
        return {cut, true};
    }

    TVaultTree &tree = FVault.Tree();
    std::vector<TFolderNode *> created;
    created.reserve(clipboard.Folders.size());
    for (const TClipboardFolder &folder : clipboard.Folders) {
        TFolderNode *parent = folder.Parent < 0 ? target : created[static_cast<size_t>(folder.Parent)];
        TFolderNodeData record = folder.Block.Data;
        record.FolderId = tree.AllocateFolderId();
        record.Level = parent->Depth() + 1;
        TFolderNode *node = tree.AddFolder(parent, record);
        node->Items = folder.Block.Items;
        created.push_back(node);
    }
    return {created.front(), false};
}

} // namespace bv
