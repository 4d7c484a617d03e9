#include "platform/sys_color.h"

#include <QApplication>
#include <QCursor>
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
    // Widget tests never need a display: default to the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Colour maths in tests must not depend on the desktop the tests run on.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CursorHome);
    return RUN_ALL_TESTS();
}
