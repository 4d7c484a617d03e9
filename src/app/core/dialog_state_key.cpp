#include "app/core/dialog_state_key.h"

#include "platform/registry.h"

namespace bv {

QString CommonDialogKey(const QString &key)
{
    return QStringLiteral("Software\\Brimvane 1.90\\") + key;
}

QString UserDialogKey(const QString &userName, const QString &key)
{
    if (userName.isEmpty())
        return {};
    return CommonDialogKey(platform::EscapeKeyName(userName) + QLatin1Char('\\') + key);
}

} // namespace bv
