#include "platform/help.h"

#include "platform/app_paths.h"
#include "platform/help_topic.h"
#include "platform/service_slot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <QUrl>

namespace bv::platform {

namespace {

// Moves a window under another parent (null: a window of its own) where it stands, as shown as
// it was.
void Rehome(QWidget *window, QWidget *parent)
{
    if (window->parentWidget() == parent)
        return;
    const QRect geometry = window->geometry();
    const bool visible = window->isVisible();
    window->setParent(parent, window->windowFlags() | Qt::Window);
    window->setGeometry(geometry);
    if (visible)
        window->show();
}

// Escape and Ctrl+W close the help window, as they close other viewing windows. Filtered on the
// window itself, which has the keyboard focus while it is read.
class HelpCloseKeys : public QObject
{
public:
    explicit HelpCloseKeys(QWidget *help) : QObject(help), FHelp(help) { help->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != FHelp || event->type() != QEvent::KeyPress)
            return false;
        const QKeyCombination key = static_cast<QKeyEvent *>(event)->keyCombination();
        if (key != QKeyCombination(Qt::Key_Escape) && key != QKeyCombination(Qt::ControlModifier, Qt::Key_W))
            return false;
        FHelp->close();
        return true;
    }

private:
    QWidget *FHelp;
};

} // namespace

// A modal window blocks input to every other window of the program but its own child windows, so
// help opened from a modal window (the login window, a dialog) would show but take no clicks or
// wheel turns. While a modal window is open, the help window is made a child window of it; when
// that window hides, the help window is a window of its own again (or the child of the modal
// window still open under it) and stays open.
class HelpModalFollower : public QObject
{
public:
    explicit HelpModalFollower(QWidget *help) : QObject(help), FHelp(help) {}

    // Puts the help window under the modal window now active, if any.
    void Follow()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (modal == FHelp)
            modal = nullptr;
        if (FModal)
            FModal->removeEventFilter(this);
        FModal = modal;
        if (modal)
            modal->installEventFilter(this);
        Rehome(FHelp, modal);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FModal && event->type() == QEvent::Hide) {
            FModal->removeEventFilter(this);
            FModal = nullptr;
            Rehome(FHelp, nullptr);
            // A modal window under the one that closed blocks the help window again.
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeModalWidget())
                    Follow();
            });
        }
        return false;
    }

private:
    QWidget *FHelp;
    QPointer<QWidget> FModal;
};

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
        FFollower = new HelpModalFollower(FWindow);
        new HelpCloseKeys(FWindow);
    }
    FFollower->Follow();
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
