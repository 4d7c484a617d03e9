#include "app/core/help_topics.h"
#include "platform/help.h"
#include "platform/help_topic.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextBrowser>
#include <QUrl>

#include <gtest/gtest.h>

using namespace bv;

namespace {

const QString HelpDir = QStringLiteral(BV_SOURCE_DIR "/resources/help");

QString ReadText(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

// The pages a page links to, as absolute paths (links to the web are left out).
QStringList LinkedPages(const QString &page)
{
    QStringList linked;
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    for (const QRegularExpressionMatch &match : href.globalMatch(ReadText(page))) {
        const QUrl url(match.captured(1));
        if (url.scheme().isEmpty())
            linked << QFileInfo(QFileInfo(page).dir(), url.path()).absoluteFilePath();
    }
    return linked;
}

QStringList PageFiles()
{
    QStringList pages;
    QDirIterator it(HelpDir, {QStringLiteral("*.htm")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        pages << QFileInfo(it.next()).absoluteFilePath();
    return pages;
}

} // namespace

// Every topic the program opens, shown by the real help window: each lands on a page of its own
// with its own title, never on the contents page.
TEST(HelpPages, EveryTopicTheProgramOpensHasItsPage)
{
    const QString index = QFileInfo(platform::FindHelpIndex(HelpDir)).absoluteFilePath();
    ASSERT_FALSE(index.isEmpty());
    platform::HelpBrowser browser(HelpDir);
    for (const QString &topic : HelpTopics::All()) {
        SCOPED_TRACE(topic.toStdString());
        const QString page = platform::FindHelpPage(HelpDir, topic);
        ASSERT_FALSE(page.isEmpty());
        EXPECT_NE(QFileInfo(page).absoluteFilePath(), index);

        browser.ShowTopic(topic);
        ASSERT_NE(browser.Window(), nullptr);
        EXPECT_EQ(browser.Window()->source(), QUrl::fromLocalFile(page));
        const QString title = browser.Window()->documentTitle();
        EXPECT_TRUE(title.endsWith(QStringLiteral(" - Brimvane Help"))) << title.toStdString();
        EXPECT_GT(browser.Window()->toPlainText().size(), 200);
    }
    browser.CloseWindows();
}

// The contents page leads to every page, and no page links to one that is missing.
TEST(HelpPages, TheIndexLinksEveryPageAndNoLinkIsBroken)
{
    const QString index = QFileInfo(platform::FindHelpIndex(HelpDir)).absoluteFilePath();
    const QStringList pages = PageFiles();
    ASSERT_GT(pages.size(), 20);
    const QStringList fromIndex = LinkedPages(index);
    for (const QString &page : pages) {
        if (page != index) {
            EXPECT_TRUE(fromIndex.contains(page)) << "not in the index: " << page.toStdString();
        }
        for (const QString &target : LinkedPages(page)) {
            EXPECT_TRUE(QFileInfo::exists(target))
                << page.toStdString() << " links to a missing page: " << target.toStdString();
        }
    }
}

// Topics are named in one place, so that the checks above see them all: no other file of the
// program names a help page.
TEST(HelpPages, NoTopicIsNamedOutsideTheTopicList)
{
    static const QRegularExpression pageName(QStringLiteral("\\.html?[\"\\\\]"));
    QDirIterator it(QStringLiteral(BV_SOURCE_DIR "/src/app"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    int files = 0;
    while (it.hasNext()) {
        const QString file = it.next();
        ++files;
        if (QFileInfo(file).fileName() == QStringLiteral("help_topics.h"))
            continue;
        EXPECT_FALSE(ReadText(file).contains(pageName)) << file.toStdString();
    }
    EXPECT_GT(files, 100);
}
