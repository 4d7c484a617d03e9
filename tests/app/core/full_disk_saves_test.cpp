#include "app/core/replaced_file_kinds.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"

#include <gtest/gtest.h>

using namespace bv;

namespace {

// Every file the program replaces, saved on a disk with no space left and on one with a few KB:
// the save fails and says why, naming the file and the system's reason; the old file stays whole,
// byte for byte (the vault's backup too), with nothing left beside it; and the next save, with room
// again, goes through.
TEST(FullDiskSaves, EveryFileKindKeepsItsOldFileAndSaysWhy)
{
    const bvtest::TToolSources sources;
    for (const bvtest::TReplacedFileKind &kind : bvtest::ReplacedFileKinds(sources)) {
        for (const qint64 freeBytes : {0, 4096}) {
            SCOPED_TRACE(std::string(kind.What) + ", bytes free: " + std::to_string(freeBytes));
            bvtest::TempDir dir;
            const QString target = kind.SavedTwiceIn(dir);
            const QByteArray old = bvtest::ReadFile(target);
            ASSERT_GT(old.size(), 4096);
            const std::map<QString, QByteArray> before = bvtest::FolderContent(dir.path());

            QString message;
            {
                const bvtest::ScopedInjectedFileCalls disk(freeBytes);
                try {
                    kind.Save(target, 2);
                    ADD_FAILURE() << "the save did not fail";
                } catch (const std::exception &error) {
                    message = QString::fromUtf8(error.what());
                }
            }
            EXPECT_TRUE(message.contains(target)) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
            EXPECT_EQ(bvtest::ReadFile(target), old);
            EXPECT_EQ(bvtest::FolderContent(dir.path()), before);

            kind.Save(target, 2);
            EXPECT_NE(bvtest::ReadFile(target), old);
        }
    }
}

} // namespace
