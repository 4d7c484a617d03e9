/*
 * Drives TFileCommands through saving, opening, starting a vault and changing passwords with no
 * window at all. The fixture joins a real session to FakeHost, which answers the dialogs from
 * preset fields and logs calls as strings, and to a scripted message service that answers the
 * questions. A test sets the session and the answers, runs a command, then checks the session
 * fields, the log and the messages shown. The answers must be in place before the command runs,
 * because the dialogs return at once. The last test works on real files, since the leftovers of a
 * killed save are cleared from the disk and not through the host.
 */
#include "app/core/file_commands.h"
#include "app/core/file_password.h"
#include "app/core/killed_saves.h"
#include "app/core/replaced_file_kinds.h"
#include "platform/message_service.h"
#include "support/temp_dir.h"

#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

using namespace bv;
using platform::mrCancel;
using platform::mrNo;
using platform::mrYes;

namespace {

// The window's side of the file commands, answering its dialogs from scripts and recording what
// happened.
class FakeHost : public TFileCommandsHost
{
public:
    // Holds only the names whose write went through; a write that throws adds nothing, so an empty
    // list means that no vault was written.
    QStringList Written;
    QStringList Events;
    QString OpenAnswer;
    std::deque<QString> SaveAnswers;
    // For both password fields std::nullopt stands for a cancelled dialog and an empty array for
    // OK with nothing typed. The tests expect different results from the two, so they must stay
    // distinct.
    std::optional<QByteArray> PasswordAnswer; // the change-password dialog
    std::optional<QByteArray> PromptAnswer;   // the password prompt
    TVaultRead ReadResult;                    // ReadVaultFile
    bool FailWrite = false;
    QString LastOpenDir, LastSaveDir;
    // Set by the fixture so that the fake can look at the session in the middle of a write; while
    // it is null, SavingSeen stays false.
    TVaultSession *Session = nullptr;
    bool SavingSeen = false;

    void WriteVaultFile(const QString &fileName) override
    {
        // Sampled before the throw below, so that a failing write also shows whether the saving
        // flag was up while the host was called.
        SavingSeen = Session && Session->FSaving;
        if (FailWrite)
            throw std::runtime_error("disk full");
        Written << fileName;
    }
    TVaultRead ReadVaultFile(const QString &fileName) override
    {
        Events << QStringLiteral("read ") + fileName;
        return ReadResult;
    }
    void CommitFocusedFolder() override { Events << QStringLiteral("commit"); }
    void StartNewVault() override { Events << QStringLiteral("new vault"); }
    QString ChooseFileToOpen(const QString &dir) override
    {
        LastOpenDir = dir;
        return OpenAnswer;
    }
    QString ChooseFileToSave(const QString &dir) override
    {
        LastSaveDir = dir;
        Events << QStringLiteral("save dialog");
        // An empty queue gives an empty name, which the commands take as a cancelled dialog. Tests
        // cancel Save as simply by queuing nothing.
        if (SaveAnswers.empty())
            return {};
        // Copied before the pop, which destroys the front element.
        QString answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        return answer;
    }
    std::optional<QByteArray> ChooseFilePassword(const QByteArray &current, bool newRequired) override
    {
        // The current password goes into the log as received, so a test can see that it arrives
        // unscrambled. With no password and one required the entry is "password dialog
        // (required)", with two spaces because the middle part is empty.
        Events << QStringLiteral("password dialog ") + QString::fromLatin1(current) +
                      (newRequired ? QStringLiteral(" (required)") : QString());
        return PasswordAnswer;
    }
    std::optional<QByteArray> PromptFilePassword(const QString &) override { return PromptAnswer; }
    void UpdateCommandState() override {}
    void AddRecentFile(const QString &fileName) override { Events << QStringLiteral("recent ") + fileName; }
    void StopAutoSaveTimer() override { Events << QStringLiteral("timer off"); }
    void StartAutoSaveTimer() override { Events << QStringLiteral("timer on"); }
};

class FileCommandsTest : public ::testing::Test
{
protected:
    // The scripted service is installed while the members are being initialised. That works
    // because FMessages is declared before FPrevious and so already exists when its address is
    // passed.
    FileCommandsTest() : FPrevious(platform::SetMessageService(&FMessages))
    {
        FSession.FUserName = QStringLiteral("alice");
        FHost.Session = &FSession;
    }
    // The destructor body runs before the members are destroyed, so the earlier service is back in
    // place before FMessages goes away.
    ~FileCommandsTest() override { platform::SetMessageService(FPrevious); }

