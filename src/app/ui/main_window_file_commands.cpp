// TMain: the File menu's commands, autosave, the restore guard after minimising.

#include "app/ui/main_window.h"

#include "app/core/recent_files.h"
#include "app/ui/change_pass_form.h"
#include "app/ui/error_report.h"
#include "app/ui/input_form.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace bv {

namespace {

// Ties the File menu, the autosave timer and the minimise guard to FFileCommands, which does the
// file work; the dialogs and password prompts are here as well. Each Timer1 tick hands the current
// conditions to FAutoSave, which answers with idle, countdown or save. Window state changes arrive
// in changeEvent(): minimising informs FRestoreGuard and may save, restoring queues
// RestoreGuardCheck(), which may ask for the password. FRestoreGuardAsking keeps the two from
// answering each other while the prompt is open.
const QString &PasswordFileFilter()
{
    static const QString filter = QStringLiteral("Brimvane files (*.bvf)");
    return filter;
}

} // namespace

void TMain::TBItem72Click()
{
    FFileCommands.NewFile();
}

void TMain::TBItem73Click()
{
    FFileCommands.OpenFile();
}

void TMain::TBMRUList1Click(const QString &fileName)
{
    FFileCommands.OpenRecentFile(fileName);
}

void TMain::MMButton11Click()
{
    FFileCommands.Save();
}

void TMain::TBItem74Click()
{
    FFileCommands.SaveAs();
}

void TMain::TBItem70Click()
{
    FFileCommands.ChangeFilePassword();
}

bool TMain::AskFilePassword()
{
    return FFileCommands.AskFilePassword();
}

void TMain::SetModified()
{
    // A shutdown that was answered and then called off does not cover later changes.
    FSessionEndAnswered = false;
    FSession.FModified = true;
    UpdateCommandState();
}

QString TMain::ChooseFileToOpen(const QString &dir)
{
    return platform::AppDialogs().GetOpenFileName(this, QStringLiteral("Open a file"), dir, PasswordFileFilter());
}

QString TMain::ChooseFileToSave(const QString &dir)
{
    return platform::AppDialogs().GetSaveFileName(this, QStringLiteral("Save as"), dir, PasswordFileFilter(),
                                                  QStringLiteral("bvf"));
}

std::optional<QByteArray> TMain::ChooseFilePassword(const QByteArray &current, bool newRequired)
{
    std::optional<QByteArray> password = RunChangePassForm(current, newRequired, this);
    if (password)
        FSessionEndAnswered = false; // a changed password is a change like any other
    return password;
}

std::optional<QByteArray> TMain::PromptFilePassword(const QString &caption)
{
    return PromptFilePassword(caption, FSession.FFileName);
}

std::optional<QByteArray> TMain::PromptFilePassword(const QString &caption, const QString &fileName)
{
    // Asked while the window is minimised: the prompt stands on its own.
    QByteArray password;
    if (!PromptForPassword(password, caption, isMinimized() ? nullptr : this, fileName))
        return std::nullopt;
    return password;
}

void TMain::AddRecentFile(const QString &fileName)
{
    // The bv:: prefix is needed: without it the name would find this method instead of the free
    // function.
    bv::AddRecentFile(FSettings.RecentFiles, fileName, FSettings.MRUMaxItems);
}

void TMain::FillRecentFilesMenu(QMenu *menu)
{
    // The Reopen menu holds recent files only and is emptied here. Another menu is emptied by its
    // caller, which may put entries of its own first.
    if (menu == TBMRUList1)
        menu->clear();
    for (const QString &fileName : std::as_const(FSettings.RecentFiles)) {
        QAction *entry = menu->addAction(RecentFileCaption(fileName, FSettings.HidePathExtension));
        entry->setToolTip(fileName);
        // The name is captured by value, because the loop's reference into the settings would not
        // outlast a change of the list before the click.
        connect(entry, &QAction::triggered, this,
                [this, fileName] { RunReportingErrors([&] { TBMRUList1Click(fileName); }); });
    }
}

