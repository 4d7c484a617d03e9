// Drives the random editing run of real key, mouse and clipboard events from the input: the input's bytes are
// the run's random draws (which step, what is typed, where the mouse goes), and every step is checked against
// the plain-text model of what a person's keys do. A run that goes wrong prints its steps and aborts.
#include "fuzz_support.h"
#include "input_run.h"

#include <QApplication>

#include <cstdio>

namespace {

// At most this many steps are taken from an input: a step sends real events and lays the editor out, so short
// runs keep the fuzzer at several inputs a second; the tests' seeded runs cover long histories.
constexpr int MaxSteps = 60;

} // namespace

// The application, and what Qt builds once on first use (fonts, the clipboard), are made before the first input
// by a short seeded run, so that libFuzzer's leak search does not count them against the first inputs.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "input_run_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    fuzz::Check(dv_run::TInputRun::Run(1, 40).empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    dv_run::TByteDraws draws(data, size);
    dv_run::TInputRun run;
    for (int step = 0; step < MaxSteps && !draws.UsedUp(); ++step)
        if (!run.Step(draws))
            break;
    const std::string report = run.Report();
    if (!report.empty()) {
        std::fprintf(stderr, "%s\n", report.c_str());
        fuzz::Check(false);
    }
    return 0;
}
