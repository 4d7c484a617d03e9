#include "platform/help.h"
#include "platform/help_topic.h"
#include "platform/recording_help.h"
#include "platform/service_slot.h"

#include "support/temp_dir.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QTextBrowser>

#include <gtest/gtest.h>

using namespace bv::platform;

namespace {

void MakePage(const QString &path, const QString &body)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(("<html><head><title>" + body + "</title></head><body><h1>" + body + "</h1></body></html>").toUtf8());
}

// A help folder whose file names differ in case from the topics that name them.
class HelpFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakePage(FHelp.file("help/Application Dialog Messages/incorrect password.htm"), "Incorrect password");
        MakePage(FHelp.file("help/Application Dialog Messages/Close Without Saving.htm"), "Close without saving");
        MakePage(FHelp.file("help/Using Brimvane/Settings.html"), "Settings");
        MakePage(FHelp.file("help/Index.htm"), "Contents");
        MakePage(FHelp.file("secret.htm"), "Outside");
    }
    QString HelpDir() const { return FHelp.file("help"); }
    QString Page(const QString &relative) const { return FHelp.file("help/" + relative); }

    bvtest::TempDir FHelp;
};

std::string Std(const QString &s)
{
    return s.toStdString();
}

} // namespace

TEST_F(HelpFolder, TopicsMapToPagesRegardlessOfSeparatorAndCase)
{
    const struct
    {
        const char *topic;
        QString page; // relative to the help folder; empty: no page
    } cases[] = {
        {"::/Application Dialog Messages\\Incorrect Password.htm",
         "Application Dialog Messages/incorrect password.htm"},
        {"::/APPLICATION dialog MESSAGES\\incorrect PASSWORD.HTM",
         "Application Dialog Messages/incorrect password.htm"},
        {"::/Application Dialog Messages/Close without saving.htm",
         "Application Dialog Messages/Close Without Saving.htm"},
        {"/opt/brimvane/Brimvane.chm::/Using Brimvane\\Settings.htm", "Using Brimvane/Settings.html"},
        {"Using Brimvane\\Settings.htm", "Using Brimvane/Settings.html"},
        {"::/Using Brimvane\\Settings.html", "Using Brimvane/Settings.html"},
        {"::/INDEX.HTM", "Index.htm"},
        {"::/Using Brimvane\\Missing.htm", ""},
        {"::/Missing Section\\Settings.htm", ""},
        {"::/Application Dialog Messages", ""},
        {"::/../secret.htm", ""},
        {"::/Using Brimvane\\..\\..\\secret.htm", ""},
        {"::/", ""},
        {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.topic);
        const QString expected = c.page.isEmpty() ? QString() : Page(c.page);
        EXPECT_EQ(Std(FindHelpPage(HelpDir(), c.topic)), Std(expected));
    }
    EXPECT_EQ(Std(FindHelpIndex(HelpDir())), Std(Page("Index.htm")));
    EXPECT_EQ(Std(FindHelpIndex(FHelp.file("nowhere"))), "");
}

TEST_F(HelpFolder, OneReusableWindowShowsTheTopicOrElseTheStartPage)
{
    HelpBrowser help(HelpDir());
    EXPECT_EQ(help.Window(), nullptr);
    help.ShowTopic("::/Application Dialog Messages\\Incorrect Password.htm");
    QTextBrowser *window = help.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Std(window->windowTitle()), "Brimvane Help");
    EXPECT_EQ(window->source(), QUrl::fromLocalFile(Page("Application Dialog Messages/incorrect password.htm")));
    EXPECT_TRUE(window->toPlainText().contains("Incorrect password"));

    help.ShowTopic("::/Using Brimvane\\No Such Page.htm");
    EXPECT_EQ(help.Window(), window);
    EXPECT_EQ(window->source(), QUrl::fromLocalFile(Page("Index.htm")));

    int helpWindows = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        helpWindows += w->windowTitle() == "Brimvane Help" && w->isVisible();
    EXPECT_EQ(helpWindows, 1);

    help.CloseWindows();
    EXPECT_EQ(help.Window(), nullptr);
    EXPECT_FALSE(window->isVisible());
}

