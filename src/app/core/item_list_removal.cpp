#include "app/core/item_list_removal.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/vault.h"

namespace bv {

bool ConfirmDeleteItems(bool warnIfDeleting, const QString &helpFile)
{
    if (!warnIfDeleting)
        return true;
    return AskYesNo(mkWarning, QStringLiteral("Are you sure you want to delete the selected items?"),
                    helpFile + QLatin1String(HelpTopics::Deleting)) == mrYes;
}

bool ConfirmRemoveAllItems(const QString &helpFile)
{
    const QString topic = helpFile + QLatin1String(HelpTopics::DeletingAllItems);
    for (const char *question : {"Are you sure you want to remove all Passwords?",
                                 "Are you REALLY sure you want to completely remove all Passwords?",
                                 "FINAL WARNING: Are you sure you want to remove all Passwords?"}) {
        if (AskYesNo(mkWarning, QString::fromLatin1(question), topic) != mrYes)
            return false;
    }
    return true;
}

void RemoveAllItems(TVault &vault)
{
    vault.Items().clear();
    vault.CommitFocusedFolder();
    vault.Tree().ForEachFolder([](TFolderNode &folder) {
        folder.Items.clear();
        folder.Data.ItemCount = 0;
    });
}

} // namespace bv
