// TMain: the item list, the notes and the details pane, and how they follow the focused folder.

#include "app/ui/main_window.h"

#include "app/core/help_topics.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_view.h"
#include "app/ui/navigator.h"

#include <QMenu>

namespace bv {

void TMain::ConnectItemArea()
{
    FItemList->OnSelectionChanged = [this] { UpdateCommandState(); };
    FItemList->OnModified = [this] { SetModified(); };
    FItemList->OnEditItem = [this] { TBItem18Click(); };
    FItemList->OnAllItemsRemoved = [this] {
        FNavigator->Refresh();
        SetModified();
    };
    FItemList->OnListContextMenu = [this](QPoint global) { ShowItemListPopup(global); };
    FItemList->OnDetailsHelp = [] { ShowHelpTopic(QLatin1String(HelpTopics::GettingStarted)); };
}

void TMain::ReplaceVaultFolders(const std::function<void()> &change)
{
    FNavigator->ReplaceFolders(change);
    FocusedFolderChanged();
}

void TMain::FocusedFolderChanged()
{
    // The vault has already packed the old folder's list and unpacked the new one.
    FItemList->FolderLoaded();
    UpdateCommandState();
}

void TMain::ItemsDropped(const std::vector<int> &indices)
{
    // The entries have left the list already; the one after the first of them is shown focused.
    FItemList->FolderLoaded();
    const int count = static_cast<int>(FVault.Items().size());
    if (!indices.empty() && count > 0)
        FItemList->FocusRow(std::min(indices.front(), count - 1));
    UpdateCommandState();
}

void TMain::ShowItemListPopup(QPoint global)
{
    ItemListPopup->popup(global);
}

} // namespace bv
