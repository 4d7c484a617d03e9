// TMain: the vault in memory and in password files.

#include "app/ui/main_window.h"

#include "app/core/vault_file.h"

#include <QApplication>
#include <QCursor>

namespace bv {

namespace {

// The hourglass for the lifetime of the object.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    TWaitCursor(const TWaitCursor &) = delete;
    TWaitCursor &operator=(const TWaitCursor &) = delete;
};

} // namespace

void TMain::CommitFocusedFolder()
{
    FVault.CommitFocusedFolder();
}

void TMain::StartNewVault()
{
    FTreeUpdating = true;
    FVault.Clear();
    TFolderNode *first = FVault.Tree().ResetToNewVault();
    FVault.SetFocusedFolder(first);
    FTreeUpdating = false;
    RefreshNavigator();
}

void TMain::WriteVaultFile(const QString &fileName)
{
    TWaitCursor wait;
    const TFolderNode *focused = FVault.FocusedFolder();
    SaveVaultFile(FVault.Tree(), fileName, FSession.FFilePassword, FSettings.UseCryptMethod, FSettings.MakeBakFile,
                  focused ? focused->Data.FolderId : -1);
}

std::optional<QByteArray> TMain::ReadVaultFile(const QString &fileName)
{
    TVaultLoadResult loaded =
        LoadVaultFile(fileName, [this](const QString &caption) { return PromptFilePassword(caption); });
    if (!loaded.Loaded())
        return std::nullopt;
    FTreeUpdating = true;
    AdoptLoadedVault(FVault, loaded);
    FTreeUpdating = false;
    RefreshNavigator();
    return loaded.FilePassword;
}

} // namespace bv
