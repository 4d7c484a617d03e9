/*
 * Tests the encryption and decryption of lists of files, on real files in a temporary folder. A
 * request carries the direction, files, destination, cipher and password; ConfirmReplacements may
 * add rows to skip, RunFileCrypt works through the list, and the result is turned into the report
 * and the window's label. That order matters, since skipped rows have to be settled before the
 * run. Most tests call RunFileCrypt directly, one goes through TFileCryptWorker, which does the
 * same work on another thread, and the report tests fill in results by hand without any files.
 */
#include "app/core/file_crypt_job.h"

#include "app/core/file_crypt_worker.h"
#include "file_bytes.h"
#include "random_bytes.h"
#include "support/temp_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <semaphore>

using bv::TFileCryptDirection;
using bv::TFileCryptRequest;
using bv::TFileCryptResult;
using bvtest::Entries;
using bvtest::ReadFile;
using bvtest::WriteFile;

namespace {

class FileCryptJobTest : public ::testing::Test
{
protected:
    // Sources, encrypted files and decrypted files get a folder each, so that listing one of them
    // shows exactly what a run wrote there. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(QDir(FDir.path()).mkpath("in"));
        ASSERT_TRUE(QDir(FDir.path()).mkpath("out"));
        ASSERT_TRUE(QDir(FDir.path()).mkpath("back"));
    }

    QString In(const QString &name) const { return FDir.file("in/" + name); }
    QString Out() const { return FDir.file("out"); }
    QString Back() const { return FDir.file("back"); }

    // The default password has a space inside and is all lower case; the wrong password test
    // changes only its first letter.
    TFileCryptRequest Request(TFileCryptDirection direction, const QStringList &files, const QString &destination,
                              const char *password = "pass word")
    {
        TFileCryptRequest request;
        request.Direction = direction;
        request.Files = files;
        request.Destination = destination;
        request.Cipher = bv::cidSerpent;
        request.Passphrase = password;
        return request;
    }

    bvtest::TempDir FDir;
};

} // namespace

