#include "app/core/file_commands.h"

#include "app/core/directory_helpers.h"
#include "app/core/file_password.h"
#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/password_prompt.h"
#include "platform/app_paths.h"
#include "platform/save_leftovers.h"

#include <QFileInfo>

namespace bv {

TFileCommandsHost::~TFileCommandsHost() = default;

// Counts a command as running for its lifetime.
class TFileCommands::TRunningScope
{
public:
    explicit TRunningScope(TFileCommands &commands) : FCommands(commands) { ++FCommands.FRunning; }
    ~TRunningScope() { --FCommands.FRunning; }
    TRunningScope(const TRunningScope &) = delete;
    TRunningScope &operator=(const TRunningScope &) = delete;

private:
    TFileCommands &FCommands;
};

namespace {

// Sets a flag for the lifetime of the object, also when an exception leaves early.
class TFlagScope
{
public:
    explicit TFlagScope(bool &flag) : FFlag(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = false; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
};

QString NotPasswordFileText(const QString &fileName)
{
    return QStringLiteral("The file \"%1\" is not a Brimvane password file, so it was not opened.")
        .arg(FileNameOnly(fileName));
}

const QString &CloseWithoutSavingHelp()
{
    static const QString topic = QLatin1String(HelpTopics::CloseWithoutSaving);
    return topic;
}

} // namespace

TFileCommands::TFileCommands(TVaultSession &session, TFileCommandsHost &host, const bool &saveFileOnExit)
    : FSession(session), FHost(host), FSaveFileOnExit(saveFileOnExit)
{
}

QString TFileCommands::DialogFolder() const
{
    if (!FSession.Untitled()) {
        const QString folder = QFileInfo(FSession.FFileName).absolutePath();
        if (!folder.isEmpty())
            return folder;
    }
    return platform::UserDataDir(FSession.FUserName);
}

bool TFileCommands::SaveChangesFirst(bool exiting)
{
    if (!FSession.FModified)
        return true;
    if (exiting && FSaveFileOnExit)
        return Save();
    const int answer = AskYesNoCancel(
        mkConfirmation, QStringLiteral("Do you want to save changes to ") + FileNameOnly(FSession.FFileName),
        CloseWithoutSavingHelp());
    if (answer == mrYes)
        return Save(); // a cancelled Save as counts as Cancel
    return answer == mrNo;
}

void TFileCommands::Write(const QString &fileName)
{
    {
        TFlagScope saving(FSession.FSaving);
        FHost.WriteVaultFile(fileName);
    }
    // Only a file that was written goes into the recent-files list.
    FHost.AddRecentFile(fileName);
    FSession.FModified = false;
}

void TFileCommands::NewFile()
{
    TRunningScope running(*this);
    if (!SaveChangesFirst(false))
        return;
    FSession.FModified = true;
    FSession.FFileName = QLatin1String(UntitledFileName);
    FSession.FFilePassword.clear();
    FHost.StartNewVault();
    FHost.UpdateCommandState();
}

void TFileCommands::OpenFile()
{
    TRunningScope running(*this);
    if (!SaveChangesFirst(false))
        return;
    const QString fileName = FHost.ChooseFileToOpen(DialogFolder());
    if (fileName.isEmpty())
        return;
    OpenChosenFile(fileName);
}

void TFileCommands::OpenRecentFile(const QString &fileName)
{
    TRunningScope running(*this);
    if (!QFileInfo::exists(fileName) || !SaveChangesFirst(false))
        return;
    OpenChosenFile(fileName);
}

void TFileCommands::OpenChosenFile(const QString &fileName)
{
    const TVaultLoadStatus status = ReadNamedFile(fileName);
    // The loader refuses these without a word (a file of another program, or one whose key check
    // does not match its cipher); a person who picked the file is told. The other refusals have
    // had their box already, or were the person's own cancel.
    if (status == TVaultLoadStatus::NotPasswordFile || status == TVaultLoadStatus::KeyCheckFailed)
        ShowMessageBox(mkInformation, NotPasswordFileText(fileName), QLatin1String(HelpTopics::NotAPasswordFile));
}

bool TFileCommands::OpenNamedFile(const QString &fileName)
{
    return ReadNamedFile(fileName) == TVaultLoadStatus::Loaded;
}

TVaultLoadStatus TFileCommands::ReadNamedFile(const QString &fileName)
{
    TRunningScope running(*this);
    // A refused or cancelled open leaves the vault, its name and its modified flag as they were.
    TVaultRead read = FHost.ReadVaultFile(fileName);
    while (read.Status == TVaultLoadStatus::WrongPassword)
        read = FHost.ReadVaultFile(fileName);
    if (read.Status == TVaultLoadStatus::Loaded) {
        FSession.FFileName = fileName;
        FSession.FFilePassword = read.FilePassword;
        FSession.FModified = false;
        FHost.AddRecentFile(fileName);
        // What saves killed in an earlier run left beside the vault goes now, not at its next save.
        platform::SweepSaveLeftovers(fileName);
    }
    FHost.UpdateCommandState();
    return read.Status;
}

bool TFileCommands::Save()
{
    TRunningScope running(*this);
    if (!FSession.Untitled())
        ForceDirectoryChain(QFileInfo(FSession.FFileName).absolutePath());
    FHost.StopAutoSaveTimer();
    FHost.CommitFocusedFolder();
    bool saved = true;
    if (FSession.Untitled())
        saved = SaveAs();
    else
        Write(FSession.FFileName);
    FHost.UpdateCommandState();
    FHost.StartAutoSaveTimer();
    return saved;
}

bool TFileCommands::SaveAs()
{
    TRunningScope running(*this);
    FHost.CommitFocusedFolder();
    const QString folder = DialogFolder();
    // A vault gets a new name only with a file password.
    if (FSession.FFilePassword.isEmpty() && (!ChangeFilePassword(true) || FSession.FFilePassword.isEmpty()))
        return false;
    const QString fileName = FHost.ChooseFileToSave(folder);
    if (fileName.isEmpty())
        return false;
    Write(fileName);
    FSession.FFileName = fileName;
    FHost.UpdateCommandState();
    return true;
}

bool TFileCommands::ChangeFilePassword(bool newRequired)
{
    TRunningScope running(*this);
    const std::optional<QByteArray> password =
        FHost.ChooseFilePassword(UnscrambleText(FSession.FFilePassword), newRequired);
    if (!password)
        return false;
    FSession.FFilePassword = password->isEmpty() ? QByteArray() : ScrambleText(password->left(MaxFilePasswordLength));
    FSession.FModified = true;
    FHost.UpdateCommandState();
    return true;
}

bool TFileCommands::QuerySessionEnd()
{
    TRunningScope running(*this);
    return !FSession.LoggedIn() || SaveChangesFirst(true);
}

bool TFileCommands::AskFilePassword()
{
    if (FSession.FFilePassword.isEmpty())
        return true;
    TRunningScope running(*this);
    const std::optional<QByteArray> typed =
        FHost.PromptFilePassword(QStringLiteral("Brimvane - Enter the File Password"));
    if (!typed)
        return false;
    if (FilePasswordMatches(FSession.FFilePassword, *typed))
        return true;
    ShowMessageBox(mkError, QStringLiteral("The password you entered was incorrect."),
                   QLatin1String(HelpTopics::IncorrectPassword));
    return false;
}

} // namespace bv
