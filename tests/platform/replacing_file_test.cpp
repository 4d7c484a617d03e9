#include "platform/replacing_file.h"

#include "app/core/file_bytes.h"
#include "base/file_error.h"
#include "support/injected_file_calls.h"
#include "support/qt_string_print.h"
#include "support/temp_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace bv::platform;
using bv::EFileError;

namespace {

void WriteWithMode(const QString &path, const QByteArray &bytes, mode_t mode = 0600)
{
    bvtest::WriteFile(path, bytes);
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
}

QStringList Listing(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void Replace(const QString &name, const QByteArray &bytes)
{
    TReplacingFile file(name);
    file.Device().write(bytes);
    file.Commit();
}

// The message of the EFileError that action raises; empty (and a failure) when it raises none.
template <class Action> QString FileErrorOf(Action &&action)
{
    try {
        action();
    } catch (const EFileError &error) {
        return QString::fromUtf8(error.what());
    }
    ADD_FAILURE() << "no EFileError";
    return {};
}

// A write call that takes at most 7 bytes at a time, as a system may when it is short of space or
// interrupted.
ssize_t WriteSevenBytes(int fd, const void *data, size_t size, off_t offset)
{
    return ::pwrite(fd, data, std::min<size_t>(size, 7), offset);
}

// Writers hand over pieces of any size and go back to fill in a length: every piece reaches the
// file, also when the system takes less than given at each call.
TEST(ReplacingFile, ShortWritesGoOnAndALengthCanBeFilledInAfterwards)
{
    bvtest::TempDir dir;
    const QString name = dir.file("doc.dvf");
    TFileCalls calls = SystemFileCalls();
    calls.Write = WriteSevenBytes;
    const ScopedFileCalls scoped(calls);

    const QByteArray body = QByteArray("0123456789abcdef").repeated(100);
    TReplacingFile file(name);
    QIODevice &out = file.Device();
    ASSERT_EQ(out.write("LEN:"), 4);
    const qint64 lengthAt = out.pos();
    ASSERT_EQ(out.write("????"), 4);
    ASSERT_EQ(out.write(body), body.size());
    const qint64 end = out.pos();
    ASSERT_TRUE(out.seek(lengthAt));
    ASSERT_EQ(out.write("1600"), 4);
    ASSERT_TRUE(out.seek(end));
    ASSERT_EQ(out.write("END"), 3);
    file.Commit();

    EXPECT_EQ(bvtest::ReadFile(name), "LEN:1600" + body + "END");
    EXPECT_EQ(bvtest::ModeOf(name), 0600u);
    EXPECT_EQ(Listing(dir.path()), QStringList{"doc.dvf"});
}

// On a disk that is full, or fills up in the middle of a write, the write fails with the system's
// reason; later writes are refused even when they would fit, so a writer that misses one failed
// write cannot pass its file as whole. Commit refuses the file with the file's name and the
// reason, and the old file stays as it was, with nothing beside it.
TEST(ReplacingFile, AWriteTheDiskRefusedFailsTheCommitAndKeepsTheOldFile)
{
    bvtest::TempDir dir;
    const QString name = dir.file("settings.json");
    const QByteArray old = QByteArray("old settings ").repeated(50);
    for (const qint64 freeBytes : {0, 10, 4096}) {
        SCOPED_TRACE(freeBytes);
        WriteWithMode(name, old);
        const QString message = FileErrorOf([&] {
            TReplacingFile file(name);
            {
                const bvtest::ScopedInjectedFileCalls disk(freeBytes);
                EXPECT_EQ(file.Device().write(QByteArray(5000, 'n')), -1);
                EXPECT_EQ(file.Device().errorString(), QStringLiteral("No space left on device"));
            }
            EXPECT_EQ(file.Device().write("more"), -1);
            EXPECT_EQ(file.Device().Failure(), ENOSPC);
            file.Commit();
        });
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("No space left on device"))) << message.toStdString();
        EXPECT_EQ(bvtest::ReadFile(name), old);
        EXPECT_EQ(Listing(dir.path()), QStringList{"settings.json"});
    }
}

// A file its owner made read-only is refused with a message that says so, whoever runs the
// program (root included), also through a link; it stays as it was. Other names in the folder can
// still be written.
TEST(ReplacingFile, AReadOnlyFileIsRefusedAndKeptAsItIs)
{
    bvtest::TempDir dir;
    const QString name = dir.file("vault.bvf");
    const QString link = dir.file("link.bvf");
    WriteWithMode(name, "kept", 0400);
    ASSERT_EQ(::symlink("vault.bvf", QFile::encodeName(link).constData()), 0);
    for (const QString &target : {name, link}) {
        SCOPED_TRACE(target.toStdString());
        const QString message = FileErrorOf([&] { Replace(target, "new"); });
        EXPECT_TRUE(message.contains(name)) << message.toStdString();
        EXPECT_TRUE(message.contains(QStringLiteral("read-only"))) << message.toStdString();
        EXPECT_EQ(bvtest::ReadFile(name), "kept");
        EXPECT_EQ(bvtest::ModeOf(name), 0400u);
        EXPECT_EQ(Listing(dir.path()), (QStringList{"link.bvf", "vault.bvf"}));
    }
    Replace(dir.file("other.bvf"), "saved elsewhere");
    EXPECT_EQ(bvtest::ReadFile(dir.file("other.bvf")), "saved elsewhere");
}

// A symbolic link is written through: the file it names gets the data and the link stays, also
// when that file does not exist yet (a dangling link, relative or absolute, or a chain of them).
// A loop of links is refused.
TEST(ReplacingFile, ALinkIsWrittenThroughAlsoWhenItsFileDoesNotExistYet)
{
    const struct
    {
        const char *what;
        QStringList links; // name -> target pairs, the first name is the one saved
        bool targetExists;
    } cases[] = {
        {"to an existing file", {"vault.bvf", "real/vault.bvf"}, true},
        {"dangling, relative", {"vault.bvf", "real/vault.bvf"}, false},
        {"dangling, absolute", {"vault.bvf", "@/real/vault.bvf"}, false},
        {"a dangling chain", {"vault.bvf", "second.bvf", "second.bvf", "real/vault.bvf"}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bvtest::TempDir dir;
        ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
        const QString real = dir.file("real/vault.bvf");
        if (c.targetExists)
            WriteWithMode(real, "old");
        for (int i = 0; i < c.links.size(); i += 2) {
            QString target = c.links[i + 1];
            target.replace(QLatin1Char('@'), dir.path());
            ASSERT_EQ(
                ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(dir.file(c.links[i])).constData()),
                0);
        }
        Replace(dir.file("vault.bvf"), "written through the link");
        EXPECT_TRUE(QFileInfo(dir.file("vault.bvf")).isSymLink());
        EXPECT_EQ(bvtest::ReadFile(real), "written through the link");
        EXPECT_EQ(bvtest::ModeOf(real), 0600u);
        EXPECT_EQ(Listing(dir.file("real")), QStringList{"vault.bvf"});
    }

    bvtest::TempDir dir;
    ASSERT_EQ(::symlink("b.bvf", QFile::encodeName(dir.file("a.bvf")).constData()), 0);
    ASSERT_EQ(::symlink("a.bvf", QFile::encodeName(dir.file("b.bvf")).constData()), 0);
    const QString message = FileErrorOf([&] { Replace(dir.file("a.bvf"), "data"); });
    EXPECT_TRUE(message.contains(QStringLiteral("Too many levels of symbolic links"))) << message.toStdString();
    EXPECT_EQ(Listing(dir.path()), (QStringList{"a.bvf", "b.bvf"}));
}

} // namespace
