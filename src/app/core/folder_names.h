#pragma once

#include "app/core/vault_tree.h"

#include <QByteArray>

namespace bv {

// Folder names are compared the way the navigator has always compared them: byte by byte, with the
// ASCII letters a..z taken as A..Z and every other byte as it is. Negative when a sorts before b,
// 0 when the names match, positive otherwise.
int CompareFolderNames(const QByteArray &a, const QByteArray &b);

// The first direct sub folder of parent, other than skip, whose name matches name. Nothing when
// duplicates are allowed or when parent is null (no test is made among top-level folders).
TFolderNode *FindChildFolder(const TFolderNode *parent, const QByteArray &name, bool allowDuplicates,
                             const TFolderNode *skip = nullptr);

// The first sibling of folder (not folder itself) whose name matches name, under the same rules.
TFolderNode *FindSiblingFolder(const TFolderNode *folder, const QByteArray &name, bool allowDuplicates);

// The name "New Folder " + n for the first n from start on that no sub folder of parent has; the
// search stops at n = 100000 whatever it finds.
QByteArray NewFolderName(const TFolderNode *parent, int start, bool allowDuplicates);

} // namespace bv
