#pragma once

#include "app/core/vault_file.h"
#include "app/core/vault_session.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace bv {

// What reading a password file into the vault gave.
struct TVaultRead
{
    TVaultLoadStatus Status = TVaultLoadStatus::Missing;
    QByteArray FilePassword; // scrambled; empty for a file without password
};

// What the file commands need from the main window: the vault's file I/O, its views and the
// dialogs. Tests implement it with scripted answers.
class TFileCommandsHost
{
public:
    virtual ~TFileCommandsHost();

    // Writes the open vault to fileName with the session's file password. Throws when the file
    // cannot be written (the old file is then left as it was).
    virtual void WriteVaultFile(const QString &fileName) = 0;
    // Reads fileName into the vault, asking for its password (the prompt names the file). Returns
    // how the file was taken (LoadVaultFile's status) and, when it was loaded, the file's scrambled
    // password (empty for none); a refused file or a cancelled password prompt leaves the open
    // vault unchanged.
    virtual TVaultRead ReadVaultFile(const QString &fileName) = 0;
    // Writes the item list back into the focused folder's stream.
    virtual void CommitFocusedFolder() = 0;
    // Replaces the vault with a new one: the home folder "Brimvane" holding "Folder 1".
    virtual void StartNewVault() = 0;

    // The open and save dialogs, starting in dir; an empty name means cancelled.
    virtual QString ChooseFileToOpen(const QString &dir) = 0;
    virtual QString ChooseFileToSave(const QString &dir) = 0;
    // The change-password dialog over the current plain password: the new plain password
    // (empty: no password), or nullopt when cancelled. With newRequired the dialog refuses an
    // empty new password and says why.
    virtual std::optional<QByteArray> ChooseFilePassword(const QByteArray &current, bool newRequired) = 0;
    // The password prompt: the typed password, or nullopt when cancelled.
    virtual std::optional<QByteArray> PromptFilePassword(const QString &caption) = 0;

    // Caption, status bar and command states follow the session.
    virtual void UpdateCommandState() = 0;
    virtual void AddRecentFile(const QString &fileName) = 0;
    // The autosave timer stops while a save runs and starts at its end.
    virtual void StopAutoSaveTimer() = 0;
    virtual void StartAutoSaveTimer() = 0;
};

// The File menu's commands and the save question asked before a vault is replaced or the session
// ends. Any command may throw what WriteVaultFile throws; the session then still says modified.
class TFileCommands
{
public:
    // saveFileOnExit is read at every use ("SaveFileOnExit").
    TFileCommands(TVaultSession &session, TFileCommandsHost &host, const bool &saveFileOnExit);

    // New, Open, a recent file. Open and a recent file tell the user in an information box when
    // the file is not a password file of this program (the loader itself refuses it quietly).
    void NewFile();
    void OpenFile();
    void OpenRecentFile(const QString &fileName);
    // Save and Save as; true when the vault was written, false when a dialog was cancelled.
    bool Save();
    bool SaveAs();
    // Opens fileName without the save question (the last file at start-up); true when it was
    // opened, false when it was refused or its password prompt cancelled. Every vault opened
    // (here, by Open and by a recent file) has the leftovers of killed saves removed from beside
    // it (SweepSaveLeftovers).
    bool OpenNamedFile(const QString &fileName);
    // Sets or changes the file password; true unless the dialog was cancelled. With newRequired
    // (Save as of a vault without one) the dialog takes no empty password.
    bool ChangeFilePassword(bool newRequired = false);

    // The save question before closing, logging off or the end of the desktop session: with
    // "SaveFileOnExit" the vault is saved without asking. True when the session may end:
    // nobody is logged in, nothing is modified, the vault was saved, or the answer was No.
    bool QuerySessionEnd();

    // True when the vault has no file password or the user typed it.
    bool AskFilePassword();

    // True while one of the commands above runs (the autosave waits for it).
    bool Running() const { return FRunning > 0; }

    // The folder the open and save dialogs start in: the open file's folder, or the user's own.
    QString DialogFolder() const;

private:
    class TRunningScope;

    // The save question for New, Open and a recent file (exiting: for the session's end).
    // True when the command may go on.
    bool SaveChangesFirst(bool exiting);
    // Reads fileName; a wrong password (after its box) asks again, until the password is right or
    // the prompt is cancelled.
    TVaultLoadStatus ReadNamedFile(const QString &fileName);
    void OpenChosenFile(const QString &fileName);
    void Write(const QString &fileName);

    TVaultSession &FSession;
    TFileCommandsHost &FHost;
    const bool &FSaveFileOnExit;
    int FRunning = 0;
};

} // namespace bv
