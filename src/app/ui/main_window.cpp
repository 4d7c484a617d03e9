/*
 * Builds the main window and switches it between two layouts. The constructor makes the actions
 * first, then the panes, menus, toolbars and status bar; the navigator panel and the item stack
 * exist once and are moved by ApplyViewLayout between Splitter1 (side by side) and Splitter2 (one
 * above the other). FSettings is the shared state: sizes and bar positions are written to it by
 * the Store methods and read back by the Apply methods. Sizes must be stored before the layout
 * changes, since they are filed under the layout in force.
 */
#include "app/ui/main_window.h"

#include "app/core/help_topics.h"
#include "app/core/search_commands.h"
#include "app/ui/clipboard_commands.h"
#include "app/ui/details_delegate.h"
#include "app/ui/details_pane.h"
#include "app/ui/error_report.h"
#include "app/ui/item_list_controller.h"
#include "app/ui/item_list_delegate.h"
#include "app/ui/item_list_view.h"
#include "app/ui/navigator.h"
#include "app/ui/session_clipboard.h"
#include "app/ui/toolbar_customizer.h"
#include "app/ui/toolbar_icons.h"
#include "kit/context_menu_key.h"
#include "kit/ex_splitter.h"
#include "kit/kit_form_colors.h"
#include "kit/nolt_dock.h"
#include "kit/nolt_memo.h"
#include "kit/nolt_panel.h"
#include "platform/help.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSessionManager>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int kCountPanelWidth = 75;
constexpr int kProgressPanelWidth = 100;
constexpr QSize kMinimumSize(400, 332);
// The small view's smallest size: its toolbars show whole and the item list at least five rows.
constexpr QSize kSmallViewMinimumSize(SmallViewMinimumWidth, SmallViewMinimumHeight);
constexpr int kPanelMinimum = 24;
// The item list, the notes and the details pane keep a few rows each however the window is
// split, so that neither view squeezes one of them into a strip.
constexpr int kListMinimumRows = 3;
constexpr int kDetailsMinimumRows = 4;

// A kit panel without bevels that takes its parent's colour: the frame of one area of the window.
QWidget *NewPanel(const char *name, QWidget *parent = nullptr)
{
    auto *panel = new kit::TnoltPanel(parent);
    panel->SetBevelOuter(kit::bvNone);
    panel->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

// A dock of a panel, which holds toolbars: its bound lines set the strip off from what lies above
// and below it.
QWidget *NewDock(const char *name, QWidget *parent)
{
    auto *dock = new kit::TnoltDock(parent);
    dock->setObjectName(QLatin1String(name));
    dock->SetBoundLines(kit::ndeTop | kit::ndeBottom);
    auto *layout = new QVBoxLayout(dock);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return dock;
}

// A splitter box with one kit bar, named after the bar so that the bar can be found by name.
kit::TExSplitterBox *NewSplitterBox(Qt::Orientation orientation, const char *boxName, const char *barName,
                                    QWidget *parent = nullptr)
{
    auto *box = new kit::TExSplitterBox(orientation, parent);
    box->setObjectName(QLatin1String(boxName));
    box->setChildrenCollapsible(false);
    // QSplitter makes its bars as widgets are added, so the name waits in a property until NameBar
    // can apply it.
    box->setProperty("barName", QLatin1String(barName));
    return box;
}

// Names the bar between the first two widgets. It does nothing while there is no such bar, so it
// is called after the box has been filled.
void NameBar(kit::TExSplitterBox *box)
{
    if (kit::TExSplitter *bar = box->Splitter(1))
        bar->setObjectName(box->property("barName").toString());
}

} // namespace

