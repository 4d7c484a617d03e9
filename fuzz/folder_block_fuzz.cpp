// Feeds arbitrary bytes to the folder clipboard reader, as another program could put them on the
// clipboard. Inputs whose first byte is odd are read as one folder block, the others as the framed
// folder data. Data that reads must paste into a vault with fresh ids and copy back out as data
// of the same shape.
#include "app/core/folder_transfer.h"
#include "app/core/vault.h"
#include "fuzz_support.h"

namespace {

using fuzz::Check;

void ReadAsBlock(QByteArrayView bytes)
{
    try {
        const bv::TFolderBlock block = bv::ReadFolderBlock(bytes);
        QByteArray again;
        bv::AppendFolderBlock(again, block.Data, block.Items);
        Check(again.size() == bytes.size());
    } catch (const bv::TFolderDataError &) {
    }
}

void ReadAsClipboardData(QByteArrayView bytes)
{
    bv::TFolderClipboardData data;
    try {
        data = bv::ReadFolderClipboardData(bytes);
    } catch (const bv::TFolderDataError &) {
        return;
    }
    bv::TVault vault;
    bv::TFolderNode *target = vault.Tree().ResetToNewVault();
    const int32_t before = vault.Tree().NextFolderId();
    bv::TFolderTransfer transfer(vault);
    const bv::TFolderPasteResult pasted = transfer.Paste(bytes, target);
    Check(pasted.Folder && !pasted.Moved && pasted.Folder->Parent() == target);
    Check(vault.Tree().NextFolderId() == before + static_cast<int32_t>(data.Folders.size()));

    const bv::TFolderClipboardData copied = bv::ReadFolderClipboardData(transfer.Copy(pasted.Folder));
    Check(copied.Folders.size() == data.Folders.size());
    for (size_t i = 0; i < data.Folders.size(); ++i) {
        Check(copied.Folders[i].Parent == data.Folders[i].Parent);
        Check(copied.Folders[i].Block.Items == data.Folders[i].Block.Items);
        Check(copied.Folders[i].Block.Data.FolderId > before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArrayView bytes(reinterpret_cast<const char *>(data) + 1, static_cast<qsizetype>(size - 1));
    if (data[0] & 1)
        ReadAsBlock(bytes);
    else
        ReadAsClipboardData(bytes);
    return 0;
}
