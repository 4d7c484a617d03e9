#pragma once

#include "app/core/autosave.h"
#include "app/core/file_commands.h"
#include "app/core/item_listing.h"
#include "app/core/restore_guard.h"
#include "app/core/user_settings.h"
#include "app/core/vault.h"
#include "app/core/vault_session.h"
#include "kit/win_magnet.h"

#include <QMainWindow>

#include <functional>
#include <memory>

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
class TExSplitter;
class TExSplitterBox;
class TnoltComboBox;
} // namespace kit

namespace bv {

class TClipboardCommands;
class TItemListController;
class TNavigator;
class TSearchCommands;
class TSessionClipboard;
class TThemeColorMenu;
class TToolbarCustomizer;
enum class TEditFocus;

// The main window "Nolt - Brimvane / <user> / <file>". It is created hidden; FormShow runs the
// login and the start of a session, and closing it ends the program.
//
// The class is spread over files by concern:
//   main_window.cpp                 construction, panels, menus and toolbars, view layouts
//   main_window_startup.cpp         start-up, login and log off, close query and close, messages
//   main_window_file_commands.cpp   the File menu, autosave, the restore guard, session end
//   main_window_vault_io.cpp        reading and writing password files into the vault
//   main_window_command_state.cpp   caption, status bar and enabled commands
//   main_window_menus.cpp           the actions, the menu bar, the toolbars and the pop-up menus
//   main_window_item_area.cpp       the item list, notes and details pane and how they follow the focus
//   main_window_item_commands.cpp   the item commands: add, edit, delete, select, remove all, print
//   main_window_edit_commands.cpp   cut, copy and paste by focus, and the search box
//   main_window_tools.cpp           the Tools and Help menus and the dialogs they open
// The navigator's folder commands live in TNavigator; the menus call it directly.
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
    // Printing: printer setup, and the selected (tag 1) or all listed (tag 0) items.
    void TBItem43Click();
    void TBItem45Click(TPrintScope scope);

    // Edit menu and item commands.
    void Cut2Click();
    void Copy2Click();
    void Paste2Click();
    void Selectall3Click();
    void Deselectall1Click();
    void Emptythispage1Click(); // "Remove all items..."
    void New1Click();           // "&Add a New item": the item editor for a new item
    void TBItem18Click();       // "Edit selected item"
    void TBItem23Click();       // "&Delete selected items"

    // Search menu and the search toolbar.
    void Searchfortext1Click(); // puts the focus into the search box
    void MMButton16Click();     // "&Find first match"
    void MMButton18Click();     // "Find &next match"
    void ClearSearchHistoryClick();
    // The search text changed: the find commands are enabled while it holds more than blanks.
    void RzComboBox1Change();

    // Tools menu: settings, the password generator, the file encryption tool, the toolbar editor,
    // and the maker's other installed tools.
    void TBItem150Click();
    void TBItem193Click();
    void TBXItem10Click();
    void TBXItem11Click();
    void TBXItem14Click();
    // Lists the tools under the "Software\Nolt" registry key at the end of the Tools menu.
    void BuildToolsMenu();
    // Starts the tool of a Tools menu entry (its tag indexes FToolPaths).
    void RunTool(QAction *sender);
    // Help: the link commands by tag (0 welcome page, 1 getting started, 2 products, 3 contact,
    // 5 About, 6 the product's page), and the tips window.
    void TBItem57Click(int tag);
    void TBItem240Click();
    // Opens a page of the help.
    static void ShowHelpTopic(const QString &page);