TMain::TMain(const TTickClock &clock, QWidget *parent)
    : QMainWindow(parent), kit::WinMagnet(this), FFileCommands(FSession, *this, FSettings.SaveFileOnExit),
      FAutoSave(clock), FRestoreGuard(clock)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Nolt - Brimvane"));
    setMinimumSize(kMinimumSize);
    FClipboard = std::make_unique<TClipboardCommands>(FVault);
    FSearch = std::make_unique<TSearchCommands>(FVault);
    FSessionClipboard = new TSessionClipboard(this);
    FToolbarCustomizer = std::make_unique<TToolbarCustomizer>();
    OnShowTips = [this] { TBItem240Click(); };

    BuildActions();
    BuildPanels();
    BuildMenus();
    BuildToolbars();
    BuildPopupMenus();
    BuildStatusBar();
    BuildToolsMenu();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMain::Timer1Timer);

    // Runs when the desktop session ends. allowsInteraction is asked last, so the right to
    // interact is requested only for unsaved changes that are not saved on exit.
    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Without leave to interact only a silent save is possible.
        if (!FSession.FModified || FSettings.SaveFileOnExit || manager.allowsInteraction()) {
            const bool allow = SessionEnding();
            // Gives the right to interact back before the answer, so that other programs may ask
            // their users too. When SessionEnding refuses, the logout is then called off.
            manager.release();
            if (!allow)
                manager.cancel();
        }
    });

    kit::KitInstallContextMenuKey();
    kit::KitSetMainForm(this);
    kit::KitApplyColorsToForm(this);
    // The normal view's size to begin with; ApplyViewLayout sets the size of the layout in force.
    resize(FSettings.LastHClientWidth, FSettings.LastHClientHeight);
}

TMain::~TMain() = default;

// Binds the member handler to this window and hands it to the overload below.
QAction *TMain::NewAction(const QString &caption, const char *name, void (TMain::*handler)(),
                          const QKeySequence &shortcut)
{
    return NewAction(
        caption, name, [this, handler] { (this->*handler)(); }, shortcut);
}

// The window owns the action. The handler is copied into the connection and runs inside
// RunReportingErrors, so each action made here goes through that one call.
QAction *TMain::NewAction(const QString &caption, const char *name, const std::function<void()> &handler,
                          const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [handler] { RunReportingErrors(handler); });
    return action;
}

void TMain::BuildActions()
{
    TBItem174 = NewAction(QStringLiteral("Create a new user"), "TBItem174", &TMain::TBItem174Click);
    TBItem72 = NewAction(QStringLiteral("New password file"), "TBItem72", &TMain::TBItem72Click, QKeySequence::New);
    TBItem73 = NewAction(QStringLiteral("Open password file"), "TBItem73", &TMain::TBItem73Click, QKeySequence::Open);
    MMButton11 = NewAction(QStringLiteral("Save"), "MMButton11", &TMain::MMButton11Click, QKeySequence::Save);
    TBItem74 = NewAction(QStringLiteral("Save as..."), "TBItem74", &TMain::TBItem74Click,
                         QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_S));
    TBItem70 = NewAction(QStringLiteral("Set or change password for this file"), "TBItem70", &TMain::TBItem70Click,
                         QKeySequence(Qt::Key_F6));
    TBItem175 = NewAction(QStringLiteral("Login as a different user"), "TBItem175", &TMain::TBItem175Click,
                          QKeySequence(Qt::Key_F4));
    Exit1 = NewAction(QStringLiteral("E&xit"), "Exit1", &TMain::Exit1Click);
    // Both actions run ViewButtonClick, but only this one carries F8: Qt treats a shortcut held by
    // two active actions as ambiguous and triggers neither.
    ViewMenuItem = NewAction(QStringLiteral("Switch to Vertical Small View"), "ViewMenuItem", &TMain::ViewButtonClick,
                             QKeySequence(Qt::Key_F8));
    ViewButton = NewAction(QStringLiteral("Change View Layout"), "ViewButton", &TMain::ViewButtonClick);
    // Shown before the first layout too: a file password asked for at log-in comes before it.
    ShowViewSwitch();

    QStyle *style = this->style();
    TBItem174->setIcon(NewUserIcon());
    TBItem72->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    TBItem73->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    MMButton11->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    TBItem175->setIcon(LogOffIcon());

    BuildEditActions();
    BuildNavigatorActions();
    BuildToolActions();
}

