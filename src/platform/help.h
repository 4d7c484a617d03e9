#pragma once

#include <QPointer>
#include <QString>

#include <memory>

class QTextBrowser;

namespace bv::platform {

class HelpModalFollower;

// Shows the program's help. Replaceable so that tests can record the topics asked for.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    // Shows the page of a topic (see FindHelpPage), or the start page when the topic has none.
    virtual void ShowTopic(const QString &topic) = 0;
    // Closes every help window.
    virtual void CloseWindows() = 0;
};

// The real viewer: our own pages under a help folder, shown in one reusable QTextBrowser
// window titled "Brimvane Help". Help asked for while a modal window is open can be used while
// that window stays open, and stays open after it closes.
class HelpBrowser : public HelpViewer
{
public:
    // helpDir defaults to the "help" folder beside the program.
    explicit HelpBrowser(QString helpDir = {});
    ~HelpBrowser() override;

    void ShowTopic(const QString &topic) override;
    void CloseWindows() override;

    // The help window, null while none is open.
    QTextBrowser *Window() const;

private:
    QString FHelpDir;
    QPointer<QTextBrowser> FWindow;
    HelpModalFollower *FFollower = nullptr; // owned by the window
};

// The program's help viewer.
HelpViewer &AppHelpViewer();
// Installs another viewer and hands back the previous one; null restores the real one.
std::unique_ptr<HelpViewer> SetAppHelpViewer(std::unique_ptr<HelpViewer> viewer);

// Shortcuts to AppHelpViewer().
struct Help
{
    static void ShowTopic(const QString &topic) { AppHelpViewer().ShowTopic(topic); }
    static void CloseWindows() { AppHelpViewer().CloseWindows(); }
};

} // namespace bv::platform
