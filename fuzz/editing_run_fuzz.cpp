// Drives the random editing engine of the tests from the input: every 4 bytes are one editing step (typing,
// styles, clipboard, drops, undo and redo, tables with open cell editors). After the steps the whole history must
// undo to the starting document and redo to the edited one; anything else prints the steps and aborts.
#include "edit_run.h"
#include "editing_run_input.h"
#include "fuzz_support.h"

#include <QApplication>

#include <cstdio>

namespace {

// Runs ops and aborts with the report when the run fails.
void RunAndCheck(const std::vector<dv_run::TEditOp> &ops)
{
    const std::string report = dv_run::TEditRun::Run(ops, fuzz::EditingRunMaxTotalSize);
    if (!report.empty()) {
        std::fprintf(stderr, "%s\n", report.c_str());
        fuzz::Check(false);
    }
}

} // namespace

// The application, and what Qt builds once on first use (fonts, glyphs, styles, the clipboard), are made before
// the first input by a short run of every mix: libFuzzer runs an input a second time and searches the heap for
// leaks whenever it leaves more blocks allocated than it freed, which those would make the first inputs do.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    static int argc = 1;
    static char name[] = "editing_run_fuzz";
    static char *argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv);
    (void)app;
    for (dv_run::TEditMix mix : dv_run::AllEditMixes)
        RunAndCheck(dv_run::DrawEditOps(1, mix, 12));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RunAndCheck(dv_run::DecodeEditOps(data, std::min(size, fuzz::EditingRunMaxSteps * fuzz::EditingRunStepBytes)));
    return 0;
}
