#include "platform/launcher.h"

#include "platform/service_slot.h"

#include <QDesktopServices>
#include <QProcess>

namespace bv::platform {

bool SystemLauncher::StartProgram(const QString &program, const QStringList &arguments)
{
    return QProcess::startDetached(program, arguments);
}

bool SystemLauncher::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

namespace {

ServiceSlot<Launcher> &LauncherSlot()
{
    static ServiceSlot<Launcher> slot([]() -> std::unique_ptr<Launcher> { return std::make_unique<SystemLauncher>(); });
    return slot;
}

} // namespace

Launcher &AppLauncher()
{
    return LauncherSlot().Get();
}

std::unique_ptr<Launcher> SetAppLauncher(std::unique_ptr<Launcher> launcher)
{
    return LauncherSlot().Set(std::move(launcher));
}

} // namespace bv::platform