    // Arranges the panels for the current view: 0 the normal view (navigator left of the items),
    // 1 the small view (navigator above them).
    void ApplyViewLayout();
    // The view switch's picture, hint and menu caption for the current layout.
    void ShowViewSwitch();
    int ViewTag() const { return FSettings.ViewButtonTag; }
    // The smallest size of the current view, none with "AllowFullResizing".
    void ApplyMinimumSize();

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
    // The item list with the notes and the details pane.
    TItemListController &ItemList() { return *FItemList; }
    // The search box of the search toolbar.
    kit::TnoltComboBox *SearchBox() const { return RzComboBox1; }
    // The paths of the Tools menu's installed tools, by the entries' tags.
    const QStringList &ToolPaths() const { return FToolPaths; }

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
    TVaultRead ReadVaultFile(const QString &fileName) override;
    void CommitFocusedFolder() override;
    void StartNewVault() override;
    QString ChooseFileToOpen(const QString &dir) override;
    QString ChooseFileToSave(const QString &dir) override;
    std::optional<QByteArray> ChooseFilePassword(const QByteArray &current, bool newRequired) override;
    std::optional<QByteArray> PromptFilePassword(const QString &caption) override;
    // The prompt for the password of fileName, which it names.
    std::optional<QByteArray> PromptFilePassword(const QString &caption, const QString &fileName);
    void AddRecentFile(const QString &fileName) override;
    void StopAutoSaveTimer() override;
    void StartAutoSaveTimer() override;

    // Construction.
    void BuildActions();
    void BuildEditActions();
    void BuildNavigatorActions();
    void BuildToolActions();
    void BuildMenus();
    void BuildToolbars();
    void BuildItemToolbars();
    void AddToolbarCommandsToMenus(QMenu *view);
    // Opens the theme colour menu under the toolbar's "Theme" button, or amid the window when the
    // button is not shown.
    void ShowThemeMenu();
    void BuildPopupMenus();
    QMenu *NewMarkerMenu(const QString &title, const char *name, bool goCommands);
    QMenu *NewFolderIconMenu(const QString &title, const char *name);
    void BuildPanels();
    void BuildStatusBar();
    QWidget *BuildNavigatorPanel();
    QWidget *BuildItemArea();
    QWidget *BuildWelcomePanel();
    QAction *NewAction(const QString &caption, const char *name, void (TMain::*handler)(),
                       const QKeySequence &shortcut = {});
    QAction *NewAction(const QString &caption, const char *name, const std::function<void()> &handler,
                       const QKeySequence &shortcut = {});

    // Item area.
    void ConnectItemArea();
    // Replaces or changes the folders through the navigator, then shows the focused folder's list.
    void ReplaceVaultFolders(const std::function<void()> &change);
    void FocusedFolderChanged();
    void ItemsDropped(const std::vector<int> &indices);
    void ShowItemListPopup(QPoint global);
    // What has the keyboard focus, for Cut, Copy and Paste.
    TEditFocus EditFocus() const;
    // Runs a clipboard command and shows what it changed.
    enum class TEditCommand { Cut, Copy, Paste };
    void RunEditCommand(TEditCommand command, TEditFocus focus);
    // Focuses the folder and item a search found.
    void ShowSearchHit(TFolderNode *folder, int item);
    void FillSearchBox();
    // Empties the search box and its list, without a way to undo it.
    void ClearSearchBox();
    // Which of the toolbars inside the panels (navigator, item, search) are shown, per user under
    // the "Toolbars" sub-key; the main window's own toolbars keep theirs with their positions.
    void LoadPanelToolbars();
    bool SavePanelToolbars();
    // Settings changed by the settings dialog reach the controls.
    void ApplyDisplaySettings();
    // The bars between the item list and the area below it, and between the notes and the details.
    kit::TExSplitter *ListSplitterBar() const;
    kit::TExSplitter *DetailsSplitterBar() const;
    // The user's stored splitter layout reaches the bars, and the bars' layout goes back.
    void ApplySplitterSettings();
    void StoreSplitterSettings();

    // The folder of a new vault that gets the focus.
    enum class TNewVaultFocus {
        Home,        // the welcome panel
        FirstFolder, // "Folder 1", ready for a first item
    };
    // Replaces the vault with a new one, every folder expanded, and focuses the folder named by focus.
    void ReplaceWithNewVault(TNewVaultFocus focus);

