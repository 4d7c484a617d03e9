#pragma once

// The widgets of the benchmarks need an application; the benchmarks run without a display.

#include <QApplication>

namespace bvbench {

inline void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static QApplication application(argc, argv);
    }
}

// A base that starts the application before the widgets among the members of the class deriving from it.
struct ApplicationFirst
{
    ApplicationFirst() { EnsureApplication(); }
};

} // namespace bvbench
