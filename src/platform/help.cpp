#include "platform/help.h"

#include "platform/app_paths.h"
#include "platform/help_topic.h"
#include "platform/service_slot.h"

#include <QCoreApplication>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>

namespace bv::platform {

HelpBrowser::HelpBrowser(QString helpDir)
    : FHelpDir(helpDir.isEmpty() ? ProgramDir() + QStringLiteral("help/") : std::move(helpDir))
{
}

HelpBrowser::~HelpBrowser()
{
    // Widgets cannot be deleted once the application object is gone; the process is ending then.
    if (QCoreApplication::instance())
        delete FWindow;
}

void HelpBrowser::ShowTopic(const QString &topic)
{
    if (!FWindow) {
        FWindow = new QTextBrowser;
        FWindow->setObjectName(QStringLiteral("HelpWindow"));
        FWindow->setWindowTitle(QStringLiteral("Brimvane Help"));
        FWindow->setOpenExternalLinks(true);
        FWindow->resize(760, 560);
        FWindow->document()->setDocumentMargin(16);
    }
    QString page = FindHelpPage(FHelpDir, topic);
    if (page.isEmpty())
        page = FindHelpIndex(FHelpDir);
    if (page.isEmpty())
        FWindow->setHtml(QStringLiteral("<h2>Brimvane Help</h2><p>The help pages are not installed.</p>"));
    else
        FWindow->setSource(QUrl::fromLocalFile(page));
    FWindow->show();
    FWindow->raise();
    FWindow->activateWindow();
}

QTextBrowser *HelpBrowser::Window() const
{
    return FWindow;
}

void HelpBrowser::CloseWindows()
{
    if (FWindow) {
        FWindow->close();
        FWindow->deleteLater();
        FWindow = nullptr;
    }
}

HelpViewer &AppHelpViewer()
{
    return DefaultServiceSlot<HelpViewer, HelpBrowser>().Get();
}

std::unique_ptr<HelpViewer> SetAppHelpViewer(std::unique_ptr<HelpViewer> viewer)
{
    return DefaultServiceSlot<HelpViewer, HelpBrowser>().Set(std::move(viewer));
}

} // namespace bv::platform
