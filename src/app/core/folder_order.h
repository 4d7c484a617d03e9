#pragma once

#include "app/core/vault_tree.h"

namespace bv {

// The orders the Go commands and the delete command walk. Except for PreviousVisibleFolder they
// follow the tree's pre-order over every folder, including folders inside collapsed ones.

// The folder before folder in pre-order, or nullptr for the first one.
TFolderNode *PreviousFolder(const TVaultTree &tree, const TFolderNode *folder);

// The folder after folder in pre-order, or nullptr for the last one.
TFolderNode *NextFolder(const TVaultTree &tree, const TFolderNode *folder);

// The first folder after folder in pre-order whose item stream is not empty and whose ItemCount is
// above 0; nullptr when none follows (no wrap-around).
TFolderNode *NextNonEmptyFolder(const TVaultTree &tree, const TFolderNode *folder);

// The first folder after folder in pre-order whose FlagMarker is marker; when none follows, the first
// one from the start of the tree (folder included); nullptr when no folder carries the marker.
TFolderNode *NextMarkedFolder(const TVaultTree &tree, const TFolderNode *folder, int marker);

// The row shown above folder when the tree is drawn with each folder's Expanded flag: the last visible
// descendant of the previous sibling, or the previous sibling, or the parent; nullptr for the first.
TFolderNode *PreviousVisibleFolder(const TVaultTree &tree, const TFolderNode *folder);

} // namespace bv
