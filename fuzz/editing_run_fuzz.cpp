// Drives the random editing engine of the tests from the input: every 4 bytes are one editing step (typing,
// styles, clipboard, undo and redo, tables with open cell editors). After the steps the whole history must undo
// to the starting document and redo to the edited one; anything else prints the steps and aborts.
#include "edit_run.h"
#include "fuzz_support.h"

#include <QApplication>

#include <cstdio>

namespace {

// Longer inputs add nothing the engine's own long runs do not cover, and keep each input quick.
constexpr std::size_t MaxSteps = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "editing_run_fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    (void)app;
    std::vector<dv_run::TEditOp> ops = dv_run::DecodeEditOps(data, std::min(size, MaxSteps * 4));
    const std::string report = dv_run::TEditRun::Run(ops);
    if (!report.empty()) {
        std::fprintf(stderr, "%s\n", report.c_str());
        fuzz::Check(false);
    }
    return 0;
}
