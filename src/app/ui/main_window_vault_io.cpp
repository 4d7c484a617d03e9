// TMain: the vault in memory and in password files.

#include "app/ui/main_window.h"

#include <stdexcept>

namespace bv {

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

void TMain::WriteVaultFile(const QString &)
{
    throw std::runtime_error("Password files cannot be written yet.");
}

std::optional<QByteArray> TMain::ReadVaultFile(const QString &)
{
    return std::nullopt;
}

} // namespace bv
