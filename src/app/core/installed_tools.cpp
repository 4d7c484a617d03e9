#include "app/core/installed_tools.h"

#include "platform/registry.h"

#include <QFileInfo>

namespace bv {

QString InstalledToolsKey()
{
    return QStringLiteral("Software\\Nolt");
}

std::vector<TInstalledTool> ReadInstalledTools(const platform::Registry &registry, const QString &ownExecutable)
{
    std::vector<TInstalledTool> tools;
    const QString key = InstalledToolsKey();
    if (!registry.KeyExists(key))
        return tools;
    for (const QString &name : registry.SubKeys(key)) {
        const QString subKey = key + QLatin1Char('\\') + name;
        const auto path = registry.ReadString(subKey, QStringLiteral("Executable"));
        if (!path || path->compare(ownExecutable, Qt::CaseInsensitive) == 0 || !QFileInfo(*path).isFile())
            continue;
        if (const auto displayName = registry.ReadString(subKey, QStringLiteral("DisplayName")))
            tools.push_back({*displayName, *path});
    }
    return tools;
}

QString ToolMissingText(const QString &displayName, const QString &path)
{
    return displayName + QStringLiteral(" is no longer at the installed location: ") + path;
}

} // namespace bv
