#include "platform/launcher.h"
#include "platform/recording_launcher.h"
#include "platform/service_slot.h"

#include "support/temp_dir.h"

#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

using namespace bv::platform;

namespace {

// Receives the URLs that QDesktopServices hands to the handler of a scheme.
class UrlSink : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

QByteArray WaitForFile(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray content = file.readAll();
            if (content.endsWith('\n'))
                return content;
        }
        QThread::msleep(20);
    }
    return {};
}

} // namespace

TEST(Launcher, StartsAProgramWithItsArgumentsAsTheyAre)
{
    bvtest::TempDir tmp;
    SystemLauncher launcher;
    const QString out = tmp.file("out.txt");
    EXPECT_TRUE(launcher.StartProgram(
        "/bin/sh", {"-c", "printf '%s|%s\\n' \"$1\" \"$2\" > \"$0\"", out, "two words", "semi;colon $HOME"}));
    EXPECT_EQ(WaitForFile(out), "two words|semi;colon $HOME\n");
    EXPECT_FALSE(launcher.StartProgram(tmp.file("no-such-program"), {}));
}

TEST(Launcher, OpensUrlsThroughTheDesktopHandlers)
{
    UrlSink sink;
    QDesktopServices::setUrlHandler("bvtest", &sink, "open");
    SystemLauncher launcher;
    EXPECT_TRUE(launcher.OpenUrl(QUrl("bvtest://example/page?q=1")));
    QDesktopServices::unsetUrlHandler("bvtest");
    EXPECT_EQ(sink.urls, QList<QUrl>({QUrl("bvtest://example/page?q=1")}));
}

TEST(Launcher, TheAppLauncherCanBeReplaced)
{
    {
        ScopedService fake(SetAppLauncher, std::make_unique<RecordingLauncher>());
        fake->SetResult(false);
        EXPECT_FALSE(AppLauncher().StartProgram("/usr/bin/tool", {"--help"}));
        EXPECT_FALSE(AppLauncher().OpenUrl(QUrl("mailto:alice@example.com")));
        ASSERT_EQ(fake->Programs().size(), 1u);
        EXPECT_EQ(fake->Programs()[0].Program, "/usr/bin/tool");
        EXPECT_EQ(fake->Programs()[0].Arguments, QStringList({"--help"}));
        EXPECT_EQ(fake->Urls(), std::vector<QUrl>({QUrl("mailto:alice@example.com")}));
    }
    EXPECT_NE(dynamic_cast<SystemLauncher *>(&AppLauncher()), nullptr);
}

#include "launcher_test.moc"
