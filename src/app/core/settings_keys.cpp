#include "app/core/settings_keys.h"

#include "platform/registry.h"

namespace bv {

QString AppSettingsKey()
{
    return QStringLiteral("Software\\Brimvane 1.90");
}

QString UserSettingsKey(const QString &userName)
{
    return AppSettingsKey() + QLatin1Char('\\') + platform::EscapeKeyName(userName);
}

QString UserSettingsSubKey(const QString &userName, const QString &subKey)
{
    return UserSettingsKey(userName) + QLatin1Char('\\') + subKey;
}

QString ReadLastUser(const platform::Registry &registry)
{
    return registry.ReadString(AppSettingsKey(), QStringLiteral("LastUser")).value_or(QString());
}

} // namespace bv