// Stacks the toolbar dock above the folder tree. The navigator's hooks are reduced to what the
// window needs: the folder argument is dropped, as the handlers take none.
QWidget *TMain::BuildNavigatorPanel()
{
    RzPanel1 = NewPanel("RzPanel1");
    // The Navigator Toolbar docks here.
    RzPanel1->layout()->addWidget(NewDock("TBXDock5", RzPanel1));
    FNavigator = new TNavigator(FVault, RzPanel1);
    FNavigator->SetSettings(&FSettings);
    FNavigator->OnFocusedFolderChanged = [this](TFolderNode *) { FocusedFolderChanged(); };
    FNavigator->OnItemsDropped = [this](TFolderNode *, const std::vector<int> &indices) { ItemsDropped(indices); };
    FNavigator->OnModified = [this] { SetModified(); };
    FNavigator->OnCommandStateChanged = [this] { UpdateCommandState(); };
    vst = FNavigator->View();
    // The three panes are named for screen readers by what they hold.
    vst->setAccessibleName(QStringLiteral("Navigator"));
    vst->setMinimumSize(kPanelMinimum, kPanelMinimum);
    RzPanel1->layout()->addWidget(vst);
    return RzPanel1;
}

// Stacks two docks over a vertical splitter: the item list on top, and below it a horizontal
// splitter with the notes on the left and the details on the right. The controller supplies the
// list, notes and details widgets; this method names, sizes and places them.
QWidget *TMain::BuildItemArea()
{
    RzPanel3 = NewPanel("RzPanel3");
    // The item toolbars and the search toolbar dock here.
    RzPanel3->layout()->addWidget(NewDock("TBXDock6", RzPanel3));
    RzPanel3->layout()->addWidget(NewDock("TBXDock8", RzPanel3));

    kit::TExSplitterBox *urls = NewSplitterBox(Qt::Vertical, "RzPanelURL", "ExSplitterURLs", RzPanel3);
    RzPanelURL = urls;
    FItemList = new TItemListController(FVault, urls);
    vdt = FItemList->List();
    vdt->setAccessibleName(QStringLiteral("Items"));
    // Header, three rows and the frame's two edges: with rows of 20 pixels that is 60 pixels plus
    // header and frame.
    vdt->setMinimumSize(kPanelMinimum, vdt->header()->sizeHint().height() +
                                           kListMinimumRows * TItemListDelegate::RowHeight + 2 * vdt->frameWidth());
    FItemList->ApplyAppearance(FSettings);
    FItemList->ApplyLayout(FSettings);

    kit::TExSplitterBox *details = NewSplitterBox(Qt::Horizontal, "RzPanel6", "ExSplitterDetails");
    RzPanel6 = details;
    QWidget *notesPanel = NewPanel("RzPanel19", details);
    RzMemo1 = FItemList->Notes();
    RzMemo1->setParent(notesPanel);
    RzMemo1->setAccessibleName(QStringLiteral("Notes"));
    const int detailsMinimum =
        kDetailsMinimumRows * TDetailsDelegate::RowHeight + 2 * FItemList->Details()->frameWidth();
    RzMemo1->setMinimumSize(kPanelMinimum, detailsMinimum);
    notesPanel->layout()->addWidget(RzMemo1);
    QWidget *fieldsPanel = NewPanel("RzPanel5", details);
    vdtFields = FItemList->Details();
    vdtFields->setAccessibleName(QStringLiteral("Item details"));
    vdtFields->setParent(fieldsPanel);
    vdtFields->setMinimumSize(kPanelMinimum, detailsMinimum);
    fieldsPanel->layout()->addWidget(vdtFields);
    details->addWidget(notesPanel);
    details->addWidget(fieldsPanel);
    // Index 1 takes the width gained when the window grows; the notes keep theirs.
    details->setStretchFactor(1, 1);
    // Only the notes' width is stored, so the second size is a nominal 1. ApplyMainWindowSplitter
    // works out both from the box's real extent.
    details->setSizes({FSettings.RzPanel19Width, 1});
    NameBar(details);

    urls->addWidget(vdt);
    urls->addWidget(details);
    urls->setStretchFactor(1, 1);
    urls->setSizes({FSettings.VdtHeight, 1});
    NameBar(urls);
    RzPanel3->layout()->addWidget(urls);
    ConnectItemArea();
    return RzPanel3;
}

