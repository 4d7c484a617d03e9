// The main of every benchmark program. The widgets of the benchmarks need an application; it lives
// on main's stack for the whole run, so it ends before the program's static objects, which its
// destructor still uses (an application kept in a static ended after them and crashed at exit).
#include <QApplication>

#include <benchmark/benchmark.h>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen"); // the benchmarks run without a display
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
