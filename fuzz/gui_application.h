#pragma once

// The application a fuzz target runs under when what it reads may be drawn: pictures are drawn as they
// load, and text needs the font database, which only a GUI application has.

#include <QGuiApplication>

namespace fuzz {

// Makes the application once, on the offscreen platform.
inline void StartGuiApplication()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
}

} // namespace fuzz
