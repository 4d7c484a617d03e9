#include "app/ui/decrypt_files_form.h"
#include "app/ui/encrypt_files_form.h"
#include "app/ui/sel_disk_folder_form.h"

#include "app/core/file_bytes.h"
#include "app/core/random_bytes.h"
#include "dialog_test_env.h"
#include "keyboard_walk.h"
#include "kit/kit_pixels.h"
#include "modal_script.h"
#include "support/temp_dir.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTreeView>

#include <semaphore>
#include <utility>

using bv::TDecryptFilesForm;
using bv::TEncryptFilesForm;
using bv::TFileToolForm;
using bvtest::Entries;
using bvtest::ReadFile;
using bvtest::WriteFile;

namespace {

// What a source file looks like before a run, to show the run left it alone.
struct FileState
{
    QByteArray Digest;
    QDateTime Modified;
    bool operator==(const FileState &) const = default;
};

// Presses a button of a modal box the script answers.
void Press(QWidget *box, const char *name)
{
    auto *button = box->findChild<QPushButton *>(QLatin1String(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

FileState StateOf(const QString &name)
{
    return {QCryptographicHash::hash(ReadFile(name), QCryptographicHash::Sha256), QFileInfo(name).lastModified()};
}

class FileToolFormTest : public bvtest::DialogTest
{
protected:
    void SetUp() override
    {
        for (const char *dir : {"in", "out", "back"})
            ASSERT_TRUE(QDir(FDir.path()).mkpath(dir));
    }

    QString In(const QString &name) const { return FDir.file("in/" + name); }
    QString Out() const { return FDir.file("out"); }
    QString Back() const { return FDir.file("back"); }

    // Queues files through "&Add file(s)" and picks the destination through the picker.
    void Prepare(TFileToolForm &form, const QStringList &files, const QString &destination)
    {
        FDialogs->AnswerOpenFiles(files);
        form.TeButton1->click();
        form.OnSelectFolder = [destination](const QString &, const QString &, QString &path) {
            path = destination;
            return true;
        };
        form.TeEditButton1Click();
    }

    // Presses start and waits for the run to end.
    void Run(TFileToolForm &form)
    {
        ASSERT_TRUE(form.OkButton->isEnabled());
        form.OkButton->click();
        ASSERT_TRUE(bvtest::WaitUntil([&] { return !form.Running(); }));
    }

    QString LastMessage() const { return FMessages.Shown().empty() ? QString() : FMessages.Shown().back().Text; }

    bvtest::TempDir FDir;
};

} // namespace

TEST_F(FileToolFormTest, EveryCipherRoundTripsThreeFiles)
{
    const QStringList names{"empty.txt", "odd.bin", "large.dat"};
    QStringList sources;
    for (int i = 0; i < names.size(); ++i) {
        WriteFile(In(names[i]), bvtest::RandomBytes(i == 0 ? 0 : i == 1 ? 8193 : 300001, i));
        sources << In(names[i]);
    }
    std::vector<FileState> before;
    for (const QString &source : sources)
        before.push_back(StateOf(source));

    for (int cipher = 0; cipher < 10; ++cipher) {
        SCOPED_TRACE(cipher);
        QDir(Out()).removeRecursively();
        QDir(Back()).removeRecursively();
        QDir().mkpath(Out());
        QDir().mkpath(Back());

        TEncryptFilesForm encrypt(QStringLiteral("ann"));
        encrypt.show();
        Prepare(encrypt, sources, Out());
        encrypt.TeComboBox1->setCurrentIndex(cipher);
        encrypt.ValueEdit->setText(QStringLiteral("Secret \u00e9 1"));
        encrypt.Edit1->setText(QStringLiteral("Secret \u00e9 1"));
        Run(encrypt);
        EXPECT_EQ(LastMessage(), QStringLiteral("3 file(s) encrypted.\r\n\r\nThe file(s) were saved in the destination "
                                                "folder with a file extension of .BSF"));
        EXPECT_EQ(encrypt.Label1->text(), QStringLiteral("Encryption Complete: 3 file(s)"));
        EXPECT_EQ(encrypt.ProgressBar1->value(), 0);
        QStringList secured;
        for (const QString &name : names) {
            secured << Out() + '/' + name + ".BSF";
            EXPECT_EQ(QFileInfo(secured.back()).size(), QFileInfo(In(name)).size() + 59) << name.toStdString();
            EXPECT_EQ(ReadFile(secured.back()).mid(23, 4), QByteArray(1, char(cipher + 1)) + QByteArray(3, 0));
        }

        TDecryptFilesForm decrypt(QStringLiteral("ann"));
        decrypt.show();
        Prepare(decrypt, secured, Back());
        decrypt.ValueEdit->setText(QStringLiteral("Secret \u00e9 1"));
        Run(decrypt);
        EXPECT_EQ(LastMessage(), QStringLiteral("3 file(s) decrypted.\r\n\r\nThe file(s) were saved in the destination "
                                                "folder without a file extension of .BSF"));
        for (const QString &name : names)
            EXPECT_EQ(ReadFile(Back() + '/' + name), ReadFile(In(name))) << name.toStdString();
    }
    for (qsizetype i = 0; i < sources.size(); ++i)
        EXPECT_TRUE(StateOf(sources[i]) == before[i]) << "source changed: " << sources[i].toStdString();
    EXPECT_EQ(FMessages.Unanswered(), 20); // the reports, answered by their OK
}

// The report of a decryption names every file it passed over and why: each file with the wrong
// password, and in a partly done run the one file that is no secured file at all.
TEST_F(FileToolFormTest, WrongPasswordAndUnreadableFilesAreNamed)
{
    WriteFile(In("a.txt"), "alpha");
    WriteFile(In("b.txt"), "beta");
    TEncryptFilesForm encrypt(QStringLiteral("ann"));
    Prepare(encrypt, {In("a.txt"), In("b.txt")}, Out());
    encrypt.ValueEdit->setText(QStringLiteral("right"));
    encrypt.Edit1->setText(QStringLiteral("right"));
    Run(encrypt);

    TDecryptFilesForm decrypt(QStringLiteral("ann"));
    Prepare(decrypt, {Out() + "/a.txt.BSF", Out() + "/b.txt.BSF"}, Back());
    decrypt.ValueEdit->setText(QStringLiteral("wrong"));
    Run(decrypt);
    ASSERT_FALSE(FMessages.Shown().empty());
    EXPECT_EQ(FMessages.Shown().back().Kind, bv::platform::mkInformation);
    EXPECT_EQ(LastMessage(),
              QStringLiteral("No file(s) decrypted.\r\n\r\nThis is probably due to the wrong data format "
                             "or incorrect password.\r\n\r\nThese files were not decrypted:\r\n"
                             "a.txt.BSF: wrong password, or the file is damaged\r\n"
                             "b.txt.BSF: wrong password, or the file is damaged"));
    EXPECT_EQ(decrypt.Label1->text(), QStringLiteral("Decryption Complete: 0 file(s)"));
    EXPECT_TRUE(Entries(Back()).isEmpty());

    WriteFile(In("notes.BSF"), "plain text, not secured");
    TDecryptFilesForm partly(QStringLiteral("ann"));
    Prepare(partly, {Out() + "/a.txt.BSF", In("notes.BSF"), Out() + "/b.txt.BSF"}, Back());
    partly.ValueEdit->setText(QStringLiteral("right"));
    Run(partly);
    EXPECT_TRUE(LastMessage().startsWith(QStringLiteral("2 out of 3 file(s) decrypted.")))
        << LastMessage().toStdString();
    EXPECT_TRUE(LastMessage().endsWith(
        QStringLiteral("These files were not decrypted:\r\nnotes.BSF: not a Brimvane secured file")))
        << LastMessage().toStdString();
}

TEST_F(FileToolFormTest, StartNeedsFilesAnExistingFolderAndMatchingPasswords)
{
    WriteFile(In("a.txt"), "alpha");
    TEncryptFilesForm form(QString{});
    EXPECT_FALSE(form.TeButton2->isEnabled());
    EXPECT_FALSE(form.TeButton3->isEnabled());
    EXPECT_FALSE(form.OkButton->isEnabled());
    Prepare(form, {In("a.txt")}, Out());
    EXPECT_TRUE(form.TeButton3->isEnabled());
    EXPECT_FALSE(form.TeButton2->isEnabled()); // nothing selected yet

    struct Case
    {
        const char *password;
        const char *again;
        const char *destination; // relative to the test folder
        bool enabled;
    } cases[] = {
        {"Secret", "Secret", "out", true},      {"Secret", "secret", "out", false}, {"", "", "out", false},
        {"Secret", "Secret", "nowhere", false}, {"Secret", "", "out", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.password + std::string("/") + c.again + "/" + c.destination);
        form.ValueEdit->setText(QLatin1String(c.password));
        form.Edit1->setText(QLatin1String(c.again));
        form.TeEditButton1->setText(FDir.file(QLatin1String(c.destination)));
        EXPECT_EQ(form.OkButton->isEnabled(), c.enabled);
    }

    form.vst->setCurrentIndex(form.vst->model()->index(0, 1));
    EXPECT_TRUE(form.TeButton2->isEnabled());
    form.TeButton2->click();
    EXPECT_TRUE(form.Queue().empty());
    EXPECT_FALSE(form.TeButton3->isEnabled());
    EXPECT_FALSE(form.OkButton->isEnabled());
}

TEST_F(FileToolFormTest, StartRefusesWhatTheButtonsLetThrough)
{
    WriteFile(In("a.txt"), "alpha");
    TEncryptFilesForm form(QString{});
    Prepare(form, {In("a.txt")}, Out());
    struct Case
    {
        QString password;
        QString again;
        int cipher;
        const char *message;
        const char *topic;
    } cases[] = {
        {"x", "x", -1, "Please choose an encryption type.", "::/Application Dialog Messages\\Must have a username.htm"},
        {"   ", "   ", 0, "You must enter a password.", "::/Application Dialog Messages\\Must have a username.htm"},
        {"\u0436\u0436", "\u0436\u0436", 0, "The password contains characters that cannot be used in a password.",
         "::/Application Dialog Messages\\Must have a username.htm"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        form.ValueEdit->setText(c.password);
        form.Edit1->setText(c.again);
        form.TeComboBox1->setCurrentIndex(c.cipher);
        form.OkButtonClick();
        EXPECT_FALSE(form.Running());
        ASSERT_FALSE(FMessages.Shown().empty());
        EXPECT_EQ(FMessages.Shown().back().Kind, bv::platform::mkError);
        EXPECT_TRUE(LastMessage().startsWith(QLatin1String(c.message))) << LastMessage().toStdString();
        EXPECT_EQ(FMessages.Shown().back().HelpTopic, QLatin1String(c.topic));
    }
    EXPECT_TRUE(Entries(Out()).isEmpty());
}

TEST_F(FileToolFormTest, StateIsKeptPerUser)
{
    WriteFile(In("a.txt"), "alpha");
    WriteFile(In("b.txt"), "beta");
    const QString key = QStringLiteral("Software\\Brimvane 1.90\\ann\\EncryptFiles");
    {
        TEncryptFilesForm form(QStringLiteral("ann"));
        form.show();
        Prepare(form, {In("b.txt"), In("a.txt")}, Out());
        form.TeComboBox1->setCurrentIndex(4);
        form.ValueEdit->setText(QStringLiteral("never stored"));
        form.vstHeaderClick(bv::fqcFilename); // the sort column already: flips to descending
        form.vst->header()->resizeSection(bv::fqcDate, 111);
        form.CancelButton->click();
    }
    EXPECT_EQ(Registry().ReadInteger(key, "MRU.Count"), 2);
    EXPECT_EQ(Registry().ReadString(key, "MRU0"), QFileInfo(In("b.txt")).absoluteFilePath());
    EXPECT_EQ(Registry().ReadInteger(key, "Enc.Method"), 4);
    EXPECT_EQ(Registry().ReadInteger(key, "vst.Header.SortColumn"), 1);
    EXPECT_EQ(Registry().ReadInteger(key, "vst.Header.SortDirection"), 1);
    EXPECT_EQ(Registry().ReadInteger(key, "vst.ListViewColWid.2"), 111);
    EXPECT_EQ(Registry().ReadString(key, "LastSaveFolder"), Out());
    EXPECT_EQ(Registry().ReadBool(key, "MainWindow.Maximized"), false);
    for (const QString &name : Registry().ValueNames(key))
        EXPECT_NE(Registry().ReadString(key, name), QStringLiteral("never stored")) << name.toStdString();

    QFile::remove(In("a.txt"));
    TEncryptFilesForm again(QStringLiteral("ann"));
    again.show();
    ASSERT_EQ(again.Queue().size(), 1u);
    EXPECT_EQ(again.Queue()[0].FileName, QFileInfo(In("b.txt")).absoluteFilePath());
    EXPECT_EQ(again.TeComboBox1->currentIndex(), 4);
    EXPECT_EQ(again.TeEditButton1->text(), Out());
    EXPECT_EQ(again.vst->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(again.vst->header()->sectionSize(bv::fqcDate), 111);
    EXPECT_TRUE(again.ValueEdit->text().isEmpty());

    // The decryption dialog keeps its own state, and nobody's without a user.
    TDecryptFilesForm other(QStringLiteral("ann"));
    EXPECT_TRUE(other.Queue().empty());
    TDecryptFilesForm nobody(QString{});
    nobody.CancelButton->click();
    EXPECT_EQ(Registry().SubKeys(QStringLiteral("Software\\Brimvane 1.90")), QStringList{"ann"});
}

TEST_F(FileToolFormTest, CancelDuringARunKeepsTheWindowAndDropsThePartialFile)
{
    bvtest::DefaultBlue blue;
    WriteFile(In("a_small.txt"), "done first");
    WriteFile(In("big.bin"), bvtest::RandomBytes(12 << 20, 9));
    const FileState bigBefore = StateOf(In("big.bin"));
    TEncryptFilesForm form(QStringLiteral("ann"));
    form.show();
    Prepare(form, {In("a_small.txt"), In("big.bin")}, Out());
    form.ValueEdit->setText(QStringLiteral("pw"));
    form.Edit1->setText(QStringLiteral("pw"));

    // Hold the run inside the big file until the window has been looked at.
    std::binary_semaphore reached(0), release(0);
    int steps = 0;
    form.Worker().OnRunStep = [&](qint64 done, qint64 total) {
        if (total > (1 << 20) && ++steps == 3) {
            reached.release();
            release.acquire();
        }
        (void)done;
    };
    form.OkButton->click();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return reached.try_acquire(); }));
    // The window keeps handling events while the run is held.
    ASSERT_TRUE(bvtest::WaitUntil([&] { return form.Label1->text() == QStringLiteral("Encrypting big.bin..."); }));
    QApplication::processEvents();
    EXPECT_GT(form.ProgressBar1->value(), form.ProgressBar1->maximum() / 2);
    EXPECT_LT(form.ProgressBar1->value(), form.ProgressBar1->maximum());
    EXPECT_EQ(form.CancelButton->text(), QStringLiteral("&Cancel"));
    EXPECT_FALSE(form.OkButton->isEnabled());
    EXPECT_FALSE(form.TeButton1->isEnabled());
    bvtest::SaveScreenshot(&form, QStringLiteral("encrypt_files_running"));

    form.CancelButton->click();
    EXPECT_TRUE(form.isVisible());
    release.release();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !form.Running(); }));
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Encryption Cancelled: 1 file(s)"));
    EXPECT_EQ(form.CancelButton->text(), QStringLiteral("&Close"));
    EXPECT_TRUE(form.OkButton->isEnabled());
    EXPECT_TRUE(FMessages.Shown().empty());
    EXPECT_EQ(Entries(Out()), QStringList{"a_small.txt.BSF"});
    EXPECT_TRUE(StateOf(In("big.bin")) == bigBefore);
    form.CancelButton->click();
    EXPECT_FALSE(form.isVisible());
}

