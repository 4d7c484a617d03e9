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

// Longer runs of the seeds that found faults: a space and its mark typed into two items at a wrap (103, 149), a
// conjunct typed one key at a time before another (157), Delete and Backspace next to a space a wrap hides after
// a picture (1063, 1087, 1095, 1965), typing after a picture before such a space (1085), a mark parted from its
// space by the script before it (1185). What each seed draws changes when the run's choices do (the clipboard
// RTFs, say), so they are runs of their own now; 1965 still fails when Delete at a hidden space steps over
// nothing.
TEST(RandomInput, RunsThatFoundFaultsPass)
{
    for (const uint32_t seed : {103U, 149U, 157U, 1063U, 1085U, 1087U, 1095U, 1185U, 1965U}) {
        const std::string report = TInputRun::Run(seed, 300);
        EXPECT_TRUE(report.empty()) << "seed " << seed << ": " << report;
    }
}

} // namespace
} // namespace dv_run
