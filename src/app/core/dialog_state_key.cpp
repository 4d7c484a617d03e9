/*
 * Builds registry key paths for dialog state, one shared by all users and one below a user's name.
 */
#include "app/core/dialog_state_key.h"

#include "app/core/settings_keys.h"

namespace bv {

QString CommonDialogKey(const QString &key)
{
    return AppSettingsKey() + QLatin1Char('\\') + key;
}

QString UserDialogKey(const QString &userName, const QString &key)
{
    if (userName.isEmpty())
        return {};
    return UserSettingsSubKey(userName, key);
}

} // namespace bv
