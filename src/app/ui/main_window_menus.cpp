// TMain: the actions, the menu bar, the toolbars and the pop-up menus.

#include "app/ui/main_window.h"

#include "app/core/folder_commands.h"
#include "app/core/settings_keys.h"
#include "app/ui/about_form.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_filter_menu.h"
#include "app/ui/item_list_icons.h"
#include "app/ui/navigator.h"
#include "app/ui/navigator_pictures.h"
#include "app/ui/search_box.h"
#include "app/ui/theme_color_menu.h"
#include "app/ui/toolbar_icons.h"
#include "kit/ex_splitter.h"
#include "kit/nolt_combo_box.h"
#include "platform/registry.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace bv {

namespace {

// Entries of the icon and marker menus beyond this many go into a "more..." submenu.
constexpr int kMenuPage = 20;
// In the Go menus markers 1 to 10 stand directly in the menu, and marker 11 is the first one in
// the "more..." submenu.
constexpr int kGoMenuPage = 10;
// The first five marker entries of the Go menu get Ctrl+1 to Ctrl+5. The number must not exceed
// kGoMenuPage, because only entries outside the submenu are numbered.
constexpr int kMarkerShortcuts = 5;

// Makes a toolbar that lives inside a panel instead of the window's toolbar area. The object name
// is also the name under which LoadPanelToolbars() and SavePanelToolbars() keep the toolbar's
// visibility, so a changed name loses the stored value.
QToolBar *NewToolbar(const QString &title, const char *name, QWidget *parent)
{
    auto *toolbar = new QToolBar(title, parent);
    toolbar->setObjectName(QLatin1String(name));
    toolbar->setIconSize(QSize(16, 16));
    // Toolbars inside the panels stay where the panel holds them.
    toolbar->setMovable(false);
    return toolbar;
}

// A toolbar or pop-up entry of its own that runs like and follows its enabled state.
QAction *Mirror(QObject *owner, const QString &caption, const char *name, QAction *like)
{
    // The icon is copied once, here. An icon given to the original later does not reach the
    // mirror, so the icons have to be set before the toolbars and pop-up menus are built.
    auto *action = new QAction(like->icon(), caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setEnabled(like->isEnabled());
    // A click is passed on to the original, so the command itself is connected in one place only.
    // The enabled state travels the other way, from the original to the mirror, and switching the
    // original is enough for all its mirrors.
    QObject::connect(action, &QAction::triggered, like, &QAction::trigger);
    QObject::connect(like, &QAction::enabledChanged, action, &QAction::setEnabled);
    return action;
}

// Two checkable commands that are one setting, such as a toolbar button and its menu entry (which
// shows a check mark rather than the button's picture): checking either checks both.
void ShareCheckState(QAction *one, QAction *other)
{
    // The first action's state wins at the start. The two connections do not run in circles,
    // because setChecked() with the present value emits nothing: checking the second checks the
    // first, whose signal finds the second already checked and ends there. Both actions must be
    // checkable before this call.
    other->setChecked(one->isChecked());
    QObject::connect(one, &QAction::toggled, other, &QAction::setChecked);
    QObject::connect(other, &QAction::toggled, one, &QAction::setChecked);
}

void SetPopupMode(QToolBar *toolbar, QAction *action, QToolButton::ToolButtonPopupMode mode)
{
    // The button exists only once the action has been added to the toolbar. Before that the lookup
    // gives null and the mode is left unset without notice, so addAction() has to come first.
    if (auto *button = qobject_cast<QToolButton *>(toolbar->widgetForAction(action)))
        button->setPopupMode(mode);
}

// A toolbar hint that names the command's key: "Move selected items up (Ctrl+Shift+Up)".
QString ToolTipWithKey(const QString &hint, const QKeySequence &key)
{
    // NativeText writes the key as the platform shows it in its menus.
    return hint + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) + QLatin1Char(')');
}

void AddCancel(QMenu *menu)
{
    menu->addSeparator();
    // No command is connected to the entry: choosing it just closes the menu.
    QAction *cancel = menu->addAction(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("Cancel"));
}

} // namespace

