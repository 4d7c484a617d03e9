#include "env_number.h"
#include "input_run.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace dv_run {
namespace {

// Seeded runs of real key, mouse and clipboard input checked against a plain-text model. CI runs a few short
// ones; longer runs by hand set BV_EDIT_RUN_SEEDS (runs), BV_EDIT_RUN_FIRST_SEED and BV_EDIT_RUN_LENGTH (steps
// per run), as for the other random editing runs. A failing run prints its seed, the failing step and the steps
// before it; the same seed replays it.
TEST(RandomInput, TheDocumentCaretAndSelectionFollowWhatThePersonDid)
{
    const int seeds = EnvNumber("BV_EDIT_RUN_SEEDS", 8);
    const int firstSeed = EnvNumber("BV_EDIT_RUN_FIRST_SEED", 1);
    const int length = EnvNumber("BV_EDIT_RUN_LENGTH", 200);
    int failures = 0;
    for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
        const std::string report = TInputRun::Run(static_cast<uint32_t>(seed), length);
        if (!report.empty()) {
            ++failures;
            ADD_FAILURE() << "seed " << seed << " length " << length << ": " << report;
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace dv_run
