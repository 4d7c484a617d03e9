#pragma once

#include <QString>

namespace bv {

class TVault;

// Asks whether the selected items may be deleted, when warnIfDeleting is set (otherwise the
// answer is yes without a question). helpFile is the program's help file path.
bool ConfirmDeleteItems(bool warnIfDeleting, const QString &helpFile);

// The three questions before every item of the vault is removed, each asked only after Yes to
// the one before; true after three Yes answers. Asked whatever the deleting warning says.
bool ConfirmRemoveAllItems(const QString &helpFile);

// Empties the item list, writes it back into its folder, then gives every folder of the vault
// (all levels) an empty item stream and an item count of 0.
void RemoveAllItems(TVault &vault);

} // namespace bv
