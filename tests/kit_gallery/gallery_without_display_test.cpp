/*
 * Runs the gallery program as a child process whose environment names no display, and judges it by
 * its exit, its output and the pictures it leaves in a temporary folder.
 */
#include "support/temp_dir.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// The gallery started from a terminal with no display and no platform chosen.
QProcess *StartWithoutDisplay(QProcess &gallery, const QStringList &arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child would otherwise inherit these from the test run, and a platform or display set
    // there would hide a failure to start without one.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(QLatin1String(name));
    gallery.setProcessEnvironment(environment);
    gallery.start(QStringLiteral(BV_KIT_GALLERY), arguments);
    return &gallery;
}

// --help and --grab show no window, so they work without a display.
TEST(KitGalleryWithoutDisplay, HelpAndGrabWork)
{
    QProcess help;
    StartWithoutDisplay(help, {QStringLiteral("--help")});
    // False on a timeout and also when the program could not be started.
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_EQ(help.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(help.exitCode(), 0) << help.readAllStandardError().toStdString();
    EXPECT_TRUE(help.readAllStandardOutput().contains("--grab"));

    bvtest::TempDir dir;
    const QString shots = dir.file(QStringLiteral("shots"));
    QProcess grab;
    StartWithoutDisplay(grab, {QStringLiteral("--grab"), shots});
    ASSERT_TRUE(grab.waitForFinished(120000));
    EXPECT_EQ(grab.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(grab.exitCode(), 0) << grab.readAllStandardError().toStdString();
    // A folder that was never created also gives an empty list, so the next check covers that too.
    const QStringList pictures = QDir(shots).entryList({QStringLiteral("*.png")});
    ASSERT_FALSE(pictures.isEmpty());
    EXPECT_FALSE(QImage(shots + QLatin1Char('/') + pictures.constFirst()).isNull());
}

} // namespace