    // Gives the session a file name and a password, so that Save writes straight to that name
    // instead of turning into Save as. The session holds the password scrambled, hence
    // ScrambleText.
    void Named(const char *fileName)
    {
        FSession.FFileName = QString::fromLatin1(fileName);
        FSession.FFilePassword = ScrambleText("pw");
    }

    bvtest::TempDir FDataDir;
    // Must follow FDataDir, whose path it reads. The user's folder is then looked up below the
    // temporary directory and not in a real profile.
    bvtest::ScopedEnv FDataEnv{"BRIMVANE_DATA_DIR", FDataDir.path()};
    platform::ScriptedMessageService FMessages;
    platform::MessageService *FPrevious;
    TVaultSession FSession;
    FakeHost FHost;
    // Tests change this after FCommands was built and expect the change to count, so the commands
    // have to refer to this variable and not to a copy. It must be declared before FCommands.
    bool FSaveFileOnExit = false;
    TFileCommands FCommands{FSession, FHost, FSaveFileOnExit};
};

// The save question in every combination of answer, file name and Save as outcome, asked by the
// close query (which is also log off and the end of the desktop session).
TEST_F(FileCommandsTest, SaveQuestionMatrix)
{
    struct Case
    {
        int answer;
        bool untitled;
        // Matters only together with untitled, since a vault with a name is saved without the Save
        // as dialog.
        bool saveAsCancelled;
        bool mayEnd;
        bool written;
    } cases[] = {
        {mrYes, false, false, true, true},      {mrYes, true, false, true, true},
        {mrYes, true, true, false, false}, // a cancelled Save as counts as Cancel
        {mrNo, false, false, true, false},      {mrNo, true, false, true, false},
        {mrCancel, false, false, false, false}, {mrCancel, true, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "answer " << c.answer << " untitled " << c.untitled << " cancelled " << c.saveAsCancelled);
        // The untitled name carries no folder, which is what sends it to Save as. The named one
        // has a path, of which the question below shows only the last part.
        FSession.FFileName = c.untitled ? QStringLiteral("untitled.bvf") : QStringLiteral("/v/named.bvf");
        FSession.FFilePassword = ScrambleText("pw");
        FSession.FModified = true;
        FHost.Written.clear();
        FHost.SaveAnswers.clear();
        // When the dialog is to be cancelled nothing is queued, and the fake then returns an empty
        // name.
        if (c.untitled && !c.saveAsCancelled)
            FHost.SaveAnswers.push_back(QStringLiteral("/v/new.bvf"));
        FMessages.Answer(c.answer);

        // Traced for Yes, untitled and cancelled: the save gets no file name, so the query returns
        // false, Written stays empty and the vault is still modified.
        EXPECT_EQ(FCommands.QuerySessionEnd(), c.mayEnd);
        EXPECT_EQ(!FHost.Written.isEmpty(), c.written);
        // Only a write clears the flag. After No the session may end, yet the vault still counts
        // as modified.
        EXPECT_EQ(FSession.FModified, !c.written);
        ASSERT_FALSE(FMessages.Shown().empty());
        EXPECT_EQ(FMessages.Shown().back().Text,
                  QStringLiteral("Do you want to save changes to ") +
                      (c.untitled ? QStringLiteral("untitled.bvf") : QStringLiteral("named.bvf")));
        EXPECT_EQ(FMessages.Shown().back().Buttons, platform::TMessageButtons::YesNoCancel);
    }
    // Seven cases queued seven answers; none left over shows that each case really asked its
    // question.
    EXPECT_EQ(FMessages.Unanswered(), 0);
}

TEST_F(FileCommandsTest, SaveFileOnExitSavesWithoutAskingButNotForNewOrOpen)
{
    // Set after the fixture built FCommands, which sees the new value through its reference.
    FSaveFileOnExit = true;
    Named("/v/a.bvf");
    FSession.FModified = true;
    EXPECT_TRUE(FCommands.QuerySessionEnd());
    EXPECT_EQ(FHost.Written, QStringList{QStringLiteral("/v/a.bvf")});
    EXPECT_TRUE(FMessages.Shown().empty());

    // An untitled vault goes to Save as; cancelling it keeps the session.
    FSession.FFileName = QStringLiteral("untitled.bvf");
    // Set again because the save above cleared it; an unmodified vault would end the session
    // without reaching Save as.
    FSession.FModified = true;
    EXPECT_FALSE(FCommands.QuerySessionEnd());
    EXPECT_TRUE(FSession.FModified);

    // New still asks.
    FMessages.Answer(mrCancel);
    FCommands.NewFile();
    // The one message is the question from New: neither of the two close queries above asked
    // anything, although the second one failed.
    EXPECT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_FALSE(FHost.Events.contains(QStringLiteral("new vault")));
}

TEST_F(FileCommandsTest, NobodyLoggedInOrNothingModifiedEndsWithoutAQuestion)
{
    // Here alice is logged in and nothing is modified; below it is the other way round. Each
    // condition is thus shown to be enough by itself to end without a question.
    EXPECT_TRUE(FCommands.QuerySessionEnd());
    FSession.FUserName.clear();
    FSession.FModified = true;
    EXPECT_TRUE(FCommands.QuerySessionEnd());
    EXPECT_TRUE(FMessages.Shown().empty());
}

TEST_F(FileCommandsTest, OpenKeepsTheModifiedFlagUnlessAFileWasOpened)
{
    Named("/v/a.bvf");
    FSession.FModified = true;

    // Answering No lets the command go on to the file dialog but does not clear the flag. Each of
    // the three rounds needs its own answer, because the vault is still modified when the round
    // begins.
    FMessages.Answer(mrNo);
    FCommands.OpenFile(); // dialog cancelled
    EXPECT_TRUE(FSession.FModified);
    EXPECT_EQ(FHost.LastOpenDir, QStringLiteral("/v"));

    FMessages.Answer(mrNo);
    FHost.OpenAnswer = QStringLiteral("/w/b.bvf");
    // ReadResult still has its default status, which is not Loaded, so the chosen file is turned
    // down and the session keeps its old name.
    FCommands.OpenFile(); // refused
    EXPECT_TRUE(FSession.FModified);
    EXPECT_EQ(FSession.FFileName, QStringLiteral("/v/a.bvf"));

    FMessages.Answer(mrNo);
    FHost.ReadResult = {TVaultLoadStatus::Loaded, QByteArray("scrambled")};
    FCommands.OpenFile();
    EXPECT_FALSE(FSession.FModified);
    EXPECT_EQ(FSession.FFileName, QStringLiteral("/w/b.bvf"));
    // The password from the read result is taken over as it is, already scrambled; scrambling it
    // once more would break later comparisons.
    EXPECT_EQ(FSession.FFilePassword, QByteArray("scrambled"));
    EXPECT_TRUE(FHost.Events.contains(QStringLiteral("recent /w/b.bvf")));
}

TEST_F(FileCommandsTest, OpenStartsInTheUsersFolderForAnUntitledVault)
{
    FCommands.OpenFile();
    // Only the end of the path is compared, since the part before it is the temporary data
    // directory.
    EXPECT_TRUE(FHost.LastOpenDir.endsWith(QStringLiteral("/alice/"))) << FHost.LastOpenDir.toStdString();
    EXPECT_TRUE(FMessages.Shown().empty());
}

TEST_F(FileCommandsTest, RecentFileThatIsGoneDoesNothing)
{
    // With a modified vault and no answer queued, a save question would show up in the messages.
    // The file must therefore be looked for before anything is asked.
    FSession.FModified = true;
    FCommands.OpenRecentFile(QStringLiteral("/nonexistent/gone.bvf"));
    EXPECT_TRUE(FMessages.Shown().empty());
    EXPECT_TRUE(FHost.Events.isEmpty());
}

TEST_F(FileCommandsTest, NewVaultIsModifiedUntitledWithoutPassword)
{
    Named("/v/a.bvf");
    FCommands.NewFile();
    // A new vault counts as modified from the start, so closing it will ask about saving even if
    // nothing was entered.
    EXPECT_TRUE(FSession.FModified);
    EXPECT_TRUE(FSession.Untitled());
    EXPECT_TRUE(FSession.FFilePassword.isEmpty());
    EXPECT_TRUE(FHost.Events.contains(QStringLiteral("new vault")));
}

TEST_F(FileCommandsTest, SaveAsAsksForAPasswordFirstAndStopsWithoutOne)
{
    // The session starts untitled and without a password, so Save becomes Save as, and that wants
    // the password before the file name.
    FSession.FModified = true;
    FHost.PasswordAnswer = std::nullopt;
    EXPECT_FALSE(FCommands.Save());
    EXPECT_FALSE(FHost.Events.contains(QStringLiteral("save dialog")));
    EXPECT_TRUE(FHost.Written.isEmpty());
    // The dialog is told that a password is needed, so that it can refuse an empty one.
    EXPECT_TRUE(FHost.Events.contains(QStringLiteral("password dialog  (required)")));

    FHost.PasswordAnswer = QByteArray(); // OK with an empty password: still none
    EXPECT_FALSE(FCommands.SaveAs());
    EXPECT_FALSE(FHost.Events.contains(QStringLiteral("save dialog")));

    FHost.PasswordAnswer = QByteArray("secret");
    FHost.SaveAnswers.push_back(QStringLiteral("/v/new.bvf"));
    EXPECT_TRUE(FCommands.Save());
    EXPECT_EQ(FSession.FFileName, QStringLiteral("/v/new.bvf"));
    EXPECT_EQ(FSession.FFilePassword, ScrambleText("secret"));
    EXPECT_FALSE(FSession.FModified);
    EXPECT_TRUE(FHost.LastSaveDir.endsWith(QStringLiteral("/alice/")));
    // Save stops the timer, commits the list and starts the timer again at its end.
    EXPECT_EQ(FHost.Events.first(), QStringLiteral("timer off"));
    EXPECT_EQ(FHost.Events.last(), QStringLiteral("timer on"));
}

TEST_F(FileCommandsTest, OnlyTheBareUntitledNameGoesToSaveAs)
{
    // The same file name with a folder in front is an ordinary vault and is written in place.
    Named("/v/untitled.bvf");
    EXPECT_TRUE(FCommands.Save());
    EXPECT_EQ(FHost.Written, QStringList{QStringLiteral("/v/untitled.bvf")});
    // Without a folder the name is matched regardless of case. Save as then finds no queued
    // answer, so Save returns false and the list of written files stays at one.
    FSession.FFileName = QStringLiteral("UNTITLED.BVF");
    EXPECT_FALSE(FCommands.Save());
    EXPECT_EQ(FHost.Written.size(), 1);
}

TEST_F(FileCommandsTest, FailedWriteKeepsTheVaultModified)
{
    Named("/v/a.bvf");
    FSession.FModified = true;
    FHost.FailWrite = true;
    EXPECT_THROW(FCommands.Save(), std::runtime_error);
    EXPECT_TRUE(FHost.SavingSeen);
    // The exception must not leave the saving flag or the running state set, although the fake saw
    // the flag up during the write.
    EXPECT_FALSE(FSession.FSaving);
    EXPECT_TRUE(FSession.FModified);
    EXPECT_FALSE(FCommands.Running());
    EXPECT_FALSE(FHost.Events.contains(QStringLiteral("recent /v/a.bvf")));

    // Save as to a new name that cannot be written: the name is neither taken nor remembered.
    FHost.SaveAnswers.push_back(QStringLiteral("/v/b.bvf"));
    EXPECT_THROW(FCommands.SaveAs(), std::runtime_error);
    EXPECT_EQ(FSession.FFileName, QStringLiteral("/v/a.bvf"));
    EXPECT_FALSE(FHost.Events.contains(QStringLiteral("recent /v/b.bvf")));
    EXPECT_TRUE(FSession.FModified);
}

TEST_F(FileCommandsTest, ChangingThePassword)
{
    Named("/v/a.bvf");
    FHost.PasswordAnswer = QByteArray("new");
    EXPECT_TRUE(FCommands.ChangeFilePassword());
    // The dialog receives the readable password, not the scrambled bytes the session holds.
    EXPECT_TRUE(FHost.Events.contains(QStringLiteral("password dialog pw")));
    EXPECT_EQ(FSession.FFilePassword, ScrambleText("new"));
    EXPECT_TRUE(FSession.FModified);

    // An empty password is accepted here and removes the protection, whereas Save as treats it as
    // no password and stops.
    FHost.PasswordAnswer = QByteArray();
    EXPECT_TRUE(FCommands.ChangeFilePassword());
    EXPECT_TRUE(FSession.FFilePassword.isEmpty());

    FSession.FModified = false;
    FHost.PasswordAnswer = std::nullopt;
    EXPECT_FALSE(FCommands.ChangeFilePassword());
    EXPECT_FALSE(FSession.FModified);
}

TEST_F(FileCommandsTest, AskFilePassword)
{
    // PromptAnswer is still nullopt, which would count as cancelled, so a true result shows that
    // no prompt was made.
    EXPECT_TRUE(FCommands.AskFilePassword()); // no password
    Named("/v/a.bvf");
    FHost.PromptAnswer = std::nullopt;
    EXPECT_FALSE(FCommands.AskFilePassword());
    EXPECT_TRUE(FMessages.Shown().empty());
    // Differs from the set password in case only, and must be refused.
    FHost.PromptAnswer = QByteArray("PW");
    EXPECT_FALSE(FCommands.AskFilePassword());
    // Just one message in total: the cancelled prompt before it was silent.
    ASSERT_EQ(FMessages.Shown().size(), 1u);
    EXPECT_EQ(FMessages.Shown()[0].Text, QStringLiteral("The password you entered was incorrect."));
    FHost.PromptAnswer = QByteArray("pw");
    EXPECT_TRUE(FCommands.AskFilePassword());
}

} // namespace