// A 200-character file name: the label says which file runs with the name's middle cut out and
// the whole name as its tool tip, the queue offers the whole path as a tool tip too, and the
// window keeps its size throughout.
TEST_F(FileToolFormTest, ALongFileNameIsCutInTheMiddleAndTheWindowKeepsItsSize)
{
    const QString name = QStringLiteral("annual-statement-") + QString(179, QLatin1Char('x')) + QStringLiteral(".pdf");
    ASSERT_EQ(name.size(), 200);
    WriteFile(In(name), bvtest::RandomBytes(4 << 20, 5));
    TEncryptFilesForm form(QStringLiteral("ann"));
    form.show();
    QApplication::processEvents();
    const QSize size = form.size();
    Prepare(form, {In(name)}, Out());
    form.ValueEdit->setText(QStringLiteral("pw"));
    form.Edit1->setText(QStringLiteral("pw"));
    const QModelIndex queued = form.vst->model()->index(0, 1);
    EXPECT_EQ(queued.data(Qt::ToolTipRole).toString(), QDir::toNativeSeparators(In(name)));

    std::binary_semaphore reached(0), release(0);
    int steps = 0;
    form.Worker().OnRunStep = [&](qint64, qint64) {
        if (++steps == 2) {
            reached.release();
            release.acquire();
        }
    };
    // The run goes on however the checks below end.
    bool released = false;
    const auto letGo = [&] {
        if (!std::exchange(released, true))
            release.release();
    };
    const auto letGoAtEnd = qScopeGuard(letGo);
    form.OkButton->click();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return reached.try_acquire(); }));
    const QString busy = QStringLiteral("Encrypting ") + name + QStringLiteral("...");
    ASSERT_TRUE(bvtest::WaitUntil([&] { return form.Label1->toolTip() == busy; }));
    QApplication::processEvents();
    const QString shown = form.Label1->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Encrypting annual-statement-"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".pdf..."))) << shown.toStdString();
    EXPECT_LT(shown.size(), busy.size());
    EXPECT_LE(form.Label1->fontMetrics().horizontalAdvance(shown), form.Label1->contentsRect().width());
    EXPECT_EQ(form.size(), size);
    bvtest::SaveScreenshot(&form, QStringLiteral("encrypt_files_long_name"));
    letGo();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !form.Running(); }));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Encryption Complete: 1 file(s)"));
    EXPECT_TRUE(form.Label1->toolTip().isEmpty());
    EXPECT_EQ(form.size(), size);

    // The question before replacing the secured file cuts the name too, and stays narrow.
    form.Worker().OnRunStep = nullptr;
    bvtest::ModalScript script;
    script.Then([&](QWidget *box) {
        auto *question = box->findChild<QLabel *>(QStringLiteral("MessageLabel"));
        EXPECT_TRUE(question->text().contains(QStringLiteral("\"annual-statement-"))) << question->text().toStdString();
        EXPECT_TRUE(question->text().contains(QStringLiteral(".pdf.BSF\"."))) << question->text().toStdString();
        EXPECT_EQ(question->toolTip(), QDir::toNativeSeparators(Out() + '/' + name + ".BSF"));
        EXPECT_LT(box->width(), size.width());
        Press(box, "CancelButton");
    });
    Run(form);
    EXPECT_TRUE(script.Done());
}

