#include "platform/sys_color.h"

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// Synthetic mouse events move the application's idea of where the cursor is. A widget that a later
// test shows under that point would start out hovered, so each test leaves the cursor where the
// program started with it.
class CursorHome : public ::testing::EmptyTestEventListener
{
public:
    CursorHome() : FHome(QCursor::pos()) {}
    void OnTestEnd(const ::testing::TestInfo &) override
    {
        if (QCursor::pos() != FHome)
            QCursor::setPos(FHome);
    }

private:
    QPoint FHome;
};

} // namespace

int main(int argc, char **argv)
{
    // Widget tests never need a display: default to the offscreen platform. Its screen is made
    // the size of a desktop's (its own default, 800 x 600, is smaller than the program's main
    // window), so windows open at the sizes they ask for.
    QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty())
        platform = "offscreen";
    QTemporaryFile screens;
    if (platform == "offscreen" && screens.open()) {
        screens.write(R"({"screens": [{"name": "TestScreen", "x": 0, "y": 0, "width": 1600, "height": 1000,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        screens.flush();
        platform += ":configfile=" + QFile::encodeName(screens.fileName());
    }
    qputenv("QT_QPA_PLATFORM", platform);
    QApplication app(argc, argv);
    // Colour maths in tests must not depend on the desktop the tests run on.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CursorHome);
    return RUN_ALL_TESTS();
}