// Fills the page that shares FItemStack with the item area. The stretch between the help link and
// the version line pushes the latter to the bottom.
QWidget *TMain::BuildWelcomePanel()
{
    RzPanelHome2 = NewPanel("RzPanelHome2");
    RzPanelHome2->setAutoFillBackground(true);
    RzPanelHome2->setMinimumSize(kPanelMinimum, kPanelMinimum);
    // The cast holds because NewPanel gives each panel a QVBoxLayout.
    auto *layout = static_cast<QVBoxLayout *>(RzPanelHome2->layout());
    layout->setContentsMargins(24, 20, 24, 12);
    layout->setSpacing(8);
    auto *title = new QLabel(QStringLiteral("Welcome"), RzPanelHome2);
    QFont big = title->font();
    big.setPixelSize(24);
    big.setBold(true);
    title->setFont(big);
    auto *subtitle =
        new QLabel(QStringLiteral("Your passwords and confidential records, kept in one place."), RzPanelHome2);
    auto *hint = new QLabel(QStringLiteral("Folders are added with \"Add a new sub folder\" in the Navigator menu. "
                                           "Items are added with \"Add a new item\" in the Edit menu."),
                            RzPanelHome2);
    hint->setWordWrap(true);
    auto *help = new QLabel(QStringLiteral("<a href=\"%1\">For further help on using Brimvane, see the "
                                           "built-in help file.</a>")
                                .arg(QLatin1String(HelpTopics::Welcome)),
                            RzPanelHome2);
    help->setObjectName(QStringLiteral("WelcomeHelpLink"));
    // The link's target is a help topic, not a web address. QLabel leaves links to this signal
    // unless told to open them itself.
    connect(help, &QLabel::linkActivated, this, [](const QString &page) { platform::Help::ShowTopic(page); });
    auto *version = new QLabel(QStringLiteral("Brimvane version 2.0"), RzPanelHome2);
    for (QLabel *label : {title, subtitle, hint, help}) {
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch();
    layout->addWidget(version);
    return RzPanelHome2;
}

// Nests the panes: FViewStack holds the two splitters, one per layout, and FItemStack holds the
// item area (index 0) and the welcome page (index 1).
void TMain::BuildPanels()
{
    RzPanel12 = NewPanel("RzPanel12");
    FViewStack = new QStackedWidget(RzPanel12);
    Splitter1 = NewSplitterBox(Qt::Horizontal, "Splitter1", "Splitter1Bar", FViewStack);
    Splitter2 = NewSplitterBox(Qt::Vertical, "Splitter2", "Splitter2Bar", FViewStack);
    FViewStack->addWidget(Splitter1);
    FViewStack->addWidget(Splitter2);

    FItemStack = new QStackedWidget;
    FItemStack->setObjectName(QStringLiteral("ItemStack"));
    FItemStack->addWidget(BuildItemArea());
    FItemStack->addWidget(BuildWelcomePanel());
    // The panes start in Splitter1. Splitter2 stays empty, its bar unnamed, until ApplyViewLayout
    // moves them there.
    Splitter1->addWidget(BuildNavigatorPanel());
    Splitter1->addWidget(FItemStack);
    Splitter1->setStretchFactor(1, 1);
    NameBar(Splitter1);

    RzPanel12->layout()->addWidget(FViewStack);
    setCentralWidget(RzPanel12);
}

void TMain::BuildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("TBXStatusBar1"));
    bar->setSizeGripEnabled(true);
    FFolderCountPanel = new QLabel(bar);
    FFolderCountPanel->setObjectName(QStringLiteral("FolderCountPanel"));
    FFolderCountPanel->setFixedWidth(kCountPanelWidth);
    FItemCountPanel = new QLabel(bar);
    FItemCountPanel->setObjectName(QStringLiteral("ItemCountPanel"));
    FItemCountPanel->setFixedWidth(kCountPanelWidth);
    ProgressBar0 = new QProgressBar(bar);
    ProgressBar0->setObjectName(QStringLiteral("ProgressBar0"));
    ProgressBar0->setFixedWidth(kProgressPanelWidth);
    ProgressBar0->setTextVisible(false);
    ProgressBar0->setValue(0);
    FAutoSavePanel = new QLabel(bar);
    FAutoSavePanel->setObjectName(QStringLiteral("AutoSavePanel"));
    bar->addWidget(FFolderCountPanel);
    bar->addWidget(FItemCountPanel);
    bar->addWidget(ProgressBar0);
    bar->addWidget(FAutoSavePanel, 1);
}