// Encrypting again into the same folder: Cancel at the question runs nothing and the last run's
// result goes from the window; skipping every file says that nothing was encrypted and why.
TEST_F(FileToolFormTest, ARunThatEncryptsNothingSaysWhy)
{
    WriteFile(In("a.txt"), "first");
    WriteFile(In("b.txt"), "second");
    TEncryptFilesForm form(QStringLiteral("ann"));
    form.show();
    Prepare(form, {In("a.txt"), In("b.txt")}, Out());
    form.ValueEdit->setText(QStringLiteral("pw"));
    form.Edit1->setText(QStringLiteral("pw"));
    Run(form);
    ASSERT_EQ(form.Label1->text(), QStringLiteral("Encryption Complete: 2 file(s)"));

    const size_t reports = FMessages.Shown().size();
    {
        bvtest::ModalScript script;
        script.Then([](QWidget *box) { Press(box, "CancelButton"); });
        Run(form);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Ready"));
    EXPECT_EQ(FMessages.Shown().size(), reports);

    {
        bvtest::ModalScript script;
        script.Then([](QWidget *box) { Press(box, "SkipButton"); }).Then([](QWidget *box) {
            Press(box, "SkipButton");
        });
        Run(form);
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(LastMessage(), QStringLiteral("No file was encrypted: 2 skipped.\r\n\r\nThe files of the same names in "
                                            "the destination folder were kept."));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("No file was encrypted: 2 skipped."));
}

// Decrypting again over files edited since: each file of the same name is asked about (Skip keeps
// it, Replace and Replace all write over it, Cancel runs nothing), and the report says what was
// skipped.
TEST_F(FileToolFormTest, DecryptAsksBeforeReplacingAFileOfTheSameName)
{
    const QStringList names{"a.txt", "b.txt", "c.txt", "d.txt"};
    QStringList secured;
    for (const QString &name : names) {
        WriteFile(In(name), "original " + name.toLatin1());
        secured << Out() + '/' + name + ".BSF";
    }
    TEncryptFilesForm encrypt(QStringLiteral("ann"));
    Prepare(encrypt, {In("a.txt"), In("b.txt"), In("c.txt"), In("d.txt")}, Out());
    encrypt.ValueEdit->setText(QStringLiteral("pw"));
    encrypt.Edit1->setText(QStringLiteral("pw"));
    Run(encrypt);

    TDecryptFilesForm decrypt(QStringLiteral("ann"));
    decrypt.show();
    Prepare(decrypt, secured, Back());
    decrypt.ValueEdit->setText(QStringLiteral("pw"));
    Run(decrypt);
    auto back = [&](const QString &name) { return ReadFile(Back() + '/' + name); };
    auto editAll = [&] {
        for (const QString &name : names)
            WriteFile(Back() + '/' + name, "edited " + name.toLatin1());
    };

    // Cancel at the first question: nothing runs, nothing changes.
    editAll();
    const size_t reports = FMessages.Shown().size();
    {
        bvtest::ModalScript script;
        script.Then([](QWidget *box) { Press(box, "CancelButton"); });
        Run(decrypt);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(',').toStdString();
    }
    for (const QString &name : names)
        EXPECT_EQ(back(name), "edited " + name.toLatin1());
    EXPECT_EQ(FMessages.Shown().size(), reports);

    // Skip, Replace, Replace all: the fourth file is not asked about.
    QStringList asked;
    {
        bvtest::ModalScript script;
        for (const char *button : {"SkipButton", "ReplaceButton", "ReplaceAllButton"})
            script.Then([&asked, button](QWidget *box) {
                EXPECT_EQ(box->windowTitle(), QStringLiteral("Brimvane - Replace File"));
                asked << box->findChild<QLabel *>(QStringLiteral("MessageLabel"))->text();
                if (std::string(button) == "SkipButton")
                    bvtest::SaveScreenshot(box, QStringLiteral("replace_file"));
                Press(box, button);
            });
        Run(decrypt);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(',').toStdString();
    }
    ASSERT_EQ(asked.size(), 3);
    EXPECT_TRUE(asked[0].contains("\"a.txt\"")) << asked[0].toStdString();
    EXPECT_TRUE(asked[2].contains("\"c.txt\"")) << asked[2].toStdString();
    EXPECT_EQ(back("a.txt"), "edited a.txt");
    for (const QString &name : {QStringLiteral("b.txt"), QStringLiteral("c.txt"), QStringLiteral("d.txt")})
        EXPECT_EQ(back(name), "original " + name.toLatin1()) << name.toStdString();
    EXPECT_EQ(LastMessage(), QStringLiteral("3 file(s) decrypted.\r\n\r\nThe file(s) were saved in the destination "
                                            "folder without a file extension of .BSF\r\n\r\n1 file(s) skipped: the "
                                            "file of the same name in the destination folder was kept."));
    EXPECT_EQ(decrypt.Label1->text(), QStringLiteral("Decryption Complete: 3 file(s)"));
}

// Encrypting over an existing file that the person agreed to replace, then cancelling inside it,
// leaves the old file whole: the new one is written beside it and renamed only when complete.
TEST_F(FileToolFormTest, ACancelledReplaceLeavesTheOldFileWhole)
{
    WriteFile(In("big.bin"), bvtest::RandomBytes(12 << 20, 4));
    WriteFile(Out() + "/big.bin.BSF", "the secured file of last week");
    TEncryptFilesForm form(QStringLiteral("ann"));
    form.show();
    Prepare(form, {In("big.bin")}, Out());
    form.ValueEdit->setText(QStringLiteral("pw"));
    form.Edit1->setText(QStringLiteral("pw"));
    std::binary_semaphore reached(0), release(0);
    int steps = 0;
    form.Worker().OnRunStep = [&](qint64, qint64) {
        if (++steps == 3) {
            reached.release();
            release.acquire();
        }
    };
    bvtest::ModalScript script;
    script.Then([](QWidget *box) { Press(box, "ReplaceButton"); });
    form.OkButton->click();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return reached.try_acquire(); }));
    EXPECT_TRUE(script.Done());
    form.CancelButton->click();
    release.release();
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !form.Running(); }));
    EXPECT_EQ(form.Label1->text(), QStringLiteral("Encryption Cancelled: 0 file(s)"));
    EXPECT_EQ(ReadFile(Out() + "/big.bin.BSF"), "the secured file of last week");
    EXPECT_EQ(Entries(Out()), QStringList{"big.bin.BSF"});
}

