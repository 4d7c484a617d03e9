#include "platform/sys_color.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Widget tests never need a display: default to the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Colour maths in tests must not depend on the desktop the tests run on.
    bv::platform::SetSysColorSource(bv::platform::SysColorSource::WindowsDefaults);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
