/*
 * Passes requests to start programs and open links on to Qt, through one replaceable service that
 * callers reach with AppLauncher.
 */
#include "platform/launcher.h"

#include "platform/service_slot.h"

#include <QDesktopServices>
#include <QProcess>

namespace bv::platform {

bool SystemLauncher::StartProgram(const QString &program, const QStringList &arguments)
{
    // The started process lives on when this program ends.
    return QProcess::startDetached(program, arguments);
}

bool SystemLauncher::OpenUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

Launcher &AppLauncher()
{
    return DefaultServiceSlot<Launcher, SystemLauncher>().Get();
}

std::unique_ptr<Launcher> SetAppLauncher(std::unique_ptr<Launcher> launcher)
{
    return DefaultServiceSlot<Launcher, SystemLauncher>().Set(std::move(launcher));
}

} // namespace bv::platform