// Has to run before the menus, toolbars and pop-up menus are built, since these place the actions
// made here or mirror them. UpdateCommandState() also uses several of them without a check, so
// they must exist before its first call.
void TMain::BuildEditActions()
{
    Cut2 = NewAction(QStringLiteral("Cu&t"), "Cut2", &TMain::Cut2Click, QKeySequence::Cut);
    Copy2 = NewAction(QStringLiteral("&Copy"), "Copy2", &TMain::Copy2Click, QKeySequence::Copy);
    Paste2 = NewAction(QStringLiteral("&Paste"), "Paste2", &TMain::Paste2Click, QKeySequence::Paste);
    Selectall3 =
        NewAction(QStringLiteral("Se&lect all"), "Selectall3", &TMain::Selectall3Click, QKeySequence::SelectAll);
    Deselectall1 = NewAction(QStringLiteral("D&e-select all"), "Deselectall1", &TMain::Deselectall1Click,
                             QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A));
    Emptythispage1 = NewAction(QStringLiteral("Remove all items..."), "Emptythispage1", &TMain::Emptythispage1Click);
    New1 = NewAction(QStringLiteral("&Add a New item"), "New1", &TMain::New1Click, QKeySequence(Qt::CTRL | Qt::Key_K));
    TBItem18 = NewAction(QStringLiteral("Edit selected item"), "TBItem18", &TMain::TBItem18Click);
    TBItem23 = NewAction(QStringLiteral("&Delete selected items"), "TBItem23", &TMain::TBItem23Click);
    TBItem43 = NewAction(QStringLiteral("Printer setup"), "TBItem43", &TMain::TBItem43Click,
                         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_P));
    // Both print commands end in TBItem45Click() and differ only in the scope that their lambda
    // fixes.
    PrintSelected = NewAction(
        QStringLiteral("Print selected items..."), "TBItem45", [this] { TBItem45Click(TPrintScope::Selected); },
        QKeySequence::Print);
    PrintListed = NewAction(QStringLiteral("Print all listed items..."), "TBItem45All",
                            [this] { TBItem45Click(TPrintScope::AllListed); });
    Searchfortext1 = NewAction(QStringLiteral("&Search for text"), "Searchfortext1", &TMain::Searchfortext1Click,
                               QKeySequence(Qt::CTRL | Qt::Key_F));
    MMButton16 = NewAction(QStringLiteral("&Find first match"), "MMButton16", &TMain::MMButton16Click);
    MMButton18 =
        NewAction(QStringLiteral("Find &next match"), "MMButton18", &TMain::MMButton18Click, QKeySequence(Qt::Key_F3));
    ClearSearchHistory =
        NewAction(QStringLiteral("Clear Search History"), "ClearSearchHistory", &TMain::ClearSearchHistoryClick);

    // The icons are set here, before Mirror() copies them to the toolbar buttons and pop-up
    // entries.
    QStyle *style = this->style();
    New1->setIcon(ItemTypeIcon(0));
    TBItem18->setIcon(style->standardIcon(QStyle::SP_FileDialogDetailedView));
    TBItem23->setIcon(style->standardIcon(QStyle::SP_TrashIcon));
    MMButton16->setIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    MMButton18->setIcon(style->standardIcon(QStyle::SP_ArrowRight));
    ClearSearchHistory->setIcon(style->standardIcon(QStyle::SP_DialogResetButton));
}

// The lambdas read FNavigator through this at the time of the click, so the navigator need not
// exist yet when the actions are made. It must exist by the time the first of them is triggered.
void TMain::BuildNavigatorActions()
{
    TBItem49 = NewAction(QStringLiteral("Add a new folder"), "TBItem49", [this] { FNavigator->AddFolder(); });
    TBItem26 = NewAction(QStringLiteral("Add a new sub folder"), "TBItem26", [this] { FNavigator->AddSubFolder(); });
    TBItem46 = NewAction(QStringLiteral("Rename folder"), "TBItem46", [this] { FNavigator->RenameFolder(); });
    TBItem47 = NewAction(QStringLiteral("Delete folder"), "TBItem47", [this] { FNavigator->DeleteFolder(); });
    TBItem40 =
        NewAction(QStringLiteral("Change folder text color..."), "TBItem40", [this] { FNavigator->ChangeTextColor(); });
    // F10 stays the previous-folder key: the menu bar is reached with Alt and the menus' letters.
    TBItem42 = NewAction(
        QStringLiteral("Previous folder"), "TBItem42", [this] { FNavigator->GoPrevious(); }, QKeySequence(Qt::Key_F10));
    TBItem41 = NewAction(
        QStringLiteral("Forward"), "TBItem41", [this] { FNavigator->GoForward(); }, QKeySequence(Qt::Key_F11));
    NextNonEmpty = NewAction(
        QStringLiteral("Go to next non-empty folder"), "Gotonextnonemptypage1",
        [this] { FNavigator->GoNextNonEmpty(); }, QKeySequence(Qt::Key_F12));

    QStyle *style = this->style();
    TBItem49->setIcon(style->standardIcon(QStyle::SP_FileDialogNewFolder));
    // The same picture as the first entry of the folder icon menus.
    TBItem26->setIcon(QIcon(FolderIconPicture(1)));
    TBItem46->setIcon(style->standardIcon(QStyle::SP_FileDialogListView));
    TBItem47->setIcon(style->standardIcon(QStyle::SP_DialogDiscardButton));
    TBItem42->setIcon(style->standardIcon(QStyle::SP_ArrowBack));
    TBItem41->setIcon(style->standardIcon(QStyle::SP_ArrowForward));
}

// Makes the actions that BuildMenus() puts into the Tools menu and BuildToolbars() mirrors on the
// main toolbar, so it runs before both. TBXItem14 is placed by BuildPopupMenus() in the main
// toolbar's own pop-up menu.
void TMain::BuildToolActions()
{
    TBItem150 = NewAction(QStringLiteral("Settings and preferences"), "TBItem150", &TMain::TBItem150Click,
                          QKeySequence(Qt::CTRL | Qt::Key_T));
    TBItem193 =
        NewAction(QStringLiteral("Password Generator"), "TBItem193", &TMain::TBItem193Click, QKeySequence(Qt::Key_F7));
    TBXItem10 = NewAction(QStringLiteral("Encrypt File(s)..."), "TBXItem10", &TMain::TBXItem10Click);
    TBXItem11 = NewAction(QStringLiteral("Decrypt Brimvane File(s)..."), "TBXItem11", &TMain::TBXItem11Click);
    TBXItem14 = NewAction(QStringLiteral("Customize Toolbar..."), "TBXItem14", &TMain::TBXItem14Click);

    QStyle *style = this->style();
    TBItem150->setIcon(style->standardIcon(QStyle::SP_FileDialogInfoView));
    TBItem193->setIcon(style->standardIcon(QStyle::SP_BrowserReload));
    TBXItem10->setIcon(EncryptIcon());
    TBXItem11->setIcon(DecryptIcon());
}