// Escape and Ctrl+W close the help window; other keys leave it open.
TEST_F(HelpFolder, EscapeAndCtrlWCloseTheWindow)
{
    HelpBrowser help(HelpDir());
    const struct
    {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Closes;
    } cases[] = {{Qt::Key_W, Qt::NoModifier, false},
                 {Qt::Key_Escape, Qt::NoModifier, true},
                 {Qt::Key_W, Qt::ControlModifier, true}};
    for (const auto &c : cases) {
        help.ShowTopic("::/Using Brimvane\\Settings.htm");
        QTextBrowser *window = help.Window();
        ASSERT_TRUE(window && window->isVisible());
        QKeyEvent press(QEvent::KeyPress, c.Key, c.Modifiers);
        QApplication::sendEvent(window, &press);
        EXPECT_EQ(window->isVisible(), !c.Closes) << c.Key;
    }
}

namespace {

// Follows whether a window is blocked by a modal one, as the window system is told: blocked
// windows take no clicks, keys or wheel turns. A window shown afresh starts unblocked.
struct BlockWatch : QObject
{
    explicit BlockWatch(QWidget *window) { window->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowUnblocked)
            Blocked = false;
        else if (event->type() == QEvent::WindowBlocked)
            Blocked = true;
        return false;
    }
    bool Blocked = false;
};

} // namespace

// Help asked for from a modal window (the login window, a dialog over it) takes input while that
// window is open, and stays open when it closes.
TEST_F(HelpFolder, HelpFromAModalWindowTakesInputAndOutlivesIt)
{
    HelpBrowser help(HelpDir());
    help.ShowTopic("::/Using Brimvane\\Settings.htm");
    QTextBrowser *window = help.Window();
    ASSERT_NE(window, nullptr);
    BlockWatch watch(window);
    QDialog login;
    login.setWindowModality(Qt::ApplicationModal);
    login.show();
    QApplication::processEvents();
    EXPECT_TRUE(watch.Blocked); // the modal window blocks the help opened before it...
    help.ShowTopic("::/Using Brimvane\\Settings.htm");
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(watch.Blocked); // ...until help is asked for from it
    {
        QDialog inner(&login);
        inner.setWindowModality(Qt::ApplicationModal);
        inner.show();
        QApplication::processEvents();
        EXPECT_TRUE(watch.Blocked); // the newer modal window blocks it until help is asked there
        help.ShowTopic("::/Application Dialog Messages\\Incorrect Password.htm");
        QApplication::processEvents();
        EXPECT_EQ(help.Window(), window);
        EXPECT_EQ(window->source(), QUrl::fromLocalFile(Page("Application Dialog Messages/incorrect password.htm")));
        EXPECT_FALSE(watch.Blocked);
        inner.hide();
        QApplication::processEvents();
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(watch.Blocked); // back with the login window
    }
    login.hide();
    QApplication::processEvents();
    EXPECT_EQ(help.Window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(watch.Blocked);
    help.CloseWindows();
}

TEST(Help, WithoutPagesTheWindowSaysSo)
{
    bvtest::TempDir empty;
    HelpBrowser help(empty.path());
    help.ShowTopic("::/Using Brimvane\\Settings.htm");
    ASSERT_NE(help.Window(), nullptr);
    EXPECT_TRUE(help.Window()->toPlainText().contains("The help pages are not installed."));
}

TEST(Help, TheProgramShipsAStartPage)
{
    const QString shipped = FindHelpIndex(BV_SOURCE_DIR "/resources/help");
    ASSERT_FALSE(shipped.isEmpty());
    HelpBrowser help(BV_SOURCE_DIR "/resources/help");
    help.ShowTopic("::/Application Dialog Messages\\No Such Page.htm");
    EXPECT_EQ(help.Window()->source(), QUrl::fromLocalFile(shipped));
    EXPECT_EQ(Std(help.Window()->documentTitle()), "Brimvane Help");
}

TEST(Help, TopicsGoThroughTheReplaceableViewer)
{
    ScopedService recorder(SetAppHelpViewer, std::make_unique<RecordingHelp>());
    Help::ShowTopic("::/Application Dialog Messages/Close without saving.htm");
    Help::ShowTopic("::/Using Brimvane\\Settings.htm");
    Help::CloseWindows();
    EXPECT_EQ(recorder->Topics(), QStringList({"::/Application Dialog Messages/Close without saving.htm",
                                               "::/Using Brimvane\\Settings.htm"}));
    EXPECT_EQ(recorder->CloseCount(), 1);
}