TEST_F(FileToolFormTest, AFileErrorStopsTheRunWithItsMessage)
{
    WriteFile(In("a.txt"), "alpha");
    ASSERT_TRUE(QDir(Out()).mkpath("a.txt.BSF/blocked"));
    TEncryptFilesForm form(QStringLiteral("ann"));
    Prepare(form, {In("a.txt")}, Out());
    form.ValueEdit->setText(QStringLiteral("pw"));
    form.Edit1->setText(QStringLiteral("pw"));
    Run(form);
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Kind, bv::platform::mkError);
    EXPECT_TRUE(LastMessage().contains("a.txt.BSF")) << LastMessage().toStdString();
}

// Keyboard and texts of the Encrypt dialog: Tab goes from the first password entry to the second
// (never into the method list), the note speaks of this password, and "Progress" shows once.
TEST_F(FileToolFormTest, EncryptTabsFromPasswordToPasswordAndSaysProgressOnce)
{
    TEncryptFilesForm form(QString{});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.ValueEdit->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), form.ValueEdit);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(form.ValueEdit, &tab);
    EXPECT_EQ(QApplication::focusWidget(), form.Edit1);
    QKeyEvent backTab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::sendEvent(form.Edit1, &backTab);
    EXPECT_EQ(QApplication::focusWidget(), form.ValueEdit);

    QStringList texts;
    for (const QLabel *label : form.findChildren<QLabel *>())
        texts << label->text();
    for (const QGroupBox *group : form.findChildren<QGroupBox *>())
        texts << group->title();
    EXPECT_EQ(texts.filter(QStringLiteral("Progress")).size(), 1) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.filter(QStringLiteral("master")).size(), 0) << texts.join(u'|').toStdString();
    EXPECT_EQ(texts.filter(QStringLiteral("Always remember this password.")).size(), 1);
}

