#pragma once

#include "app/core/folder_transfer.h"

#include <QByteArray>

namespace bv {

// Folders on the system clipboard: the data of TFolderTransfer under FolderClipboardMimeType,
// and nothing else (no plain-text form, so that no other program is offered the vault's texts).

// Replaces the clipboard's content with folder data.
void PutFolderDataOnClipboard(const QByteArray &data);
// The folder data on the clipboard; empty when it holds none.
QByteArray FolderDataOnClipboard();

// The navigator's Copy: asks whether to copy the folder with its sub folders and, on Yes, puts
// them on the clipboard. True when they were put there.
bool CopyFoldersToClipboard(TFolderTransfer &transfer, TFolderNode *folder);

// The navigator's Cut: asks, then puts the folder with its sub folders on the clipboard and marks
// it as cut; it stays in the vault until it is pasted. True when it was cut.
bool CutFoldersToClipboard(TFolderTransfer &transfer, TFolderNode *folder);

// The navigator's Paste under target. Damaged data, a move into the cut folder's own sub folders
// and a paste without a target are refused with an error box naming the reason, the vault
// unchanged. After a move the clipboard's data is used up and the clipboard is emptied.
TFolderPasteResult PasteFoldersFromClipboard(TFolderTransfer &transfer, TFolderNode *target);

} // namespace bv