// Builds one of two menus over the same markers: with goCommands the entries jump to the next
// folder with that marker, without it they set the marker on the folder. Each call makes a new
// menu with new actions, so the menu bar, the toolbar and the pop-up menu each have their own.
QMenu *TMain::NewMarkerMenu(const QString &title, const char *name, bool goCommands)
{
    auto *menu = new QMenu(title, this);
    menu->setObjectName(QLatin1String(name));
    QMenu *page = menu;
    if (!goCommands) {
        // Marker 0 removes the flag. The loop below starts at 1, so this entry is the only way to
        // it, and a Go menu has no use for it.
        QAction *none = menu->addAction(QStringLiteral("Not marked"));
        connect(none, &QAction::triggered, this, [this] { FNavigator->SetFlagMarker(0); });
    }
    for (int marker = 1; marker <= TFolderCommands::FlagMarkerCount; ++marker) {
        // True once at most, for marker 11: from there on the entries go into the submenu. The
        // menu that sets flags is not split, however many markers there are.
        if (goCommands && marker == kGoMenuPage + 1)
            page = page->addMenu(QStringLiteral("more..."));
        const QString caption =
            goCommands ? QStringLiteral("Go to next marker %1").arg(marker) : QStringLiteral("Flag %1").arg(marker);
        QAction *entry = page->addAction(QIcon(FlagMarkerPicture(marker)), caption);
        // The number also tells a marker entry from the "more..." entry, which carries no data.
        // BuildMenus() relies on this when it gives out the shortcuts.
        entry->setData(marker);
        if (goCommands) {
            connect(entry, &QAction::triggered, this, [this, marker] { FNavigator->GoNextMarker(marker); });
        } else {
            connect(entry, &QAction::triggered, this, [this, marker] { FNavigator->SetFlagMarker(marker); });
        }
    }
    return menu;
}

// Builds a menu that sets the folder's icon. It is called once for the menu bar and once for the
// navigator's pop-up menu; UpdateCommandState() switches the two menus separately.
QMenu *TMain::NewFolderIconMenu(const QString &title, const char *name)
{
    auto *menu = new QMenu(title, this);
    menu->setObjectName(QLatin1String(name));
    QMenu *page = menu;
    // Icon 0 is not offered, and the count itself is no valid icon: with a count of 4 the entries
    // would be 1, 2 and 3. The marker loop differs, as its count is also the last marker.
    for (int icon = 1; icon < TFolderCommands::FolderIconCount; ++icon) {
        // Icon 21 gives 20 % 20 == 0 and opens the first submenu. Icon 41 opens the next one
        // inside it, because page has moved on, so the submenus nest instead of standing side by
        // side. The test for icon > 1 keeps the first entry from opening a submenu of its own.
        if (icon > 1 && (icon - 1) % kMenuPage == 0)
            page = page->addMenu(QStringLiteral("more..."));
        QAction *entry = page->addAction(QIcon(FolderIconPicture(icon)), QStringLiteral("Folder %1").arg(icon));
        entry->setData(icon);
        connect(entry, &QAction::triggered, this, [this, icon] { FNavigator->SetFolderIcon(icon); });
    }
    return menu;
}

