#pragma once

#include <QtGlobal>

namespace bv {

class TFolderNode;

// What the status bar counts for the focused folder: the folders below it, and its own items
// together with those of every folder below it (each folder's stored item count).
struct TFolderCounts
{
    int Folders = 0;
    qint64 Items = 0; // 64 bits: stored counts come from files and may be anything
};

// All zero for no folder.
TFolderCounts CountFolderContents(const TFolderNode *folder);

} // namespace bv
