// TMain: the vault in memory and in password files.

#include "app/ui/main_window.h"

#include "app/core/vault_file.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/navigator.h"
#include "app/ui/wait_cursor.h"

#include <QFileInfo>
#include <QProgressBar>

#include <algorithm>

namespace bv {

void TMain::CommitFocusedFolder()
{
    FVault.CommitFocusedFolder();
}

void TMain::StartNewVault()
{
    // New File opens the new vault on the welcome panel of its home folder.
    ReplaceWithNewVault(TNewVaultFocus::Home);
}

void TMain::ReplaceWithNewVault(TNewVaultFocus focus)
{
    FClipboard->Folders().CancelCut();
    ReplaceVaultFolders([this, focus] {
        FVault.Clear();
        TFolderNode *first = FVault.Tree().ResetToNewVault();
        FVault.SetFocusedFolder(focus == TNewVaultFocus::FirstFolder ? first : FVault.Tree().Home());
    });
    FNavigator->ExpandAll();
}

void TMain::WriteVaultFile(const QString &fileName)
{
    TWaitCursor wait;
    const TFolderNode *focused = FVault.FocusedFolder();
    SaveVaultFile(FVault.Tree(), fileName, FSession.FFilePassword, FSettings.UseCryptMethod, FSettings.MakeBakFile,
                  focused ? focused->Data.FolderId : -1);
}

TVaultRead TMain::ReadVaultFile(const QString &fileName)
{
    // The status bar's progress bar counts kilobytes read, a step per folder, and is empty again
    // once the file is in (or refused). A file under a kilobyte still gets a bar with one step:
    // a maximum of 0 would make it a busy indicator.
    ProgressBar0->setRange(0, int(std::max<qint64>(QFileInfo(fileName).size() / 1024, 1)));
    ProgressBar0->setValue(0);
    ProgressBar0->setVisible(true);
    TVaultLoadResult loaded = LoadVaultFile(
        fileName, [&](const QString &caption) { return PromptFilePassword(caption, fileName); },
        [this](qint64 position, qint64) { ProgressBar0->setValue(int(position / 1024)); });
    ProgressBar0->setValue(0);
    if (!loaded.Loaded())
        return {loaded.Status, {}};
    FClipboard->Folders().CancelCut();
    ReplaceVaultFolders([&] { AdoptLoadedVault(FVault, loaded); });
    return {loaded.Status, loaded.FilePassword};
}

} // namespace bv