// Fills the menu bar from actions that must already exist; the list controller and the list's
// splitter bar are needed too. It comes before BuildToolbars(), which looks up the View menu and
// ties a toolbar button to ShowListItem.
void TMain::BuildMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("TBToolbar1"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    file->addAction(TBItem174);
    file->addSeparator();
    file->addAction(TBItem72);
    file->addAction(TBItem73);
    TBMRUList1 = file->addMenu(QStringLiteral("Reopen"));
    TBMRUList1->setObjectName(QStringLiteral("TBMRUList1"));
    // Filled each time it is about to open, so that it shows the recent files as they are at that
    // moment.
    connect(TBMRUList1, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(TBMRUList1); });
    file->addSeparator();
    file->addAction(MMButton11);
    file->addAction(TBItem74);
    file->addSeparator();
    file->addAction(TBItem70);
    file->addSeparator();
    file->addAction(TBItem175);
    file->addSeparator();
    file->addAction(TBItem43);
    file->addAction(PrintSelected);
    file->addAction(PrintListed);
    file->addSeparator();
    file->addAction(Exit1);

    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    // AddToolbarCommandsToMenus() finds this menu by its object name, so the two names must stay
    // the same. This also holds for the Search menu below and, in BuildToolbars(), for the View
    // menu.
    edit->setObjectName(QStringLiteral("EditMenu"));
    edit->addActions({Cut2, Copy2, Paste2});
    edit->addSeparator();
    edit->addActions({Selectall3, Deselectall1});
    edit->addSeparator();
    edit->addAction(Emptythispage1);
    edit->addSeparator();
    edit->addActions({New1, TBItem18, TBItem23});

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    // The toolbar entries are filled in once the toolbars exist.
    view->addSeparator();
    ShowListItem = view->addAction(QStringLiteral("Show item list"));
    ShowListItem->setObjectName(QStringLiteral("TBItem76"));
    ShowListItem->setCheckable(true);
    // Set before the connection below, so that building the menu does not move the splitter bar.
    ShowListItem->setChecked(true);
    // Hiding the list collapses its splitter bar; the bar's own button shows it again and the
    // check mark follows.
    kit::TExSplitter *listBar = ListSplitterBar();
    connect(ShowListItem, &QAction::toggled, this, [listBar](bool shown) { listBar->SetShrunken(!shown); });
    // Menu entry and bar drive each other: unchecking the entry shrinks the bar, and a moved bar
    // sets the check mark. This settles by itself, as setChecked() with the value already present
    // emits no signal. OnMoved is assigned and not connected, so a second assignment would replace
    // this handler.
    listBar->OnMoved = [this](kit::TExSplitter *bar) { ShowListItem->setChecked(!bar->Shrunken()); };
    FItemList->AddColumnsShownEntries(view->addMenu(QStringLiteral("Columns Shown")));
    view->addSeparator();
    view->addAction(ViewMenuItem);

    QMenu *search = bar->addMenu(QStringLiteral("&Search"));
    search->setObjectName(QStringLiteral("SearchMenu"));
    search->addActions({Searchfortext1, MMButton16, MMButton18});

    QMenu *go = bar->addMenu(QStringLiteral("&Go"));
    go->setObjectName(QStringLiteral("GoMenu"));
    go->addActions({TBItem42, TBItem41, NextNonEmpty});
    go->addSeparator();
    // This menu is never shown itself; its entries are placed directly in the Go menu. It still
    // owns them, so it must live as long as the window, which is its parent.
    QMenu *markers = NewMarkerMenu(QString(), "GoMarkers", true);
    int shortcut = 0;
    for (QAction *entry : markers->actions()) {
        // The "more..." entry has no data, and the && then skips the increment, so only marker
        // entries are counted. The first one makes shortcut 1 and gets Ctrl+1, the fifth gets
        // Ctrl+5, and from the sixth on the comparison fails.
        if (entry->data().isValid() && ++shortcut <= kMarkerShortcuts)
            entry->setShortcut(QKeySequence(Qt::CTRL | (Qt::Key_0 + shortcut)));
    }
    go->addActions(markers->actions());

    QMenu *navigator = bar->addMenu(QStringLiteral("&Navigator"));
    navigator->setObjectName(QStringLiteral("NavigatorMenu"));
    navigator->addActions({TBItem49, TBItem26, TBItem46, TBItem47});
    navigator->addSeparator();
    // addMenu() returns the action that stands for the menu, and menu() leads back to the menu
    // itself. It is kept because UpdateCommandState() enables and disables it.
    FolderIconMenu =
        navigator->addMenu(NewFolderIconMenu(QStringLiteral("Change folder icon to..."), "TBItem152"))->menu();
    navigator->addMenu(NewMarkerMenu(QStringLiteral("Change folder flag marker to..."), "TBItem27", false));
    navigator->addAction(TBItem40);

    ToolsMenu = bar->addMenu(QStringLiteral("&Tools"));
    ToolsMenu->setObjectName(QStringLiteral("ToolsMenu"));
    ToolsMenu->addActions({TBItem150, TBItem193});
    ToolsMenu->addSeparator();
    ToolsMenu->addActions({TBXItem10, TBXItem11});

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("HelpMenu"));
    // Makes a help entry that hands its tag to TBItem57Click(). The link buttons in
    // BuildToolbars() use the same tags, so a tag given a new meaning has to be changed in both
    // places.
    auto link = [this, help](const QString &caption, const char *name, int tag, const QKeySequence &key = {}) {
        QAction *action = NewAction(
            caption, name, [this, tag] { TBItem57Click(tag); }, key);
        action->setData(tag);
        help->addAction(action);
        return action;
    };
    link(QStringLiteral("Gettings started"), "HelpWelcome", 0);
    link(QStringLiteral("Help on Brimvane"), "HelpContents", 1, QKeySequence(Qt::Key_F1))->setIcon(HelpIcon());
    help->addAction(NewAction(QStringLiteral("Brimvane Tips and Tricks"), "TBItem240", &TMain::TBItem240Click));
    help->addSeparator();
    link(QStringLiteral("Other Nolt Products"), "HelpProducts", 2);
    link(QStringLiteral("Customer Support"), "HelpSupport", 3);
    link(QStringLiteral("Nolt Brimvane website"), "HelpWebsite", 6);
    help->addSeparator();
    link(QStringLiteral("About Nolt Brimvane"), "HelpAbout", 5, QKeySequence(Qt::CTRL | Qt::Key_F1));
}