kit::TExSplitter *TMain::ListSplitterBar() const
{
    // The cast relies on BuildItemArea having stored a TExSplitterBox in RzPanelURL. Index 1 is
    // the bar before the second widget; QSplitter keeps its bar 0 hidden.
    return static_cast<kit::TExSplitterBox *>(RzPanelURL)->Splitter(1);
}

kit::TExSplitter *TMain::DetailsSplitterBar() const
{
    return RzPanel6->Splitter(1);
}

namespace {

// A bar's stored layout: shrunk, or the size of the control before it.
void ApplyMainWindowSplitter(kit::TExSplitter *bar, bool shrunken, int size)
{
    bar->SetShrunken(shrunken);
    if (shrunken) {
        // A shrunk bar stays shrunk; the size is only remembered for when it opens again.
        bar->SetRestoreSize(size);
        return;
    }
    QSplitter *box = bar->splitter();
    const QList<int> sizes = box->sizes();
    // Keeps the total: sizes of 300 and 200 with a stored 350 become 350 and 150. A stored size
    // above the total leaves the second pane 1, and QSplitter then fits both to the space and
    // their minimums.
    box->setSizes({size, std::max(sizes.value(0) + sizes.value(1) - size, 1)});
}

} // namespace

void TMain::ApplySplitterSettings()
{
    ApplyMainWindowSplitter(ListSplitterBar(), FSettings.SplitterPasswordsDetShrunken, FSettings.VdtHeight);
    ApplyMainWindowSplitter(DetailsSplitterBar(), FSettings.ExSplitterDetailsShrunken, FSettings.RzPanel19Width);
}

// While a bar is shrunk, its control's present size is not the one to come back to, so the size
// stored earlier is left alone.
void TMain::StoreSplitterSettings()
{
    FSettings.SplitterPasswordsDetShrunken = ListSplitterBar()->Shrunken();
    if (!FSettings.SplitterPasswordsDetShrunken)
        FSettings.VdtHeight = ListSplitterBar()->splitter()->sizes().value(0);
    FSettings.ExSplitterDetailsShrunken = DetailsSplitterBar()->Shrunken();
    if (!FSettings.ExSplitterDetailsShrunken)
        FSettings.RzPanel19Width = DetailsSplitterBar()->splitter()->sizes().value(0);
}

// Files the sizes under the layout in force, so it must run before the view tag changes. A
// maximized window's size and place are the screen's, not ones to restore, so only the panel's
// extent is stored then.
void TMain::StoreViewMetrics()
{
    const bool maximized = isMaximized();
    if (ViewTag() == 1) {
        FSettings.LastVstHeight = RzPanel1->height();
        if (!maximized) {
            FSettings.LastVClientWidth = width();
            FSettings.LastVClientHeight = height();
            FSettings.LastVX = x();
            FSettings.LastVY = y();
        }
    } else {
        FSettings.LastVstWidth = RzPanel1->width();
        if (!maximized) {
            FSettings.LastHClientWidth = width();
            FSettings.LastHClientHeight = height();
            FSettings.LastHX = x();
            FSettings.LastHY = y();
        }
    }
}