// The destination field is a button in the look of an edit: reached by Tab, it shows the focus
// although it is empty, its tooltip names the keys, and Enter and Space each open the folder
// picker, whose choice the field then shows.
TEST_F(FileToolFormTest, EnterAndSpaceOnTheDestinationOpenTheFolderPicker)
{
    TDecryptFilesForm form(QString{});
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    form.ValueEdit->setFocus();
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(form.ValueEdit, &tab);
    ASSERT_EQ(QApplication::focusWidget(), form.TeEditButton1);
    ASSERT_TRUE(form.TeEditButton1->text().isEmpty());
    EXPECT_TRUE(kit_test::ShowsFocusBorder(form.TeEditButton1));
    EXPECT_TRUE(form.TeEditButton1->toolTip().contains(QStringLiteral("Enter")));
    EXPECT_TRUE(form.TeEditButton1->toolTip().contains(QStringLiteral("Space")));

    for (const auto &[key, folder] : {std::pair{int(Qt::Key_Return), Out()}, std::pair{int(Qt::Key_Space), Back()}}) {
        SCOPED_TRACE(key);
        bvtest::ModalScript script;
        script.Then([folder = folder](QWidget *picker) {
            ASSERT_EQ(picker->objectName(), QStringLiteral("SelDiskFolderForm"));
            auto *chooser = static_cast<bv::TSelDiskFolderForm *>(picker);
            chooser->SetPath(folder);
            chooser->Button1->click();
        });
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(form.TeEditButton1, &press);
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(u',').toStdString();
        EXPECT_EQ(QDir(form.TeEditButton1->text()), QDir(folder));
        EXPECT_TRUE(form.isVisible()); // Enter did not press a button of the dialog
    }
}