    // Session.
    bool RunLogin();
    void StartSession();
    void ApplyUserSettings();
    void CaptureWindowSettings();
    void SaveSessionSettings();
    // Forgets what the user left in the window at the end of a session: the item clipboard, the
    // search text and its history, and the system clipboard where it still holds a value the user
    // copied.
    void ForgetUserData();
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

    // Edit, item, search, navigator, Go and tools commands, by their handlers' names.
    QAction *Cut2 = nullptr;
    QAction *Copy2 = nullptr;
    QAction *Paste2 = nullptr;
    QAction *Selectall3 = nullptr;
    QAction *Deselectall1 = nullptr;
    QAction *Emptythispage1 = nullptr;
    QAction *New1 = nullptr;
    QAction *TBItem18 = nullptr;
    QAction *TBItem23 = nullptr;
    QAction *TBItem43 = nullptr;
    QAction *PrintSelected = nullptr;
    QAction *PrintListed = nullptr;
    QAction *Searchfortext1 = nullptr;
    QAction *MMButton16 = nullptr;
    QAction *MMButton18 = nullptr;
    QAction *ClearSearchHistory = nullptr;
    QAction *TBItem49 = nullptr; // add folder
    QAction *TBItem26 = nullptr; // add sub folder
    QAction *TBItem46 = nullptr; // rename folder
    QAction *TBItem47 = nullptr; // delete folder
    QAction *TBItem40 = nullptr; // text colour
    QAction *TBItem42 = nullptr; // previous folder
    QAction *TBItem41 = nullptr; // forward
    QAction *NextNonEmpty = nullptr;
    QAction *TBItem150 = nullptr;
    QAction *TBItem193 = nullptr;
    QAction *TBXItem10 = nullptr;
    QAction *TBXItem11 = nullptr;
    QAction *TBXItem14 = nullptr;
    QAction *ShowListItem = nullptr; // "Show item list"
    QAction *ScrambleButton = nullptr;
    QAction *MoveUpButton = nullptr;
    QAction *MoveDownButton = nullptr;
    QMenu *ToolsMenu = nullptr;
    QMenu *FolderIconMenu = nullptr;
    QMenu *PopupFolderIconMenu = nullptr;
    QMenu *NavigatorPopup = nullptr;
    QMenu *ItemListPopup = nullptr;
    QMenu *MainToolbarPopup = nullptr;
    // The pop-up entries whose enabled state the command state sets itself.
    QAction *PopupItemCut = nullptr;
    QAction *PopupItemCopy = nullptr;
    QAction *PopupFolderCut = nullptr;
    QAction *PopupFolderCopy = nullptr;

    QToolBar *TBToolbar3 = nullptr;
    QToolBar *TBToolbar4 = nullptr;
    QToolBar *TBToolbar5 = nullptr;
    QToolBar *TBToolbar12 = nullptr;
    QToolBar *TBXToolbar2 = nullptr;
    QToolBar *TBXToolbar1 = nullptr;
    kit::TnoltComboBox *RzComboBox1 = nullptr;
    TThemeColorMenu *FThemeMenu = nullptr;
    std::unique_ptr<TToolbarCustomizer> FToolbarCustomizer;

    std::unique_ptr<TClipboardCommands> FClipboard;
    std::unique_ptr<TSearchCommands> FSearch;
    TSessionClipboard *FSessionClipboard = nullptr;
    QStringList FToolPaths;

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
    TItemListController *FItemList = nullptr;
    QTreeView *vdt = nullptr;
    QPlainTextEdit *RzMemo1 = nullptr;
    QTreeView *vdtFields = nullptr;
    QWidget *RzPanelURL = nullptr;
    kit::TExSplitterBox *RzPanel6 = nullptr; // the notes beside the details

    // Status bar panels.
    QLabel *FFolderCountPanel = nullptr;
    QLabel *FItemCountPanel = nullptr;
    QProgressBar *ProgressBar0 = nullptr;
    QLabel *FAutoSavePanel = nullptr;

    QTimer *Timer1 = nullptr;
};

} // namespace bv
