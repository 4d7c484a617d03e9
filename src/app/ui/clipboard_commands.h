#pragma once

#include "app/core/folder_transfer.h"
#include "app/core/item_buffer.h"

#include <functional>
#include <vector>

class QWidget;

namespace bv {

class TFolderNode;
class TVault;

// What has the keyboard focus when Cut, Copy or Paste runs.
enum class TEditFocus { Navigator, ItemList, DetailsPane, Other };

// What the main window tells the commands about itself.
struct TEditContext
{
    TEditFocus Focus = TEditFocus::Other;
    // The selected items of the list (indices into the vault's item list), in list order.
    std::vector<int> SelectedItems;
    // The entry the list focuses once the selected items are cut (the list's entry after the
    // deletion, an index into the item list before the cut); -1 for none.
    int ItemAfterCut = -1;
    // The control with the focus, for TEditFocus::Other.
    QWidget *FocusWidget = nullptr;
    // The details pane's "Copy to clipboard".
    std::function<void()> CopyDetails;
};

// What a command changed, for the main window to show: after Modified it sets FModified and
// refreshes the command state; after FoldersChanged it rebuilds the navigator and focuses
// Folder; after ItemsChanged it rebuilds the item list from the vault and then, after a paste,
// shows the pasted items from FirstItem on selected, or, after a cut, focuses FirstItem (the
// context's ItemAfterCut as it stands after the cut; -1 none).
struct TEditOutcome
{
    bool Modified = false;
    bool FoldersChanged = false;
    TFolderNode *Folder = nullptr;
    bool ItemsChanged = false;
    int FirstItem = -1;
};

// Cut, Copy and Paste by focus. Folders travel through the system clipboard (folder_clipboard.h),
// items through the main window's own item buffer, the details pane's rows as plain text, and any
// other focused control gets its own cut, copy or paste.
class TClipboardCommands
{
public:
    explicit TClipboardCommands(TVault &vault) : FVault(vault), FFolders(vault) {}

    TItemBuffer &ItemBuffer() { return FItems; }
    TFolderTransfer &Folders() { return FFolders; }

    TEditOutcome Copy(const TEditContext &context);
    TEditOutcome Cut(const TEditContext &context);
    // Every paste outside the navigator and the item list (into the search box, say) marks the
    // vault modified, whatever the control did with it.
    TEditOutcome Paste(const TEditContext &context);

private:
    TVault &FVault;
    TItemBuffer FItems;
    TFolderTransfer FFolders;
};

// The standard edit commands of text controls.
enum class TStandardEdit { Cut, Copy, Paste };

// Runs a standard edit command on a line edit, a plain or rich text edit or an editable combo
// box; false for any other widget.
bool RunStandardEdit(QWidget *widget, TStandardEdit command);

} // namespace bv