// Just one extension is taken off, in any letter case, and only at the end of the file name.
// "/out.BSF/a.BSF.txt.BSF" becomes "a.BSF.txt": the folder's name and the inner .BSF do not count.
// A destination that ends in a slash does not get a second one.
TEST(FileCryptNames, OnlyTheFileNameLosesTheExtension)
{
    struct Case
    {
        const char *destination;
        const char *source;
        const char *decrypted;
    } cases[] = {
        {"/back", "/out/report.doc.BSF", "/back/report.doc"}, {"/back", "/out/notes.bsf", "/back/notes"},
        {"/x.BSF dir", "/out/a.txt.Bsf", "/x.BSF dir/a.txt"}, {"/back/", "/out.BSF/a.BSF.txt.BSF", "/back/a.BSF.txt"},
        {"/back", "/out/plain.txt", "/back/plain.txt"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(bv::DecryptedFileName(QLatin1String(c.destination), QLatin1String(c.source)),
                  QLatin1String(c.decrypted));
    }
    EXPECT_EQ(bv::EncryptedFileName(QStringLiteral("/D/Out"), QStringLiteral("/src/report.doc")),
              QStringLiteral("/D/Out/report.doc.BSF"));
}

TEST_F(FileCryptJobTest, RoundTripCountsAndReports)
{
    const QStringList names{"a.bin", "b.bin", "empty"};
    QStringList sources;
    for (int i = 0; i < names.size(); ++i) {
        // Gives sizes of 20000, 20777 and 0 bytes, each with its own seed, so that mixed-up
        // contents would be noticed and an empty file is covered.
        WriteFile(In(names[i]), bvtest::RandomBytes(i == 2 ? 0 : 20000 + i * 777, i));
        sources << In(names[i]);
    }
    sources << In("gone"); // queued, then deleted: passed over and not counted
    QStringList started;
    bv::TFileCryptCallbacks callbacks;
    // The row is the index in the request's file list, not a count of files done. The missing file
    // is row 3 and never gets a call.
    callbacks.FileStarted = [&](int row, const QString &name) {
        started << QString::number(row) + ':' + name;
        return true;
    };

    const TFileCryptResult encrypted =
        bv::RunFileCrypt(Request(TFileCryptDirection::Encrypt, sources, Out()), callbacks);
    // Rows counts every queued entry, including the missing file; Count only those that were
    // written.
    EXPECT_EQ(encrypted.Rows, 4);
    EXPECT_EQ(encrypted.Count, 3);
    EXPECT_TRUE(encrypted.Error.isEmpty());
    EXPECT_EQ(started, (QStringList{"0:a.bin", "1:b.bin", "2:empty"}));
    EXPECT_EQ(Entries(Out()), (QStringList{"a.bin.BSF", "b.bin.BSF", "empty.BSF"}));
    // An empty source leaves just the head: 23 bytes of header text, 4 for the cipher number and
    // 32 more, which makes 59. The odd.BSF file in the next test is put together the same way.
    EXPECT_EQ(QFileInfo(Out() + "/empty.BSF").size(), 59);
    EXPECT_EQ(bv::FileCryptReport(TFileCryptDirection::Encrypt, encrypted),
              QStringLiteral("3 file(s) encrypted.\r\n\r\nThe file(s) were saved in the destination folder with a file "
                             "extension of .BSF"));
    EXPECT_EQ(bv::FileCryptDoneText(TFileCryptDirection::Encrypt, encrypted),
              QStringLiteral("Encryption Complete: 3 file(s)"));

    QStringList secured;
    for (const QString &name : names)
        secured << Out() + '/' + name + ".BSF";
    // Run without callbacks, which are optional.
    const TFileCryptResult decrypted = bv::RunFileCrypt(Request(TFileCryptDirection::Decrypt, secured, Back()));
    EXPECT_EQ(decrypted.Count, 3);
    for (const QString &name : names)
        EXPECT_EQ(ReadFile(Back() + '/' + name), ReadFile(In(name))) << name.toStdString();
    EXPECT_EQ(bv::FileCryptReport(TFileCryptDirection::Decrypt, decrypted),
              QStringLiteral("3 file(s) decrypted.\r\n\r\nThe file(s) were saved in the destination folder without a "
                             "file extension of .BSF"));
}

TEST_F(FileCryptJobTest, DecryptionPassesOverWhatItCannotRead)
{
    WriteFile(In("a"), "first");
    WriteFile(In("b"), "second");
    ASSERT_EQ(bv::RunFileCrypt(Request(TFileCryptDirection::Encrypt, {In("a"), In("b")}, Out())).Count, 2);
    // Ten bytes, well below the 59 of a head.
    WriteFile(Out() + "/short.BSF", "0123456789");

    // Wrong password: every file fails the key check.
    const TFileCryptResult wrong = bv::RunFileCrypt(
        Request(TFileCryptDirection::Decrypt, {Out() + "/a.BSF", Out() + "/b.BSF"}, Back(), "Pass word"));
    EXPECT_EQ(wrong.Count, 0);
    EXPECT_EQ(bv::FileCryptReport(TFileCryptDirection::Decrypt, wrong),
              QStringLiteral("No file(s) decrypted.\r\n\r\nThis is probably due to the wrong data format or incorrect "
                             "password.\r\n\r\nThese files were not decrypted:\r\n"
                             "a.BSF: wrong password, or the file is damaged\r\n"
                             "b.BSF: wrong password, or the file is damaged"));
    // A file that fails the key check must not leave even an empty target behind.
    EXPECT_TRUE(Entries(Back()).isEmpty());

    // A file too short for the head and one that names no known cipher are passed over, each
    // named in the report with its reason; the rest is still done.
    QByteArray unknownCipher = QByteArrayLiteral("Nolt - BV.SFile v1.0 - ");
    // The length is passed explicitly because the number contains zero bytes, at the first of
    // which a plain string would end. It reads as 99 in little-endian order, which is no known
    // cipher, and the report gives that as the reason instead of a wrong password.
    unknownCipher += QByteArray("\x63\0\0\0", 4) + QByteArray(32, '\0') + "body";
    WriteFile(Out() + "/odd.BSF", unknownCipher);
    const TFileCryptResult mixed = bv::RunFileCrypt(
        Request(TFileCryptDirection::Decrypt,
                {Out() + "/a.BSF", Out() + "/short.BSF", Out() + "/odd.BSF", Out() + "/b.BSF"}, Back()));
    // The good files stand first and last with the two bad ones between them, so a count of 2
    // shows that the run carried on after each failure.
    EXPECT_EQ(mixed.Count, 2);
    EXPECT_EQ(bv::FileCryptReport(TFileCryptDirection::Decrypt, mixed),
              QStringLiteral("2 out of 4 file(s) decrypted.\r\n\r\nSome files could not be decrypted due to the wrong "
                             "data format or incorrect password.\r\n\r\nThese files were not decrypted:\r\n"
                             "short.BSF: not a Brimvane secured file\r\n"
                             "odd.BSF: made with an unknown encryption method"));
    EXPECT_EQ(ReadFile(Back() + "/b"), QByteArray("second"));
    EXPECT_FALSE(QFileInfo::exists(Back() + "/odd"));
}

// A run that wrote nothing says why, never that files were saved; the window's label claims no
// completed run when no file was tried, and agrees with the report.
TEST(FileCryptReports, ARunThatWroteNothingSaysWhy)
{
    // Sets just the two counts; nothing was written and no failure is listed, so the wording has
    // to follow from rows, skipped rows and direction.
    const auto result = [](int rows, int skipped) {
        TFileCryptResult r;
        r.Rows = rows;
        r.Skipped = skipped;
        return r;
    };
    // Expected only where at least one row was skipped; the case with 1 row and 0 skipped ends
    // without it.
    const QString kept = QStringLiteral("\r\n\r\nThe files of the same names in the destination folder were kept.");
    // Rows that were neither written nor skipped are read differently by direction. With 3 rows
    // and 1 skipped, encryption reports the other 2 as no longer on the disk, while decryption
    // takes them as tried and unreadable and calls the run complete.
    struct Case
    {
        TFileCryptDirection direction;
        TFileCryptResult result;
        QString label;
        QString report;
    } cases[] = {
        {TFileCryptDirection::Encrypt, result(2, 2), QStringLiteral("No file was encrypted: 2 skipped."),
         QStringLiteral("No file was encrypted: 2 skipped.") + kept},
        {TFileCryptDirection::Encrypt, result(1, 0), QStringLiteral("No file was encrypted: 1 no longer on the disk."),
         QStringLiteral("No file was encrypted: 1 no longer on the disk.")},
        {TFileCryptDirection::Encrypt, result(3, 1),
         QStringLiteral("No file was encrypted: 1 skipped, 2 no longer on the disk."),
         QStringLiteral("No file was encrypted: 1 skipped, 2 no longer on the disk.") + kept},
        {TFileCryptDirection::Decrypt, result(2, 2), QStringLiteral("No file was decrypted: 2 skipped."),
         QStringLiteral("No file was decrypted: 2 skipped.") + kept},
        // Files were tried and none could be read: the run completed.
        {TFileCryptDirection::Decrypt, result(3, 1), QStringLiteral("Decryption Complete: 0 file(s)"),
         QStringLiteral("No file(s) decrypted.\r\n\r\nThis is probably due to the wrong data format or incorrect "
                        "password.\r\n\r\n1 file(s) skipped: the file of the same name in the destination folder "
                        "was kept.")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(bv::FileCryptReport(c.direction, c.result), c.report) << c.report.toStdString();
        EXPECT_EQ(bv::FileCryptDoneText(c.direction, c.result), c.label) << c.report.toStdString();
    }
}

// A long list of files passed over names the first ones and says how many more there were.
TEST(FileCryptReports, ALongListOfFailuresEndsWithHowManyMore)
{
    // The numbers add up: one file done and FailuresNamed + 2 failures make FailuresNamed + 3
    // rows. The report names the first FailuresNamed of them and sums up the remaining 2 in its
    // last line.
    TFileCryptResult result;
    result.Rows = bv::FailuresNamed + 3;
    result.Count = 1;
    for (int i = 0; i < bv::FailuresNamed + 2; ++i)
        result.Failures.push_back({QStringLiteral("f%1.BSF").arg(i), bv::SecuredFileStatus::WrongPassword});
    const QStringList lines = bv::FileCryptReport(TFileCryptDirection::Decrypt, result).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.filter(QStringLiteral(".BSF: wrong password")).size(), bv::FailuresNamed);
    EXPECT_EQ(lines.back(), QStringLiteral("... and 2 more"));
}

TEST_F(FileCryptJobTest, FileErrorStopsTheRunAndKeepsWhatWasDone)
{
    WriteFile(In("a"), "first");
    WriteFile(In("b"), "second");
    // The second file's target is a folder of that name, which cannot be replaced by a file.
    ASSERT_TRUE(QDir(Out()).mkpath("b.BSF/inside"));
    // The first file is queued again behind the failing one. A run that went on after the error
    // would reach it, and Count would no longer be 1.
    const TFileCryptResult result =
        bv::RunFileCrypt(Request(TFileCryptDirection::Encrypt, {In("a"), In("b"), In("a")}, Out()));
    EXPECT_EQ(result.Count, 1);
    EXPECT_FALSE(result.Error.isEmpty());
    // The error has to name the target that could not be written, as the user sees nothing else to
    // tell which file it was.
    EXPECT_TRUE(result.Error.contains("b.BSF")) << result.Error.toStdString();
    EXPECT_TRUE(QFileInfo(Out() + "/a.BSF").isFile());
}

TEST_F(FileCryptJobTest, CancelLeavesNothingOfTheCurrentFile)
{
    WriteFile(In("small"), "done before the cancel");
    const QByteArray big = bvtest::RandomBytes(3 << 20, 5);
    WriteFile(In("big"), big);
    bv::TFileCryptCallbacks callbacks;
    // Returning false asks the run to stop. The small file stays far below 1 MiB and completes;
    // the big one has 3 MiB and is stopped part of the way through.
    callbacks.Progress = [](qint64 done, qint64) { return done < (1 << 20); };
    const TFileCryptResult result = bv::RunFileCrypt(
        Request(TFileCryptDirection::Encrypt, {In("small"), In("big"), In("small")}, Out()), callbacks);
    EXPECT_TRUE(result.Cancelled);
    EXPECT_EQ(result.Count, 1);
    // The unfinished target of the big file is gone and the finished one stays. The third entry
    // was never started, or Count would be 2.
    EXPECT_EQ(Entries(Out()), QStringList{"small.BSF"});
    EXPECT_EQ(ReadFile(In("big")), big); // the source is only read
    EXPECT_EQ(bv::FileCryptDoneText(TFileCryptDirection::Encrypt, result),
              QStringLiteral("Encryption Cancelled: 1 file(s)"));
}

// Shows that the run does not block the event thread and that a cancel reaches it inside a file.
// Two semaphores fix the order, so the outcome does not depend on how fast the machine encrypts.
TEST_F(FileCryptJobTest, WorkerRunsOffTheEventThreadAndCancels)
{
    const QByteArray big = bvtest::RandomBytes(4 << 20, 6);
    WriteFile(In("big"), big);
    bv::TFileCryptWorker worker;
    // The run releases reached when it is inside the file and then waits on release, which the
    // test gives only after it has cancelled.
    std::binary_semaphore reached(0), release(0);
    bool held = false;
    worker.OnRunStep = [&](qint64, qint64) {
        // Only the first step is held; the test releases just once, so a second wait would never
        // end.
        if (!held) {
            held = true;
            reached.release();
            release.acquire();
        }
    };
    QStringList started;
    int progressSignals = 0;
    bool finished = false;
    // The signals are connected before Start, so that the first ones cannot be missed.
    QObject::connect(&worker, &bv::TFileCryptWorker::FileStarted, [&](int, const QString &name) { started << name; });
    QObject::connect(&worker, &bv::TFileCryptWorker::Progress, [&](qint64, qint64) { ++progressSignals; });
    QObject::connect(&worker, &bv::TFileCryptWorker::Finished, [&] { finished = true; });

    worker.Start(Request(TFileCryptDirection::Encrypt, {In("big")}, Out()));
    EXPECT_TRUE(worker.Running());
    // The run is held inside the file; this thread goes on handling events meanwhile.
    ASSERT_TRUE(reached.try_acquire_for(std::chrono::seconds(20)));
    // The signal about the started file is delivered by handling events, so the list can be
    // checked only after this call.
    QCoreApplication::processEvents();
    EXPECT_EQ(started, QStringList{"big"});
    // Cancelled while the run is still held. If the release came first, the run might finish the
    // file before it noticed the cancel.
    worker.Cancel();
    release.release();

    QElapsedTimer timer;
    timer.start();
    // Finished also needs the event loop, so the test keeps handling events until it arrives or 20
    // seconds are over.
    while (!finished && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_TRUE(finished);
    EXPECT_FALSE(worker.Running());
    EXPECT_TRUE(worker.Result().Cancelled);
    EXPECT_EQ(worker.Result().Count, 0);
    EXPECT_GE(progressSignals, 1);
    EXPECT_TRUE(Entries(Out()).isEmpty());
}

// Only files that would replace one are asked about: a file already in the destination, and the
// second of two queued files of the same name, which the first would otherwise be lost to. A
// folder in the way is no file to replace (the run reports it). Skipped rows are left out and
// counted.
TEST_F(FileCryptJobTest, ReplacementsAreAskedAboutBeforeTheRun)
{
    ASSERT_TRUE(QDir(FDir.path()).mkpath("in2"));
    WriteFile(In("a.txt"), "new a");
    WriteFile(In("b.txt"), "new b");
    WriteFile(In("c.txt"), "new c");
    WriteFile(FDir.file("in2/b.txt"), "other b");
    WriteFile(Out() + "/a.txt.BSF", "old a");
    ASSERT_TRUE(QDir(Out()).mkpath("c.txt.BSF"));
    // The rows are 0 a.txt, 1 b.txt, 2 the other b.txt, 3 c.txt and 4 a source that does not
    // exist. Only rows 0 and 2 would replace a file: row 0 one on the disk, row 2 the one that row
    // 1 is going to write.
    TFileCryptRequest request =
        Request(TFileCryptDirection::Encrypt,
                {In("a.txt"), In("b.txt"), FDir.file("in2/b.txt"), In("c.txt"), In("none")}, Out());
    QStringList asked;
    // Builds a callback that notes the target's name and gives the same answer every time. The
    // answer is captured by value because the parameter is gone once the builder returns.
    auto answer = [&](bv::TReplaceAnswer given) {
        return [&asked, given](const QString &target) {
            asked << QFileInfo(target).fileName();
            return given;
        };
    };
    // The first Cancel ends the questions, so b.txt.BSF is not asked about and the caller learns
    // that it must not run.
    EXPECT_FALSE(bv::ConfirmReplacements(request, answer(bv::TReplaceAnswer::Cancel)));
    EXPECT_EQ(asked, QStringList{"a.txt.BSF"});

    asked.clear();
    // The request is used again, so the rows of an earlier round are cleared first.
    request.SkippedRows.clear();
    EXPECT_TRUE(bv::ConfirmReplacements(request, answer(bv::TReplaceAnswer::Skip)));
    EXPECT_EQ(asked, (QStringList{"a.txt.BSF", "b.txt.BSF"}));
    EXPECT_EQ(request.SkippedRows, (std::set<int>{0, 2}));

    // Takes off the last two rows, the missing source and then c.txt; rows 0 to 2 keep their
    // numbers, on which SkippedRows depends.
    request.Files.removeLast(); // the c.txt.BSF folder stops the run
    request.Files.removeLast();
    const TFileCryptResult result = bv::RunFileCrypt(request);
    EXPECT_TRUE(result.Error.isEmpty()) << result.Error.toStdString();
    // Of the three rows left, 0 and 2 are skipped and only row 1 is written.
    EXPECT_EQ(result.Count, 1);
    EXPECT_EQ(result.Skipped, 2);
    EXPECT_EQ(ReadFile(Out() + "/a.txt.BSF"), "old a");

    asked.clear();
    request.SkippedRows.clear();
    // One question settles the rest. By now the run above has put b.txt.BSF on the disk too, yet
    // only a.txt.BSF is asked about and no row is skipped.
    EXPECT_TRUE(bv::ConfirmReplacements(request, answer(bv::TReplaceAnswer::ReplaceAll)));
    EXPECT_EQ(asked, QStringList{"a.txt.BSF"});
    EXPECT_TRUE(request.SkippedRows.empty());
}