// Both windows open with the focus on "Add file(s)", the first thing to do, not on "Help": Space
// there queues the files the chooser gives.
TEST_F(FileToolFormTest, TheWindowOpensWithTheFocusOnAddFiles)
{
    WriteFile(In("a.txt"), "alpha");
    TEncryptFilesForm encrypt(QString{});
    TDecryptFilesForm decrypt(QString{});
    for (TFileToolForm *form : std::initializer_list<TFileToolForm *>{&encrypt, &decrypt}) {
        SCOPED_TRACE(form->objectName().toStdString());
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        ASSERT_EQ(bvtest::Focused(), form->TeButton1);
        FDialogs->AnswerOpenFiles({In("a.txt")});
        bvtest::Key(Qt::Key_Space);
        EXPECT_EQ(form->vst->model()->rowCount(), 1);
        form->hide();
    }
}

TEST_F(FileToolFormTest, DestinationAndHelp)
{
    bvtest::DefaultBlue blue;
    TDecryptFilesForm form(QString{});
    form.show();
    bvtest::SaveScreenshot(&form, QStringLiteral("decrypt_files"));
    QString asked;
    form.OnSelectFolder = [&](const QString &message, const QString &caption, QString &path) {
        asked = message + "|" + caption + "|" + path;
        return false;
    };
    form.TeEditButton1->setText(QStringLiteral("/start"));
    form.TeEditButton1Click();
    EXPECT_EQ(asked, QStringLiteral("Choose a folder to store the decrypted files in||/start"));
    EXPECT_EQ(form.TeEditButton1->text(), QStringLiteral("/start"));
    form.MMButton4->click();
    EXPECT_EQ(FHelp->Topics(), QStringList{"::/Using Brimvane\\Getting Started.htm"});
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Brimvane - Decrypt Files"));
    EXPECT_EQ(FDialogs->Calls().size(), 0u);
    FDialogs->AnswerOpenFiles({});
    form.TeButton1->click();
    ASSERT_EQ(FDialogs->Calls().size(), 1u);
    EXPECT_EQ(FDialogs->Calls()[0].Filter, QStringLiteral("Brimvane Secured Files (*.BSF *.bsf)"));
}

