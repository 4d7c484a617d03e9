// TMain: caption, status bar and the enabled state of the commands.

#include "app/ui/main_window.h"

#include "app/core/command_state.h"
#include "app/core/folder_counts.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/navigator.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

namespace bv {

// Brings the caption, the count panels, the welcome panel and the commands into line with the
// session, the vault and the list. The state is gathered into TCommandInputs,
// ComputeCommandState() turns it into flags, and each flag is handed to its group of actions and
// menus. The whole pass runs under FUpdatingCommands, so that a call arriving from inside it
// returns at once.
void TMain::UpdateCommandState()
{
    if (FUpdatingCommands)
        return;
    FUpdatingCommands = true;
    setWindowTitle(
        FSession.LoggedIn()
            ? QStringLiteral("Nolt - Brimvane / %1 / %2").arg(FSession.FUserName, FileNameOnly(FSession.FFileName))
            : QStringLiteral("Nolt - Brimvane"));

    TFolderNode *focused = FVault.FocusedFolder();
    // The list may still belong to another folder than the focused one. Its size is written only
    // when both are the same, otherwise one folder's count would land on another.
    if (focused && FVault.ListFolder() == focused) {
        focused->Data.ItemCount = static_cast<int32_t>(FVault.Items().size());
        FNavigator->Refresh();
    }
    const TFolderCounts counts = CountFolderContents(focused);
    FFolderCountPanel->setText(QStringLiteral("Folders: %1").arg(counts.Folders));
    FItemCountPanel->setText(QStringLiteral("Items: %1").arg(counts.Items));
    // The welcome panel stands in front of the item area while the home folder is focused.
    FItemStack->setCurrentWidget(focused && focused->IsHome() ? RzPanelHome2 : RzPanel3);

    TCommandInputs inputs;
    inputs.LoggedIn = FSession.LoggedIn();
    inputs.Modified = FSession.FModified;
    inputs.FolderFocused = focused != nullptr;
    inputs.HomeFocused = focused && focused->IsHome();
    inputs.ItemSelection = FItemList->HasItemSelection();
    // A focused row is enough by itself; without one the vault's list must hold at least one item.
    inputs.ListHasEntries = FItemList->FocusedRow() >= 0 || !FVault.Items().empty();
    const TCommandState state = ComputeCommandState(inputs);

    MMButton11->setEnabled(state.Save);
    for (QAction *action : {TBItem72, TBItem73, TBItem74, TBItem70, TBItem175})
        action->setEnabled(state.FileCommands);
    TBMRUList1->setEnabled(state.FileCommands);
    for (QAction *action : {TBItem18, TBItem23, PopupItemCut, PopupItemCopy, Deselectall1, PrintSelected})
        action->setEnabled(state.ItemCommands);
    for (QAction *action : {New1, TBItem46, TBItem47, PopupFolderCut, PopupFolderCopy, Cut2, Copy2})
        action->setEnabled(state.FolderCommands);
    FolderIconMenu->setEnabled(state.FolderCommands);
    PopupFolderIconMenu->setEnabled(state.FolderCommands);
    Selectall3->setEnabled(state.SelectAll);
    PrintListed->setEnabled(state.PrintListed);
    FUpdatingCommands = false;
}

} // namespace bv
