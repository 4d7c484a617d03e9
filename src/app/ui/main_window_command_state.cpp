// TMain: caption, status bar and the enabled state of the commands.

#include "app/ui/main_window.h"

#include "app/core/folder_counts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>

namespace bv {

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
    if (focused && FVault.ListFolder() == focused)
        focused->Data.ItemCount = static_cast<int32_t>(FVault.Items().size());
    const TFolderCounts counts = CountFolderContents(focused);
    FFolderCountPanel->setText(QStringLiteral("Folders: %1").arg(counts.Folders));
    FItemCountPanel->setText(QStringLiteral("Items: %1").arg(counts.Items));
    // The welcome panel stands in front of the item area while the home folder is focused.
    FItemStack->setCurrentWidget(focused && focused->IsHome() ? RzPanelHome2 : RzPanel3);

    const bool loggedIn = FSession.LoggedIn();
    MMButton11->setEnabled(FSession.FModified);
    SaveFileButton->setEnabled(FSession.FModified);
    for (QAction *action : {TBItem72, TBItem73, TBItem74, TBItem70, TBItem175})
        action->setEnabled(loggedIn);
    TBMRUList1->setEnabled(loggedIn);
    FUpdatingCommands = false;
}

} // namespace bv
