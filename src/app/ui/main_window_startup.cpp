// TMain: start-up, login and log off, the close query and the close, the window messages.

#include "app/ui/main_window.h"

#include "app/core/message_boxes.h"
#include "app/core/search_commands.h"
#include "app/core/settings_keys.h"
#include "app/core/user_accounts.h"
#include "app/core/users_file.h"
#include "app/ui/app_printer.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/error_report.h"
#include "app/ui/hint_switch.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/navigator.h"
#include "app/ui/new_user_form.h"
#include "app/ui/session_clipboard.h"
#include "app/ui/splash_form.h"
#include "app/ui/theme_color.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_positions.h"
#include "kit/kit_theme_registry.h"
#include "kit/noltgray_style.h"
#include "platform/app_message.h"
#include "platform/app_paths.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFileInfo>
#include <QTimer>

namespace bv {

using platform::AppRegistry;

bool TMain::FormShow()
{
    if (FShown)
        return FSession.LoggedIn();
    FShown = true;
    ApplyThemeColor(false);
    kit::KitSelectTheme(QString::fromLatin1(kit::NoltGrayStyle::ThemeName));
    LoadThemeColor(AppRegistry());
    // Until a user logs in, Qt's own dialog state stays in the program's settings folder.
    platform::SetDialogStateFolder(platform::ConfigDir());
    if (!RunLogin()) {
        close();
        return false;
    }
    show();
    StartSession();
    return true;
}

bool TMain::RunLogin()
{
    TSplashForm login;
    if (login.exec() != QDialog::Accepted)
        return false;
    FSession.FUserName = login.UserName();
    return true;
}

void TMain::StartSession()
{
    // Every user starts from the defaults: nothing of the previous user's settings carries over.
    FSettings = TUserSettings();
    FSessionClipboard->Begin();
    LoadUserSettings(AppRegistry(), FSession.FUserName, FSettings);
    LoadToolbarPositions(AppRegistry(), FSession.FUserName, *this);
    LoadPanelToolbars();
    FToolbarCustomizer->InitToolbarCustomizer(
        TBToolbar3, AppRegistry(), UserSettingsSubKey(FSession.FUserName, QStringLiteral("MainToolbarOrder")));
    FItemList->ApplyLayout(FSettings);
    ApplyDisplaySettings();
    ApplyUserSettings();
    platform::EnsurePrivateDir(platform::UserDataDir(FSession.FUserName));
    // The file dialogs remember places in the user's own (hidden) folder, apart from other users'; the
    // printer starts afresh, so no file a previous user printed to is offered.
    platform::SetDialogStateFolder(platform::UserDialogStateDir(FSession.FUserName));
    ResetAppPrinter();

    const QString last = FSettings.LastOpenFileName;
    bool opened = false;
    if (FSettings.OpenLastFile && !last.isEmpty() && !IsUntitledFile(last) && QFileInfo::exists(last))
        RunReportingErrors([&] { opened = FFileCommands.OpenNamedFile(last); });
    if (!opened) {
        FSession.FFileName = QLatin1String(UntitledFileName);
        FSession.FFilePassword.clear();
        FSession.FModified = false;
        // A session without a file starts in "Folder 1", so that a first item can be added at once.
        ReplaceWithNewVault(TNewVaultFocus::FirstFolder);
    }

    ApplySplitterSettings();
    ApplyViewLayout();
    if (!FVault.FocusedFolder() && !FVault.Tree().IsEmpty())
        FNavigator->FocusFolder(FVault.Tree().Home());
    UpdateCommandState();
    // Every session starts with the keys in the folder tree, never in a control the last session
    // left with the focus (which may be hidden now).
    vst->setFocus(Qt::OtherFocusReason);
    if (FSettings.ShowAppTipsOnStartup)
        platform::PostAppMessage(this, platform::WM_SHOWTIPS);
}

void TMain::ApplyUserSettings()
{
    SetShowHints(FSettings.ShowHints);
    SnapToDesk = FSettings.SnapToDesk;
    SnapThreshold = FSettings.SnapThreshold;
    KeepInsideDesktop = FSettings.KeepInsideDesktop;
    ApplyMinimumSize();
    if (FSettings.MainWindowMaximized) {
        showMaximized();
    } else {
        showNormal();
        move(FSettings.MainWindowLeft, FSettings.MainWindowTop);
        resize(FSettings.MainWindowWidth, FSettings.MainWindowHeight);
    }
}

void TMain::CaptureWindowSettings()
{
    StoreViewMetrics();
    FSettings.MainWindowMaximized = isMaximized();
    if (!FSettings.MainWindowMaximized) {
        FSettings.MainWindowLeft = x();
        FSettings.MainWindowTop = y();
        FSettings.MainWindowWidth = width();
        FSettings.MainWindowHeight = height();
    }
    FSettings.LastOpenFileName = FSession.FFileName;
    FItemList->StoreLayout(FSettings);
    StoreSplitterSettings();
}

void TMain::SaveSessionSettings()
{
    platform::Registry &registry = AppRegistry();
    bool saved = SaveThemeColor(registry);
    if (FSession.LoggedIn()) {
        CaptureWindowSettings();
        saved = SaveToolbarPositions(registry, FSession.FUserName, *this) && SavePanelToolbars() && saved;
        saved = SaveUserSettings(registry, FSession.FUserName, FSettings) && saved;
    }
    if (!saved)
        ShowMessageBox(mkError, registry.LastError());
}

void TMain::ForgetUserData()
{
    FClipboard->ItemBuffer().Clear();
    FSearch->ForgetHistory();
    ClearSearchBox();
    FSessionClipboard->End();
    platform::SetDialogStateFolder(platform::ConfigDir());
}

void TMain::TBItem174Click()
{
    if (!LoadUsersReportingDamage(UsersFilePath()).CanAddUser())
        return;
    TNewUserForm form(this);
    if (form.exec() != QDialog::Accepted)
        return;
    TUserTable users = LoadUsers(UsersFilePath()).Users;
    CreateUser(users, UsersFilePath(), form.UserName(), form.Password());
}

void TMain::TBItem175Click()
{
    if (!FSession.LoggedIn() || !FFileCommands.QuerySessionEnd())
        return;
    // A users file that cannot be written (a full disk) is reported, and the log off goes on.
    RecordLogoff(UsersFilePath(), FSession.FUserName, Now());
    Timer1->stop();
    SaveSessionSettings();
    ForgetUserData();

    FSession.Reset();
    ReplaceVaultFolders([this] { FVault.Clear(); });
    UpdateCommandState();
    hide();
    if (!RunLogin()) {
        close();
        return;
    }
    show();
    StartSession();
}

void TMain::Exit1Click()
{
    close();
}

bool TMain::FormCloseQuery()
{
    if (FSessionEndAnswered)
        return true;
    bool mayClose = false;
    RunReportingErrors([&] { mayClose = FFileCommands.QuerySessionEnd(); });
    return mayClose;
}

void TMain::FormClose()
{
    Timer1->stop();
    SaveSessionSettings();
    if (FSettings.ClearClipBoardOnExit)
        QGuiApplication::clipboard()->setText(QString());
    platform::Help::CloseWindows();
}

bool TMain::SessionEnding()
{
    bool allow = false;
    RunReportingErrors([&] { allow = FFileCommands.QuerySessionEnd(); });
    FSessionEndAnswered = allow;
    return allow;
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    FormClose();
    event->accept();
    Q_EMIT Closed();
}

void TMain::ShowAlreadyRunning()
{
    // The window in front is the main window, or the login window while it is hidden.
    QWidget *front = isVisible() ? this : QApplication::activeModalWidget();
    if (front == this && isMinimized())
        setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    if (front) {
        front->raise();
        front->activateWindow();
    }
    ShowMessageBox(mkInformation, QStringLiteral("Brimvane is already running."));
}

bool TMain::event(QEvent *event)
{
    if (const platform::AppMessageEvent *message = platform::AsAppMessage(event)) {
        switch (message->Msg()) {
        case platform::WM_ALREADYRUNNING:
            ShowAlreadyRunning();
            return true;
        case platform::WM_SHOWTIPS:
            if (OnShowTips)
                RunReportingErrors(OnShowTips);
            return true;
        default:
            break;
        }
    }
    return QMainWindow::event(event);
}

} // namespace bv
