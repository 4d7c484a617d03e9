#include "edit_run.h"
#include "env_number.h"

#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace dv_run {
namespace {

// Seeded runs of each mix. CI runs a few short ones; longer runs by hand set BV_EDIT_RUN_SEEDS (runs per mix),
// BV_EDIT_RUN_FIRST_SEED and BV_EDIT_RUN_LENGTH (steps per run). A failing run prints its seed and its steps;
// the steps saved to a file replay with BV_EDIT_RUN_REPLAY (see ReplaysAStepFile).
TEST(RandomEditing, EveryMixUndoesToTheStartAndRedoesToTheEditedDocument)
{
    const int seeds = EnvNumber("BV_EDIT_RUN_SEEDS", 6);
    const int firstSeed = EnvNumber("BV_EDIT_RUN_FIRST_SEED", 1);
    const int length = EnvNumber("BV_EDIT_RUN_LENGTH", 60);
    int failures = 0;
    for (TEditMix mix : AllEditMixes)
        for (int seed = firstSeed; seed < firstSeed + seeds; ++seed) {
            const std::string report = TEditRun::Run(DrawEditOps(static_cast<uint32_t>(seed), mix, length));
            if (!report.empty()) {
                ++failures;
                ADD_FAILURE() << MixName(mix) << " seed " << seed << " length " << length << ": " << report;
            }
        }
    EXPECT_EQ(failures, 0);
}

TEST(RandomEditing, ReplaysAStepFile)
{
    const QString path = qEnvironmentVariable("BV_EDIT_RUN_REPLAY");
    if (path.isEmpty())
        GTEST_SKIP() << "BV_EDIT_RUN_REPLAY names no step file";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    const std::vector<TEditOp> ops = ParseOps(file.readAll().toStdString());
    EXPECT_EQ(TEditRun::Run(ops), "");
}

// The fuzzer's seeds are drawn runs written as bytes: read back, they are the same steps within the
// decoder's range of parameters.
TEST(RandomEditing, DrawnStepsWrittenAsBytesReadBackAsTheSameSteps)
{
    for (TEditMix mix : AllEditMixes) {
        SCOPED_TRACE(MixName(mix));
        const std::vector<TEditOp> drawn = DrawEditOps(7, mix, 300);
        const std::vector<uint8_t> bytes = EncodeEditOps(drawn);
        const std::vector<TEditOp> decoded = DecodeEditOps(bytes.data(), bytes.size());
        ASSERT_EQ(decoded.size(), drawn.size());
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            // A and B keep their low 12 bits; C is not carried: the decoder derives it from the bytes.
            TEditOp expected = drawn[i];
            expected.A &= 0x0FFF;
            expected.B &= 0x0FFF;
            expected.C = decoded[i].C;
            ASSERT_EQ(decoded[i].Text(), expected.Text()) << "step " << i;
        }
    }
}

} // namespace
} // namespace dv_run
