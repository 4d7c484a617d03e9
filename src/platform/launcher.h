#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <memory>

namespace bv::platform {

// Starts other programs and opens links (web pages, e-mail addresses) in the desktop's
// handlers. Replaceable so that tests can record what would be started.
class Launcher
{
public:
    virtual ~Launcher() = default;
    // Starts the program detached from this one; true when it could be started.
    virtual bool StartProgram(const QString &program, const QStringList &arguments) = 0;
    // Hands the URL to the desktop's handler for its scheme; true when one took it.
    virtual bool OpenUrl(const QUrl &url) = 0;
};

// The real launcher: QProcess::startDetached and QDesktopServices::openUrl.
class SystemLauncher : public Launcher
{
public:
    bool StartProgram(const QString &program, const QStringList &arguments) override;
    bool OpenUrl(const QUrl &url) override;
};

Launcher &AppLauncher();
// Installs another launcher and hands back the previous one; null restores the real one.
std::unique_ptr<Launcher> SetAppLauncher(std::unique_ptr<Launcher> launcher);

} // namespace bv::platform
