// TMain: the vault in memory and in password files.

#include "app/ui/main_window.h"

#include "app/core/vault_file.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/navigator.h"
#include "app/ui/wait_cursor.h"

namespace bv {

void TMain::CommitFocusedFolder()
{
    FVault.CommitFocusedFolder();
}

void TMain::StartNewVault()
{
    FClipboard->Folders().CancelCut();
    ReplaceVaultFolders([this] {
        FVault.Clear();
        FVault.SetFocusedFolder(FVault.Tree().ResetToNewVault());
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
    TVaultLoadResult loaded =
        LoadVaultFile(fileName, [&](const QString &caption) { return PromptFilePassword(caption, fileName); });
    if (!loaded.Loaded())
        return {loaded.Status, {}};
    FClipboard->Folders().CancelCut();
    ReplaceVaultFolders([&] { AdoptLoadedVault(FVault, loaded); });
    return {loaded.Status, loaded.FilePassword};
}

} // namespace bv