// Builds the toolbars and then completes the menus with what the toolbars offer. The actions and
// the menu bar must be there already. The order inside matters as well: the item toolbars come
// before the View menu's toolbar entries, and AddToolbarCommandsToMenus() comes last.
void TMain::BuildToolbars()
{
    TBToolbar3 = addToolBar(QStringLiteral("Main Toolbar"));
    TBToolbar3->setObjectName(QStringLiteral("TBToolbar3"));
    TBToolbar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The main toolbar can be customised: its buttons are actions of its own.
    auto button = [this](const QString &caption, const char *name, QAction *like) {
        QAction *action = Mirror(this, caption, name, like);
        // The caption on the button is short, so the tool tip gives the command's full text.
        action->setToolTip(like->text());
        TBToolbar3->addAction(action);
        return action;
    };
    button(QStringLiteral("New User"), "NewUserButton", TBItem174);
    TBToolbar3->addSeparator();
    button(QStringLiteral("New File"), "NewFileButton", TBItem72);
    QAction *open = button(QStringLiteral("Open File"), "OpenFileButton", TBItem73);
    OpenFileMenu = new QMenu(this);
    OpenFileMenu->setObjectName(QStringLiteral("OpenFileMenu"));
    // Rebuilt at each opening, since the recent files change. It has to be cleared here because
    // FillRecentFilesMenu() clears only the Reopen menu; otherwise the entries would pile up with
    // every opening.
    connect(OpenFileMenu, &QMenu::aboutToShow, this, [this] {
        OpenFileMenu->clear();
        OpenFileMenu->addAction(QStringLiteral("Open an existing password file"), TBItem73, &QAction::trigger);
        FillRecentFilesMenu(OpenFileMenu);
    });
    open->setMenu(OpenFileMenu);
    // A click on the main part runs the open command, and the arrow part opens the menu with the
    // recent files.
    SetPopupMode(TBToolbar3, open, QToolButton::MenuButtonPopup);
    // UpdateCommandState() switches only MMButton11; this button follows through the connection
    // that Mirror() made.
    SaveFileButton = button(QStringLiteral("Save File"), "SaveFileButton", MMButton11);
    TBToolbar3->addSeparator();
    button(QStringLiteral("Log Off"), "LogOffButton", TBItem175);
    TBToolbar3->addSeparator();
    button(QStringLiteral("Settings"), "SettingsButton", TBItem150)->setToolTip(QStringLiteral("Settings (Ctrl+T)"));
    button(QStringLiteral("Generator"), "GeneratorButton", TBItem193);
    button(QStringLiteral("Encrypt"), "EncryptButton", TBXItem10);
    button(QStringLiteral("Decrypt"), "DecryptButton", TBXItem11);
    TBToolbar3->addSeparator();
    FThemeMenu = new TThemeColorMenu(this);
    FThemeMenu->setObjectName(QStringLiteral("ThemeMenu"));
    QAction *theme = TBToolbar3->addAction(ThemeIcon(), QStringLiteral("Theme"));
    theme->setObjectName(QStringLiteral("ThemeButton"));
    theme->setMenu(FThemeMenu);
    SetPopupMode(TBToolbar3, theme, QToolButton::InstantPopup);
    // The button has no command of its own: a click on its main part opens the colour menu too,
    // also after the toolbar customizer has given the action a new button with an arrow part.
    connect(theme, &QAction::triggered, this, &TMain::ShowThemeMenu);

    // The logo and tools have a row of their own: beside the main toolbar they would be pushed
    // behind its overflow button at the window's default size.
    addToolBarBreak();
    TBToolbar4 = addToolBar(QStringLiteral("Nolt Logo and Tools"));
    TBToolbar4->setObjectName(QStringLiteral("TBToolbar4"));
    // The empty widget takes all the free width and so pushes what follows to the far end of the
    // toolbar.
    auto *spacer = new QWidget(TBToolbar4);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TBToolbar4->addWidget(spacer);
    TBToolbar4->addAction(ViewButton);
    auto linkButton = [this](const QString &caption, const char *name, int tag) {
        QAction *action = TBToolbar4->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, [this, tag] { TBItem57Click(tag); });
        return action;
    };
    // Only the host name is shown, taken from the address itself, so the caption follows when the
    // address changes.
    linkButton(QUrl(TfAbout::WebAddress()).host(), "WebButton", 6);
    linkButton(QStringLiteral("Contact"), "ContactButton", 3);
    QAction *help = linkButton(QStringLiteral("Help"), "HelpButton", 1);
    help->setIcon(HelpIcon());

    // Has to come before the loop below, which takes the toggle actions of TBToolbar5, TBToolbar12
    // and TBXToolbar1, and before the last call, which needs the scramble and move buttons.
    BuildItemToolbars();

    QMenu *view = findChild<QMenu *>(QStringLiteral("ViewMenu"));
    // The first action is the separator that BuildMenus() put at the top. Each toggle is inserted
    // right before it, so the entries stand above the separator in the order of the loop, with the
    // main toolbar first.
    QAction *first = view->actions().value(0);
    for (QToolBar *toolbar : {TBToolbar3, TBToolbar5, TBToolbar12, TBXToolbar1, TBToolbar4}) {
        // Qt's own checkable action for the toolbar: it shows and hides the toolbar and its check
        // mark follows the visibility.
        QAction *toggle = toolbar->toggleViewAction();
        toggle->setText(toolbar->windowTitle());
        view->insertAction(first, toggle);
    }
    // The chevrons at the end of a toolbar and of the menu bar, which open what has no room there,
    // show no caption; they are named, for the eye and for screen readers, by what they offer.
    const std::pair<QLatin1String, QString> chevrons[] = {
        {QLatin1String("qt_toolbar_ext_button"), QStringLiteral("More buttons")},
        {QLatin1String("qt_menubar_ext_button"), QStringLiteral("More menus")}};
    // The search covers the window's children at every depth and so reaches the buttons that Qt
    // adds itself. It runs once, after the toolbars and the menu bar exist; a toolbar added later
    // would not get these names.
    for (QToolButton *button : findChildren<QToolButton *>())
        for (const auto &[name, caption] : chevrons)
            if (button->objectName() == name) {
                button->setAccessibleName(caption);
                button->setToolTip(caption);
            }
    AddToolbarCommandsToMenus(view);
}

