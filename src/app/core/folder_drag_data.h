#pragma once

#include "app/core/item_list_drag.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

class QMimeData;

namespace bv {

class TFolderNode;
class TVault;

// What is dragged onto the navigator: a folder of the tree, or entries of the item list (by their
// positions in the vault's item list, in the item list's own drag format). A folder drag names the
// vault it comes from and an item drag the process and the folder whose list it was taken from, so a
// drag from another window or another copy of the program, which would name other folders and items,
// is not taken.
inline const QString FolderDragMimeType = QStringLiteral("application/x-brimvane-folder");

// New drag data for a folder of vault (the caller owns it).
QMimeData *NewFolderDragData(const TVault &vault, const TFolderNode &folder);
// New drag data for the entries of vault's item list at indices.
QMimeData *NewItemDragData(const TVault &vault, const std::vector<int> &indices);

// The id of the dragged folder when data is a folder drag of vault.
std::optional<int32_t> DraggedFolderId(const QMimeData *data, const TVault &vault);
// The dragged entries when data is an item drag of vault: positions within the item list, ascending,
// each once.
std::optional<std::vector<int>> DraggedItemIndices(const QMimeData *data, const TVault &vault);

} // namespace bv