void TMain::ApplyMinimumSize()
{
    if (FSettings.AllowFullResizing)
        setMinimumSize(0, 0);
    else
        setMinimumSize(ViewTag() == 1 ? kSmallViewMinimumSize : kMinimumSize);
}

void TMain::ViewButtonClick()
{
    StoreViewMetrics();
    FSettings.ViewButtonTag = ViewTag() == 1 ? 0 : 1;
    ApplyViewLayout();
}

// Icon and captions show the layout a click would lead to, not the present one; hence the negated
// smallView below. The button carries the caption as its tool tip, the menu item as its text.
void TMain::ShowViewSwitch()
{
    const bool smallView = ViewTag() == 1;
    const QString caption = smallView ? QStringLiteral("Switch to Horizontal Normal View")
                                      : QStringLiteral("Switch to Vertical Small View");
    ViewButton->setIcon(ViewLayoutIcon(!smallView));
    ViewButton->setToolTip(caption);
    ViewMenuItem->setText(caption);
}

// Rebuilds the window for the layout that ViewTag names. The order matters: minimum size, window
// size and place, moving of the panes, then the bars, since each step's numbers depend on the ones
// before.
void TMain::ApplyViewLayout()
{
    setUpdatesEnabled(false);
    const bool smallView = ViewTag() == 1;
    ShowViewSwitch();
    // Before the resize: Qt holds a window to the minimum size in force, and the two layouts have
    // their own.
    ApplyMinimumSize();
    const bool maximized = isMaximized();
    // A maximized window keeps its size and place; only its panes are rearranged.
    if (!maximized) {
        resize(smallView ? QSize(FSettings.LastVClientWidth, FSettings.LastVClientHeight)
                         : QSize(FSettings.LastHClientWidth, FSettings.LastHClientHeight));
        move(smallView ? QPoint(FSettings.LastVX, FSettings.LastVY) : QPoint(FSettings.LastHX, FSettings.LastHY));
        // A stored size from a larger screen, or a position on a screen no longer there, must not
        // leave part of the window out of reach. Fitted first, so that the panels below share the
        // size the window really has.
        FitOntoScreen();
    }
    kit::TExSplitterBox *box = smallView ? Splitter2 : Splitter1;
    // Inserting a widget into one splitter takes it out of the other, so the same panes, with
    // their contents and state, serve both layouts.
    box->insertWidget(0, RzPanel1);
    box->insertWidget(1, FItemStack);
    box->setStretchFactor(0, 0);
    box->setStretchFactor(1, 1);
    NameBar(box);
    FViewStack->setCurrentWidget(box);
    // Settles the geometry now; without it the extents read below could still be those of the old
    // layout.
    layout()->activate();
    // The panel keeps its stored size, but at most a third of the height or of the width: in the
    // small view the item list and the details below it need the rest.
    const int panel =
        smallView ? std::min(FSettings.LastVstHeight, height() / 3) : std::min(FSettings.LastVstWidth, width() / 3);
    // In a small view 600 high a stored panel height of 250 is cut to 200, and a box 540 high then
    // leaves 340 for the item stack.
    const int extent = smallView ? box->height() : box->width();
    box->setSizes({panel, std::max(extent - panel, 1)});
    if (smallView) {
        // The small view's item area is short: the list takes at most half of it, so that the
        // notes and details below keep rows to read.
        auto *items = static_cast<QSplitter *>(RzPanelURL);
        // The outer split just set changes the item area's height, so lay out again before
        // measuring.
        layout()->activate();
        const QList<int> sizes = items->sizes();
        const int total = sizes.value(0) + sizes.value(1);
        // A total of 300 with the list at 180 becomes 150 and 150; a list of 120 is left alone. An
        // odd pixel goes to the lower part.
        if (sizes.value(0) > total / 2)
            items->setSizes({total / 2, total - total / 2});
    }
    setUpdatesEnabled(true);
}

// Passes each move on to WindowMoved, those by the user and the one made in ApplyViewLayout alike.
void TMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    WindowMoved();
}

} // namespace bv