void TMain::ShowThemeMenu()
{
    // The button is looked up at each call and not remembered, because the toolbar customizer can
    // replace it.
    QAction *theme = findChild<QAction *>(QStringLiteral("ThemeButton"));
    QWidget *button = theme ? TBToolbar3->widgetForAction(theme) : nullptr;
    // The menu opens under the button when that can be seen. With the toolbar hidden, or the
    // button pushed behind the overflow button, it opens at the centre of the window, so the View
    // menu's entry works in these cases too.
    if (button && button->isVisible())
        FThemeMenu->popup(button->mapToGlobal(QPoint(0, button->height())));
    else
        FThemeMenu->popup(mapToGlobal(rect().center()));
}

// Called at the end of BuildToolbars(), since it takes up actions that the item toolbars have only
// just made.
void TMain::AddToolbarCommandsToMenus(QMenu *view)
{
    // The toolbars take no keyboard focus: what they alone offered is in the menus as well, each
    // under its toolbar caption or hint.
    QMenu *edit = findChild<QMenu *>(QStringLiteral("EditMenu"));
    edit->addSeparator();
    // These are the toolbar's own actions and not mirrors, so shortcut and enabled state are the
    // same in both places.
    edit->addActions({MoveUpButton, MoveDownButton});

    view->addSeparator();
    QAction *scramble = view->addAction(ScrambleButton->text());
    scramble->setObjectName(QStringLiteral("ScrambleMenuItem"));
    // Must be set before ShareCheckState(), which copies the check state straight away.
    scramble->setCheckable(true);
    ShareCheckState(ScrambleButton, scramble);
    QMenu *filter = view->addMenu(QStringLiteral("Item Display Filter"));
    filter->setObjectName(QStringLiteral("ItemDisplayFilterMenu"));
    // The filter's own actions are shared, so their state is the same here and in the toolbar's
    // menu. They are taken as they are now: an action added to the filter menu later would not
    // appear here.
    filter->addActions(FItemList->TypeFilterMenu()->actions());
    // The entry opens the colour menu of the toolbar's "Theme" button, where the arrows and Enter
    // choose.
    view->addAction(NewAction(QStringLiteral("Theme..."), "ThemeMenuItem", &TMain::ShowThemeMenu));

    QMenu *search = findChild<QMenu *>(QStringLiteral("SearchMenu"));
    search->addSeparator();
    search->addAction(ClearSearchHistory);
}

