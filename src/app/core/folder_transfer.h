#pragma once

#include "app/core/folder_block.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace bv {

class TFolderNode;
class TVault;

// The clipboard format of copied and cut folders: a folder with all its sub folders, each as its
// folder block, in tree pre-order:
//
//   8 bytes    "BVFOLDR1"
//   uint64     cut token: 0 for a copy, else the token of the cut that put the data there
//   int32 N    number of folders, at least 1
//   N times    int32 number of sub folders, int32 block size, the folder block
//
// The first folder is the top of the copied tree; every other folder is a sub folder of the
// nearest folder before it that still waits for sub folders.
inline constexpr char FolderClipboardMimeType[] = "application/x-brimvane-folders";

// Limits on clipboard data, which comes from outside the program.
inline constexpr int MaxClipboardFolders = 100000;
inline constexpr int MaxClipboardFolderDepth = 1000;

// One folder read from the clipboard.
struct TClipboardFolder
{
    TFolderBlock Block;
    int Parent = -1; // index of its parent in the list; -1 for the top folder
};

struct TFolderClipboardData
{
    uint64_t CutToken = 0;
    std::vector<TClipboardFolder> Folders; // pre-order: parents before their sub folders
};

// The clipboard data of folder and its sub folders. Each record gets Level from its depth in
// the tree; Expanded is taken as the record holds it. The streams are taken as stored: commit
// the item list first.
QByteArray WriteFolderClipboardData(const TFolderNode &folder, uint64_t cutToken);

// Reads clipboard data; every count, size and block is checked against the bytes there and the
// limits above before anything is kept. Throws TFolderDataError for damaged data.
TFolderClipboardData ReadFolderClipboardData(QByteArrayView data);

// What a paste did.
struct TFolderPasteResult
{
    TFolderNode *Folder = nullptr; // the pasted (or moved) top folder
    bool Moved = false;            // a cut folder of this vault was moved; its clipboard data is used up
};

// Copy, cut and paste of folders within one vault. Cut folders stay in the tree, marked, until
// they are pasted; a paste of data cut from this vault moves them there. Any other data is pasted
// as new folders with fresh ids.
class TFolderTransfer
{
public:
    explicit TFolderTransfer(TVault &vault) : FVault(vault) {}

    // The clipboard data of folder with its sub folders, after committing the item list. Ends a
    // pending cut.
    QByteArray Copy(TFolderNode *folder);

    // The same for a cut: folder stays in the tree and becomes the pending cut. The home folder
    // cannot be cut: TFolderDataError.
    QByteArray Cut(TFolderNode *folder);

    // The folder waiting to be moved by a paste; nullptr when there is none or it has left the
    // tree since.
    TFolderNode *CutFolder() const;
    // Forgets the pending cut (the folder stays where it is). Call it when the vault's folders are
    // replaced.
    void CancelCut();

    // Pastes data as the last sub folders of target. Data cut from this vault whose folder is
    // still there moves that folder; anything else adds copies whose folders take fresh ids.
    // Throws TFolderDataError, with the vault unchanged, for damaged data, for no target, and for
    // moving a cut folder into itself or one of its sub folders.
    TFolderPasteResult Paste(QByteArrayView data, TFolderNode *target);

private:
    TVault &FVault;
    TFolderNode *FCutFolder = nullptr;
    int32_t FCutFolderId = 0;
    uint64_t FCutToken = 0;
};

} // namespace bv
