#include "app/ui/program_entry.h"

#include "app/core/message_boxes.h"
#include "app/core/settings_keys.h"
#include "app/ui/error_report.h"
#include "app/ui/main_window.h"
#include "platform/app_message.h"
#include "platform/app_paths.h"
#include "platform/folder_write_check.h"
#include "platform/read_only_media.h"
#include "platform/registry.h"
#include "platform/single_instance.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace bv {

TInstanceCheck CheckSingleInstance()
{
    TInstanceCheck check;
    const platform::Registry &registry = platform::AppRegistry();
    if (!registry.ReadBool(AppSettingsKey(), QStringLiteral("OnlyAllowOneInstance")).value_or(false))
        return check;
    check.Guard = std::make_unique<platform::SingleInstance>();
    if (!check.Guard->TryBecomePrimary()) {
        check.AnotherRuns = true;
        check.Guard.reset();
    }
    return check;
}

void ForwardInstanceMessages(platform::SingleInstance &guard, TMain *main)
{
    QPointer<TMain> receiver(main);
    guard.OnMessage = [receiver](int msg) { platform::PostAppMessage(receiver, msg); };
}

QString ReadOnlyDataText(const QString &dataDir, const QString &reason)
{
    return QStringLiteral("Brimvane cannot run because its data folder is not writable:\n%1\n%2").arg(dataDir, reason);
}

bool CheckNotReadOnlyDrive(const QString &programFile)
{
    if (platform::OnReadOnlyMedia(programFile)) {
        ShowMessageBox(mkError, QStringLiteral("Brimvane cannot be run directly from a read-only drive."));
        return false;
    }
    const QString dir = platform::DataDir();
    QString problem;
    if (platform::EnsurePrivateDir(dir, &problem))
        problem = platform::FolderWriteProblem(dir);
    if (problem.isEmpty())
        return true;
    ShowMessageBox(mkError, ReadOnlyDataText(dir, problem));
    return false;
}

int RunProgram(QApplication &app)
{
    // The program ends when the main window closes, not when the login window does.
    QApplication::setQuitOnLastWindowClosed(false);

    const TInstanceCheck instance = CheckSingleInstance();
    if (instance.AnotherRuns || !CheckNotReadOnlyDrive(QCoreApplication::applicationFilePath()))
        return 0;

    TMain main;
    if (instance.Guard)
        ForwardInstanceMessages(*instance.Guard, &main);

    QObject::connect(&main, &TMain::Closed, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    QTimer::singleShot(0, &main, [&main] { RunReportingErrors([&main] { main.FormShow(); }); });
    return app.exec();
}

} // namespace bv