// The queue by keyboard in the decrypt window: the files are added with "&Add file(s)" (Enter on
// the focused button), a file already queued is not queued again, even through another path to it,
// and Tab into the list selects its focused row, so that "&Remove file" takes it. Alt+R while that
// button is disabled does not type into the password.
TEST_F(FileToolFormTest, TheQueueByKeyboard)
{
    WriteFile(In("a.bsf"), "alpha");
    WriteFile(In("b.bsf"), "beta");
    TDecryptFilesForm form(QString{});
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_EQ(bvtest::Focused(), form.TeButton1);
    FDialogs->AnswerOpenFiles({In("a.bsf"), In("b.bsf")});
    bvtest::Key(Qt::Key_Return);
    FDialogs->AnswerOpenFiles({In("a.bsf"), FDir.file("in/../in/b.bsf")});
    bvtest::Key(Qt::Key_Return);
    const auto queued = [&form] {
        QStringList names;
        for (const bv::TFileNodeData &node : form.Queue())
            names << QFileInfo(node.FileName).fileName();
        return names;
    };
    EXPECT_EQ(queued(), (QStringList{"a.bsf", "b.bsf"}));

    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.ValueEdit; }));
    bvtest::Type(QStringLiteral("pass"));
    bvtest::Key(Qt::Key_R, Qt::AltModifier);
    EXPECT_EQ(form.ValueEdit->text(), QStringLiteral("pass"));

    ASSERT_FALSE(form.TeButton2->isEnabled());
    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.vst; }));
    EXPECT_EQ(form.vst->selectionModel()->selectedRows().size(), 1);
    ASSERT_TRUE(form.TeButton2->isEnabled());
    bvtest::Key(Qt::Key_Down);
    bvtest::Key(Qt::Key_R, Qt::AltModifier);
    // A button pressed by its accelerator shows itself down for a moment before it acts.
    EXPECT_TRUE(bvtest::WaitUntil([&] { return queued() == QStringList{"a.bsf"}; }, 2000))
        << queued().join(u',').toStdString();
}