// Fills the panels' dock areas. RzPanel1 must already contain TBXDock5, and RzPanel3 must contain
// TBXDock6 and TBXDock8, each with a layout. ShowListItem has to exist too, as the List button is
// tied to it.
void TMain::BuildItemToolbars()
{
    // The navigator toolbar heads the navigator panel.
    auto *dock5 = RzPanel1->findChild<QWidget *>(QStringLiteral("TBXDock5"));
    TBToolbar5 = NewToolbar(QStringLiteral("Navigator Toolbar"), "TBToolbar5", dock5);
    // Eight buttons in the navigator panel's width.
    TBToolbar5->setIconSize(QSize(14, 14));
    dock5->layout()->addWidget(TBToolbar5);
    TBToolbar5->addAction(Mirror(this, TBItem49->text(), "AddFolderButton", TBItem49));
    // The last action is the mirror just added. The hint is set on it alone, so the original
    // action keeps its own in the menus.
    TBToolbar5->actions().constLast()->setToolTip(QStringLiteral("Add a new main folder"));
    TBToolbar5->addAction(Mirror(this, TBItem26->text(), "AddSubFolderButton", TBItem26));
    TBToolbar5->actions().constLast()->setToolTip(QStringLiteral("New sub folder"));
    QAction *renameButton = Mirror(this, TBItem46->text(), "RenameFolderButton", TBItem46);
    QAction *deleteFolderButton = Mirror(this, TBItem47->text(), "DeleteFolderButton", TBItem47);
    TBToolbar5->addActions({renameButton, deleteFolderButton});
    // A menu of its own for the toolbar, separate from those in the menu bar and the pop-up menu,
    // though all three call the same navigator command.
    QMenu *flags = NewMarkerMenu(QStringLiteral("Flag"), "FlagMarkerMenu", false);
    QAction *flag = TBToolbar5->addAction(QIcon(FlagMarkerPicture(1)), QStringLiteral("Flag"));
    flag->setObjectName(QStringLiteral("FlagMarkerButton"));
    flag->setToolTip(QStringLiteral("Assign a flag marker to selected folder"));
    flag->setMenu(flags);
    // The button has no command of its own, so a click anywhere on it opens the menu.
    SetPopupMode(TBToolbar5, flag, QToolButton::InstantPopup);
    QMenu *markers = NewMarkerMenu(QStringLiteral("Go to other markers"), "OtherMarkersMenu", true);
    QAction *other = TBToolbar5->addAction(QIcon(FlagMarkerPicture(2)), QStringLiteral("Go to other markers"));
    other->setObjectName(QStringLiteral("OtherMarkersButton"));
    other->setMenu(markers);
    SetPopupMode(TBToolbar5, other, QToolButton::InstantPopup);
    TBToolbar5->addActions({TBItem42, TBItem41});

    // The item toolbar and the type filter share a row above the list; the search toolbar is
    // below them.
    auto *dock6 = RzPanel3->findChild<QWidget *>(QStringLiteral("TBXDock6"));
    auto *row = new QWidget(dock6);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    dock6->layout()->addWidget(row);
    TBToolbar12 = NewToolbar(QStringLiteral("Item Toolbar"), "TBToolbar12", row);
    TBToolbar12->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QAction *addButton = Mirror(this, QStringLiteral("Add"), "AddItemButton", New1);
    QAction *editButton = Mirror(this, QStringLiteral("Edit"), "EditItemButton", TBItem18);
    QAction *delButton = Mirror(this, QStringLiteral("Del"), "DeleteItemButton", TBItem23);
    TBToolbar12->addActions({addButton, editButton, delButton});
    TBToolbar12->addSeparator();
    ScrambleButton =
        TBToolbar12->addAction(style()->standardIcon(QStyle::SP_DialogNoButton), QStringLiteral("Scramble"));
    ScrambleButton->setObjectName(QStringLiteral("ScrambleButton"));
    ScrambleButton->setToolTip(QStringLiteral("Toggle Scramble display"));
    ScrambleButton->setCheckable(true);
    // The only connection to the list. The View menu's scramble entry gets here through
    // ShareCheckState(), which checks this action and so makes it emit toggled.
    connect(ScrambleButton, &QAction::toggled, this, [this](bool on) { FItemList->SetScramble(on); });
    MoveUpButton = NewAction(
        QStringLiteral("Move selected items up"), "MoveUpButton", [this] { FItemList->MoveUp(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Up));
    MoveUpButton->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    MoveDownButton = NewAction(
        QStringLiteral("Move selected items down"), "MoveDownButton", [this] { FItemList->MoveDown(); },
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Down));
    MoveDownButton->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    for (QAction *move : {MoveUpButton, MoveDownButton}) {
        // The key is read from the action itself, so the hint stays right when the shortcut above
        // is changed.
        move->setToolTip(ToolTipWithKey(move->text(), move->shortcut()));
        TBToolbar12->addAction(move);
        // The toolbar shows the arrow only.
        if (auto *button = qobject_cast<QToolButton *>(TBToolbar12->widgetForAction(move)))
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    QAction *list =
        TBToolbar12->addAction(style()->standardIcon(QStyle::SP_FileDialogListView), QStringLiteral("List"));
    list->setObjectName(QStringLiteral("ListButton"));
    list->setToolTip(QStringLiteral("Show or Hide List"));
    list->setCheckable(true);
    // ShowListItem comes first, so the button takes over its check mark. A click on the button
    // checks or unchecks ShowListItem, and that moves the splitter bar; the button needs no
    // connection to the list.
    ShareCheckState(ShowListItem, list);
    rowLayout->addWidget(TBToolbar12);

    TBXToolbar2 = NewToolbar(QStringLiteral("Item Filter"), "TBXToolbar2", row);
    TBXToolbar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // menuAction() is the action that stands for the whole filter menu; on the toolbar it becomes
    // a button that opens the menu.
    QAction *filter = FItemList->TypeFilterMenu()->menuAction();
    TBXToolbar2->addAction(filter);
    SetPopupMode(TBXToolbar2, filter, QToolButton::InstantPopup);
    rowLayout->addWidget(TBXToolbar2);
    // Takes the rest of the row, so that the two toolbars stay together at its start.
    rowLayout->addStretch();

    auto *dock8 = RzPanel3->findChild<QWidget *>(QStringLiteral("TBXDock8"));
    TBXToolbar1 = NewToolbar(QStringLiteral("Item Search Toolbar"), "TBXToolbar1", dock8);
    dock8->layout()->addWidget(TBXToolbar1);
    RzComboBox1 = new TSearchBox(TBXToolbar1);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1->SetStyle(kit::csDropDown);
    RzComboBox1->setMinimumWidth(64);
    RzComboBox1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    RzComboBox1->setPlaceholderText(QStringLiteral("Search for text"));
    // A screen reader names the box by what it shows before anything is typed.
    RzComboBox1->setAccessibleName(RzComboBox1->placeholderText());
    // Enter triggers the same action as the Find First button, so both take the same path through
    // MMButton16Click().
    connect(RzComboBox1, &QLineEdit::returnPressed, MMButton16, &QAction::trigger);
    connect(RzComboBox1, &QLineEdit::textChanged, this, &TMain::RzComboBox1Change);
    // No text has changed yet, so the signal has not fired. This call sets the two find commands
    // to suit the box as it starts out, and the mirrors made below copy that state.
    RzComboBox1Change();
    TBXToolbar1->addWidget(RzComboBox1);
    QAction *findFirst = Mirror(this, QStringLiteral("Find First"), "FindFirstButton", MMButton16);
    findFirst->setToolTip(QStringLiteral("Find First Match"));
    TBXToolbar1->addAction(findFirst);
    TBXToolbar1->addAction(Mirror(this, QStringLiteral("Find Next Match"), "FindNextButton", MMButton18));
    TBXToolbar1->addAction(ClearSearchHistory);
}

// Restores the visibility of the four panel toolbars for the current user. A toolbar without a
// stored value is shown. The user name is part of the key, so it must be set before this is
// called.
void TMain::LoadPanelToolbars()
{
    const QString key = UserSettingsSubKey(FSession.FUserName, QStringLiteral("Toolbars"));
    for (QToolBar *toolbar : {TBToolbar5, TBToolbar12, TBXToolbar2, TBXToolbar1})
        toolbar->setVisible(platform::AppRegistry().ReadBool(key, toolbar->objectName()).value_or(true));
}

bool TMain::SavePanelToolbars()
{
    // The same key as in LoadPanelToolbars(); the two have to change together.
    const QString key = UserSettingsSubKey(FSession.FUserName, QStringLiteral("Toolbars"));
    bool saved = true;
    // The write stands before the &&, so it is carried out even after an earlier one has failed:
    // if the first of the four fails, the other three are still stored and the result is false.
    // isHidden() asks about the toolbar itself, whereas isVisible() would also be false when
    // merely a parent is not shown, and would store the toolbar as switched off.
    for (QToolBar *toolbar : {TBToolbar5, TBToolbar12, TBXToolbar2, TBXToolbar1})
        saved = platform::AppRegistry().WriteBool(key, toolbar->objectName(), !toolbar->isHidden()) && saved;
    return saved;
}

// Builds the pop-up menus of the navigator, the item list and the main toolbar. The actions, the
// navigator view and the toolbar must exist before. It also has to run before the first
// UpdateCommandState(), which uses the cut and copy entries and the icon menu made here.
void TMain::BuildPopupMenus()
{
    NavigatorPopup = new QMenu(this);
    NavigatorPopup->setObjectName(QStringLiteral("NavigatorPopup"));
    QMenu *goTo = NewMarkerMenu(QStringLiteral("Go to..."), "PopupGoMenu", true);
    NavigatorPopup->addMenu(goTo);
    PopupFolderIconMenu = NewFolderIconMenu(QStringLiteral("Change folder icon to"), "PopupIconMenu");
    NavigatorPopup->addMenu(PopupFolderIconMenu);
    NavigatorPopup->addMenu(NewMarkerMenu(QStringLiteral("Change folder flag marker to..."), "PopupFlagMenu", false));
    NavigatorPopup->addAction(TBItem40);
    NavigatorPopup->addSeparator();
    QAction *popupRename = Mirror(this, TBItem46->text(), "popupRename", TBItem46);
    QAction *popupDeleteFolder = Mirror(this, TBItem47->text(), "popupDeleteFolder", TBItem47);
    NavigatorPopup->addActions({TBItem49, TBItem26, popupRename, popupDeleteFolder});
    NavigatorPopup->addSeparator();
    // The pane is fixed when the entry is made and not taken from EditFocus(), so an entry acts on
    // the pane its menu belongs to, wherever the keyboard focus is at that moment.
    auto edit = [this](QMenu *menu, const QString &caption, const char *name, TEditCommand command, TEditFocus focus) {
        QAction *action = NewAction(caption, name, [this, command, focus] { RunEditCommand(command, focus); });
        menu->addAction(action);
        return action;
    };
    // Cut and copy are kept in members because UpdateCommandState() switches them with the folder
    // commands. The paste entry is not switched there, so its action is not kept.
    PopupFolderCut =
        edit(NavigatorPopup, QStringLiteral("Cut"), "PopupFolderCut", TEditCommand::Cut, TEditFocus::Navigator);
    PopupFolderCopy =
        edit(NavigatorPopup, QStringLiteral("Copy"), "PopupFolderCopy", TEditCommand::Copy, TEditFocus::Navigator);
    edit(NavigatorPopup, QStringLiteral("Paste"), "PopupFolderPaste", TEditCommand::Paste, TEditFocus::Navigator);
    AddCancel(NavigatorPopup);
    // Qt emits customContextMenuRequested only under this policy.
    vst->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the point in the coordinates of its viewport. Mapping it through the
    // view itself would shift the menu by the frame and any header.
    connect(vst, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { NavigatorPopup->popup(vst->viewport()->mapToGlobal(point)); });

    ItemListPopup = new QMenu(this);
    ItemListPopup->setObjectName(QStringLiteral("ItemListPopup"));
    ItemListPopup->addAction(Mirror(this, QStringLiteral("Add a new item"), "PopupAddItem", New1));
    QAction *popupEdit = Mirror(this, TBItem18->text(), "popupEdit", TBItem18);
    QAction *popupDelete = Mirror(this, QStringLiteral("Delete selected"), "popupDelete", TBItem23);
    ItemListPopup->addActions({popupEdit, popupDelete});
    ItemListPopup->addSeparator();
    // The list's own selection commands, enabled whatever the menus' are.
    ItemListPopup->addAction(
        NewAction(QStringLiteral("Select all"), "PopupSelectAll", [this] { FItemList->SelectAll(); }));
    ItemListPopup->addAction(
        NewAction(QStringLiteral("Deselect all"), "PopupDeselectAll", [this] { FItemList->DeselectAll(); }));
    ItemListPopup->addSeparator();
    // Kept in members like the folder entries, but switched with the item commands, which depend
    // on the selection in the list.
    PopupItemCut = edit(ItemListPopup, QStringLiteral("Cut"), "PopupItemCut", TEditCommand::Cut, TEditFocus::ItemList);
    PopupItemCopy =
        edit(ItemListPopup, QStringLiteral("Copy"), "PopupItemCopy", TEditCommand::Copy, TEditFocus::ItemList);
    edit(ItemListPopup, QStringLiteral("Paste"), "PopupItemPaste", TEditCommand::Paste, TEditFocus::ItemList);
    AddCancel(ItemListPopup);

    MainToolbarPopup = new QMenu(this);
    MainToolbarPopup->setObjectName(QStringLiteral("MainToolbarPopup"));
    MainToolbarPopup->addAction(TBXItem14);
    AddCancel(MainToolbarPopup);
    // With this policy a right click on the main toolbar opens the menu above in place of the main
    // window's standard list of toolbars. The toolbar is no scroll area, so the point is mapped
    // through the toolbar itself.
    TBToolbar3->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(TBToolbar3, &QWidget::customContextMenuRequested, this,
            [this](QPoint point) { MainToolbarPopup->popup(TBToolbar3->mapToGlobal(point)); });
}

} // namespace bv
