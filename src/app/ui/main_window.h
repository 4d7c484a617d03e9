#pragma once

#include "app/core/autosave.h"
#include "app/core/file_commands.h"
#include "app/core/restore_guard.h"
#include "app/core/user_settings.h"
#include "app/core/vault.h"
#include "app/core/vault_session.h"
#include "kit/win_magnet.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QStackedWidget;
class QTimer;
class QToolBar;
class QTreeView;

namespace kit {
class TExSplitterBox;
}

namespace bv {

class TNavigator;

// The main window "Nolt - Brimvane / <user> / <file>". It is created hidden; FormShow runs the
// login and the start of a session, and closing it ends the program.
//
// The class is spread over files by concern:
//   main_window.cpp                 construction, panels, menus and toolbars, view layouts
//   main_window_startup.cpp         start-up, login and log off, close query and close, messages
//   main_window_file_commands.cpp   the File menu, autosave, the restore guard, session end
//   main_window_vault_io.cpp        reading and writing password files into the vault
//   main_window_command_state.cpp   caption, status bar and enabled commands
// The navigator, item list, details pane and the other menus are added the same way.
class TMain : public QMainWindow, public kit::WinMagnet, private TFileCommandsHost
{
    Q_OBJECT

public:
    // clock drives autosave and the restore guard.
    explicit TMain(const TTickClock &clock = SteadyTickClock(), QWidget *parent = nullptr);
    ~TMain() override;

    // Start-up, run once before the window is first shown: the theme, the login window, then
    // the user's session (settings, the last file or a new vault). False when the login window
    // was closed without a login; the window has then closed.
    bool FormShow();
    // Saves or asks before the window closes; false keeps it open.
    bool FormCloseQuery();
    // Writes the theme colour and the user's settings, empties the clipboard when set.
    void FormClose();
    // The end of the desktop session: the close question without writing settings. False
    // asks the session manager to cancel the shutdown.
    bool SessionEnding();

    // Commands. File menu: New user, Log off, New, Open, a recent file, Save, Save as, the file
    // password, Exit. View: the view layout.
    void TBItem174Click();
    void TBItem175Click();
    void TBItem72Click();
    void TBItem73Click();
    void TBMRUList1Click(const QString &fileName);
    void MMButton11Click();
    void TBItem74Click();
    void TBItem70Click();
    void Exit1Click();
    void ViewButtonClick();

    // Arranges the panels for the current view: 0 the normal view (navigator left of the items),
    // 1 the small view (navigator above them).
    void ApplyViewLayout();
    int ViewTag() const { return FSettings.ViewButtonTag; }

    // One tick of the autosave timer.
    void Timer1Timer();
    // True when the vault has no file password or the user typed it.
    bool AskFilePassword();

    // What the other parts of the window read and change.
    const TVaultSession &Session() const { return FSession; }
    TVault &Vault() { return FVault; }
    const TUserSettings &Settings() const { return FSettings; }
    TUserSettings &Settings() { return FSettings; }
    // Every command that changes the vault calls this: sets FModified, refreshes the commands.
    void SetModified();
    // Caption, status bar counts and the enabled state of the commands.
    void UpdateCommandState() override;
    // The folder tree and its commands.
    TNavigator &Navigator() { return *FNavigator; }

    // Shows the tips window (message WM_SHOWTIPS after login); nothing while unset.
    std::function<void()> OnShowTips;

Q_SIGNALS:
    // The window has closed for good; the program ends.
    void Closed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // TFileCommandsHost.
    void WriteVaultFile(const QString &fileName) override;
    std::optional<QByteArray> ReadVaultFile(const QString &fileName) override;
    void CommitFocusedFolder() override;
    void StartNewVault() override;
    QString ChooseFileToOpen(const QString &dir) override;
    QString ChooseFileToSave(const QString &dir) override;
    std::optional<QByteArray> ChooseFilePassword(const QByteArray &current) override;
    std::optional<QByteArray> PromptFilePassword(const QString &caption) override;
    void AddRecentFile(const QString &fileName) override;
    void StopAutoSaveTimer() override;
    void StartAutoSaveTimer() override;

    // Construction.
    void BuildActions();
    void BuildMenus();
    void BuildToolbars();
    void BuildPanels();
    void BuildStatusBar();
    QWidget *BuildNavigatorPanel();
    QWidget *BuildItemArea();
    QWidget *BuildWelcomePanel();
    QAction *NewAction(const QString &caption, const char *name, void (TMain::*handler)(),
                       const QKeySequence &shortcut = {});

    // Session.
    bool RunLogin();
    void StartSession();
    void ApplyUserSettings();
    void CaptureWindowSettings();
    void SaveSessionSettings();
    void ShowAlreadyRunning();
    void FillRecentFilesMenu(QMenu *menu);
    void RestoreGuardCheck();
    void ReportAutoSave(const QString &text);
    // True while a file command or any modal window runs.
    bool Busy() const;

    // The view layout's panel limits.
    void StoreViewMetrics();

    TVaultSession FSession;
    TVault FVault;
    TUserSettings FSettings;
    TFileCommands FFileCommands;
    TAutoSave FAutoSave;
    TRestoreGuard FRestoreGuard;

    bool FShown = false;
    bool FUpdatingCommands = false;
    bool FSessionEndAnswered = false; // the session manager's question was answered: close without asking
    bool FRestoreGuardAsking = false; // the restore guard is asking for the file password
    Qt::WindowStates FStateBeforeMinimize = Qt::WindowNoState;

    // Actions of the File menu and the main toolbar.
    QAction *TBItem174 = nullptr;
    QAction *TBItem72 = nullptr;
    QAction *TBItem73 = nullptr;
    QMenu *TBMRUList1 = nullptr;
    QAction *MMButton11 = nullptr;
    QAction *TBItem74 = nullptr;
    QAction *TBItem70 = nullptr;
    QAction *TBItem175 = nullptr;
    QAction *Exit1 = nullptr;
    QAction *ViewButton = nullptr;
    QAction *ViewMenuItem = nullptr;
    QAction *SaveFileButton = nullptr;
    QMenu *OpenFileMenu = nullptr;

    QToolBar *TBToolbar3 = nullptr;
    QToolBar *TBToolbar4 = nullptr;

    // Panels.
    QWidget *RzPanel12 = nullptr;
    QStackedWidget *FViewStack = nullptr;
    kit::TExSplitterBox *Splitter1 = nullptr;
    kit::TExSplitterBox *Splitter2 = nullptr;
    QWidget *RzPanel1 = nullptr;
    TNavigator *FNavigator = nullptr;
    QTreeView *vst = nullptr;
    QStackedWidget *FItemStack = nullptr;
    QWidget *RzPanelHome2 = nullptr;
    QWidget *RzPanel3 = nullptr;
    QTreeView *vdt = nullptr;
    QPlainTextEdit *RzMemo1 = nullptr;
    QTreeView *vdtFields = nullptr;

    // Status bar panels.
    QLabel *FFolderCountPanel = nullptr;
    QLabel *FItemCountPanel = nullptr;
    QProgressBar *ProgressBar0 = nullptr;
    QLabel *FAutoSavePanel = nullptr;

    QTimer *Timer1 = nullptr;
};

} // namespace bv