void TMain::StopAutoSaveTimer()
{
    Timer1->stop();
}

void TMain::StartAutoSaveTimer()
{
    Timer1->start();
}

bool TMain::Busy() const
{
    return FFileCommands.Running() || QApplication::activeModalWidget() != nullptr;
}

void TMain::ReportAutoSave(const QString &text)
{
    FAutoSavePanel->setText(text);
}

void TMain::Timer1Timer()
{
    TAutoSaveConditions conditions;
    conditions.LoggedIn = FSession.LoggedIn();
    conditions.Enabled = FSettings.EnableAutoSave;
    conditions.Minutes = FSettings.AutoSaveMinutes;
    conditions.Modified = FSession.FModified;
    conditions.Saving = FSession.FSaving;
    conditions.Untitled = FSession.Untitled();
    conditions.Busy = Busy();
    const TAutoSaveStep step = FAutoSave.Tick(conditions);
    switch (step.Action) {
    case TAutoSaveStep::Idle:
        ReportAutoSave({});
        break;
    case TAutoSaveStep::Countdown:
        ReportAutoSave(TAutoSave::CountdownText(step.SecondsLeft));
        break;
    case TAutoSaveStep::Save:
        // Stopped before saving, so that no further tick comes in should Save() run an event loop.
        Timer1->stop();
        ReportAutoSave(TAutoSave::SavingText());
        // A failed autosave is reported once; the timer stays off until the next Save.
        if (RunReportingErrors([this] { FFileCommands.Save(); }))
            FAutoSave.Saved();
        ReportAutoSave({});
        break;
    }
}

void TMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // While the guard asks, the window's state is the guard's business.
    if (event->type() != QEvent::WindowStateChange || FRestoreGuardAsking)
        return;
    // The event carries the old state and the window already has the new one. Comparing them finds
    // the moment of change: normal to maximised matches neither branch below.
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent *>(event)->oldState();
    const bool minimizedNow = isMinimized();
    const bool wasMinimized = before & Qt::WindowMinimized;
    if (minimizedNow && !wasMinimized) {
        // Kept so that a window minimised from maximised comes back maximised.
        FStateBeforeMinimize = before;
        FRestoreGuard.Minimized();
        // The save is queued and so runs after this event has been handled.
        if (FSettings.SaveFileOnMinimize && FSession.FModified && !FSession.Untitled() && !Busy())
            QTimer::singleShot(0, this, [this] { RunReportingErrors([this] { FFileCommands.Save(); }); });
    } else if (wasMinimized && !minimizedNow) {
        QTimer::singleShot(0, this, &TMain::RestoreGuardCheck);
    }
}

void TMain::RestoreGuardCheck()
{
    // A check queued earlier can arrive while the prompt is open; it must not open a second one.
    if (FRestoreGuardAsking ||
        !FRestoreGuard.MustAsk(FSession.LoggedIn(), FSettings.UseMinimizedExpiration, FSettings.MinimizedExpirationMS))
        return;
    // Back to the taskbar until the password is given; the time minimised keeps counting.
    FRestoreGuardAsking = true;
    setWindowState(windowState() | Qt::WindowMinimized);
    // Stays false when the prompt ends in an error, and the window then remains minimised.
    bool allowed = false;
    RunReportingErrors([&] { allowed = FFileCommands.AskFilePassword(); });
    // With WindowMaximized remembered, the minimised bit is cleared and the active bit added,
    // which gives a maximised, active window. When the password is refused, a window restored in
    // the meantime is minimised again.
    if (allowed)
        setWindowState((FStateBeforeMinimize & ~Qt::WindowMinimized) | Qt::WindowActive);
    else if (!isMinimized())
        setWindowState(windowState() | Qt::WindowMinimized);
    // Cleared after the last change of state, so that changeEvent() ignores the changes made
    // above.
    FRestoreGuardAsking = false;
}

} // namespace bv