// Opening a vault (at log-in, by Open or by a recent file) removes what killed saves of it left
// beside it, and none of a person's own files there; a file that was refused or whose password
// prompt was cancelled leaves its folder as it was: it may be no vault of this program at all.
TEST_F(FileCommandsTest, OpeningAVaultRemovesTheLeftoversOfItsKilledSaves)
{
    const QString fileName = FDataDir.file("vault.bvf");
    // The vault and its leftovers are real files, but the reading is still faked by FHost, so the
    // status alone decides how each attempt to open ends.
    bvtest::SaveVault(fileName, 1, true);
    bvtest::SaveVault(fileName, 1, true);
    ASSERT_EQ(bvtest::PlantAPersonsFilesBeside(fileName).size(), 6);
    const std::map<QString, QByteArray> kept = bvtest::FolderContent(FDataDir.path());
    ASSERT_TRUE(bvtest::LeaveTheFilesOfAKilledSave([&] { bvtest::SaveVault(fileName, 2, true); }));
    const std::map<QString, QByteArray> before = bvtest::FolderContent(FDataDir.path());
    // Without this check the final comparison could succeed even if no leftover had ever been
    // there to remove.
    ASSERT_GT(before.size(), kept.size()) << "the killed save left nothing";
    // Each refusal is tried through all three ways of opening, and the folder must keep the same
    // names and the same bytes after them.
    for (const TVaultLoadStatus refused : {TVaultLoadStatus::NotPasswordFile, TVaultLoadStatus::Cancelled,
                                           TVaultLoadStatus::KeyCheckFailed, TVaultLoadStatus::Damaged}) {
        FHost.ReadResult.Status = refused;
        EXPECT_FALSE(FCommands.OpenNamedFile(fileName));
        FHost.OpenAnswer = fileName;
        FCommands.OpenFile();
        FCommands.OpenRecentFile(fileName);
        EXPECT_EQ(bvtest::FolderContent(FDataDir.path()), before) << int(refused);
    }
    FHost.ReadResult.Status = TVaultLoadStatus::Loaded;
    EXPECT_TRUE(FCommands.OpenNamedFile(fileName));
    // Equal to the state before the killed save: its leftovers are gone, while the vault and the
    // six planted files have kept their content.
    EXPECT_EQ(bvtest::FolderContent(FDataDir.path()), kept);
}