// The whole tool by keys, as the person does it: add a file, type the passwords, Tab to the
// destination and Enter to open the picker, make and name a new folder there, Enter again to take
// it, and Enter on Start. The folder is the destination under its new name, the file lands in it,
// and after the run the focus is back on Start, so that the next Enter does not open the help.
TEST_F(FileToolFormTest, ByKeysIntoANewFolderMadeInThePicker)
{
    WriteFile(In("a.txt"), "alpha");
    TEncryptFilesForm form(QStringLiteral("ann"));
    form.TeEditButton1->setText(Out());
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    FDialogs->AnswerOpenFiles({In("a.txt")});
    bvtest::Key(Qt::Key_Return);
    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.ValueEdit; }));
    bvtest::Type(QStringLiteral("pw"));
    bvtest::Key(Qt::Key_Tab);
    bvtest::Type(QStringLiteral("pw"));
    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.TeEditButton1; }));

    bvtest::ModalScript script;
    script.Then([&](QWidget *window) {
        auto *picker = qobject_cast<bv::TSelDiskFolderForm *>(window);
        ASSERT_NE(picker, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(picker));
        ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == picker->Button3; }));
        bvtest::Key(Qt::Key_Return);
        bvtest::Type(QStringLiteral("outbox"));
        bvtest::Key(Qt::Key_Return);
        ASSERT_TRUE(bvtest::WaitUntil([&] { return QDir(Out()).exists("outbox"); }));
        ASSERT_TRUE(picker->isVisible());
        bvtest::Key(Qt::Key_Return);
    });
    bvtest::Key(Qt::Key_Return);
    ASSERT_TRUE(bvtest::WaitUntil([&] { return script.Done() && !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(u',').toStdString();
    EXPECT_EQ(form.TeEditButton1->text(), Out() + "/outbox");
    ASSERT_TRUE(form.OkButton->isEnabled());

    // The window system gives the dialog back the activation the picker had.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(bvtest::TabTo([&](QWidget *widget) { return widget == form.OkButton; }));
    bvtest::Key(Qt::Key_Return);
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !form.Running(); }));
    EXPECT_EQ(LastMessage().section(u'\r', 0, 0), QStringLiteral("1 file(s) encrypted."));
    EXPECT_TRUE(QFileInfo(Out() + "/outbox/a.txt.BSF").isFile());
    EXPECT_EQ(bvtest::Focused(), form.OkButton);
    EXPECT_TRUE(FHelp->Topics().empty());
}

// A decryption checks the password before it asks to replace a file: with the wrong password
// nothing is asked, the file of the same name is kept and the report names the wrong password.
// The focus goes back to Start after the run.
TEST_F(FileToolFormTest, DecryptWithTheWrongPasswordAsksNothing)
{
    WriteFile(In("a.txt"), "alpha");
    TEncryptFilesForm encrypt(QStringLiteral("ann"));
    Prepare(encrypt, {In("a.txt")}, Out());
    encrypt.ValueEdit->setText(QStringLiteral("right"));
    encrypt.Edit1->setText(QStringLiteral("right"));
    Run(encrypt);
    WriteFile(Back() + "/a.txt", "kept");

    TDecryptFilesForm decrypt(QStringLiteral("ann"));
    decrypt.show();
    decrypt.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&decrypt));
    Prepare(decrypt, {Out() + "/a.txt.BSF"}, Back());
    decrypt.ValueEdit->setText(QStringLiteral("wrong"));
    decrypt.OkButton->setFocus();
    bvtest::ModalScript script; // no step: any question fails the test
    bvtest::Key(Qt::Key_Return);
    ASSERT_TRUE(bvtest::WaitUntil([&] { return !decrypt.Running(); }));
    EXPECT_TRUE(script.Errors().isEmpty()) << script.Errors().join(u',').toStdString();
    EXPECT_EQ(ReadFile(Back() + "/a.txt"), "kept");
    EXPECT_TRUE(LastMessage().endsWith(QStringLiteral("a.txt.BSF: wrong password, or the file is damaged")))
        << LastMessage().toStdString();
    EXPECT_EQ(bvtest::Focused(), decrypt.OkButton);
}
