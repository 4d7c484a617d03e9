#include "app/ui/main_window.h"

#include "app/ui/error_report.h"
#include "app/ui/navigator.h"
#include "app/ui/toolbar_icons.h"
#include "kit/ex_splitter.h"
#include "kit/kit_form_colors.h"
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
#include <QStackedWidget>
#include <QStandardItemModel>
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
constexpr int kPanelMinimum = 24;

QWidget *NewPanel(const char *name, QWidget *parent = nullptr)
{
    auto *panel = new QWidget(parent);
    panel->setObjectName(QLatin1String(name));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return panel;
}

QTreeView *NewTreeView(const char *name, QWidget *parent)
{
    auto *view = new QTreeView(parent);
    view->setObjectName(QLatin1String(name));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The panels may be made small: their scroll bars take over.
    view->setMinimumSize(kPanelMinimum, kPanelMinimum);
    return view;
}

// A splitter box with one kit bar, named after the bar so that the bar can be found by name.
kit::TExSplitterBox *NewSplitterBox(Qt::Orientation orientation, const char *boxName, const char *barName,
                                    QWidget *parent = nullptr)
{
    auto *box = new kit::TExSplitterBox(orientation, parent);
    box->setObjectName(QLatin1String(boxName));
    box->setChildrenCollapsible(false);
    box->setProperty("barName", QLatin1String(barName));
    return box;
}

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

    BuildActions();
    BuildMenus();
    BuildToolbars();
    BuildPanels();
    BuildStatusBar();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TMain::Timer1Timer);

    connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
        // Without leave to interact only a silent save is possible.
        if (!FSession.FModified || FSettings.SaveFileOnExit || manager.allowsInteraction()) {
            const bool allow = SessionEnding();
            manager.release();
            if (!allow)
                manager.cancel();
        }
    });

    kit::KitSetMainForm(this);
    kit::KitApplyColorsToForm(this);
    resize(FSettings.LastHClientWidth, FSettings.LastHClientHeight);
}

TMain::~TMain() = default;

QAction *TMain::NewAction(const QString &caption, const char *name, void (TMain::*handler)(),
                          const QKeySequence &shortcut)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this,
            [this, handler] { RunReportingErrors([this, handler] { (this->*handler)(); }); });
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
    ViewMenuItem = NewAction(QStringLiteral("Switch to Vertical Small View"), "ViewMenuItem", &TMain::ViewButtonClick,
                             QKeySequence(Qt::Key_F8));
    ViewButton = NewAction(QStringLiteral("Change View Layout"), "ViewButton", &TMain::ViewButtonClick);

    QStyle *style = this->style();
    TBItem174->setIcon(NewUserIcon());
    TBItem72->setIcon(style->standardIcon(QStyle::SP_FileIcon));
    TBItem73->setIcon(style->standardIcon(QStyle::SP_DialogOpenButton));
    MMButton11->setIcon(style->standardIcon(QStyle::SP_DialogSaveButton));
    TBItem175->setIcon(LogOffIcon());
}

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
    connect(TBMRUList1, &QMenu::aboutToShow, this, [this] { FillRecentFilesMenu(TBMRUList1); });
    file->addSeparator();
    file->addAction(MMButton11);
    file->addAction(TBItem74);
    file->addSeparator();
    file->addAction(TBItem70);
    file->addSeparator();
    file->addAction(TBItem175);
    file->addSeparator();
    file->addAction(Exit1);

    QMenu *view = bar->addMenu(QStringLiteral("&View"));
    view->setObjectName(QStringLiteral("ViewMenu"));
    view->addAction(ViewMenuItem);
}

void TMain::BuildToolbars()
{
    TBToolbar3 = addToolBar(QStringLiteral("Main Toolbar"));
    TBToolbar3->setObjectName(QStringLiteral("TBToolbar3"));
    TBToolbar3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    auto button = [this](const QString &caption, const char *name, QAction *like) {
        auto *action = new QAction(like->icon(), caption, this);
        action->setObjectName(QLatin1String(name));
        action->setToolTip(like->text());
        connect(action, &QAction::triggered, like, &QAction::trigger);
        TBToolbar3->addAction(action);
        return action;
    };
    button(QStringLiteral("New User"), "NewUserButton", TBItem174);
    TBToolbar3->addSeparator();
    button(QStringLiteral("New File"), "NewFileButton", TBItem72);
    QAction *open = button(QStringLiteral("Open File"), "OpenFileButton", TBItem73);
    OpenFileMenu = new QMenu(this);
    OpenFileMenu->setObjectName(QStringLiteral("OpenFileMenu"));
    connect(OpenFileMenu, &QMenu::aboutToShow, this, [this] {
        OpenFileMenu->clear();
        OpenFileMenu->addAction(QStringLiteral("Open an existing password file"), TBItem73, &QAction::trigger);
        FillRecentFilesMenu(OpenFileMenu);
    });
    open->setMenu(OpenFileMenu);
    if (auto *openButton = qobject_cast<QToolButton *>(TBToolbar3->widgetForAction(open)))
        openButton->setPopupMode(QToolButton::MenuButtonPopup);
    SaveFileButton = button(QStringLiteral("Save File"), "SaveFileButton", MMButton11);
    TBToolbar3->addSeparator();
    button(QStringLiteral("Log Off"), "LogOffButton", TBItem175);

    TBToolbar4 = addToolBar(QStringLiteral("Nolt Logo and Tools"));
    TBToolbar4->setObjectName(QStringLiteral("TBToolbar4"));
    auto *spacer = new QWidget(TBToolbar4);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    TBToolbar4->addWidget(spacer);
    TBToolbar4->addAction(ViewButton);
    QAction *help = TBToolbar4->addAction(HelpIcon(), QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("HelpButton"));
    connect(help, &QAction::triggered, this,
            [] { platform::Help::ShowTopic(QStringLiteral("Using Brimvane\\Getting Started.htm")); });
}

QWidget *TMain::BuildNavigatorPanel()
{
    RzPanel1 = NewPanel("RzPanel1");
    // The Navigator Toolbar docks here.
    RzPanel1->layout()->addWidget(NewPanel("TBXDock5", RzPanel1));
    FNavigator = new TNavigator(FVault, RzPanel1);
    FNavigator->SetSettings(&FSettings);
    FNavigator->OnFocusedFolderChanged = [this](TFolderNode *) { UpdateCommandState(); };
    FNavigator->OnModified = [this] { SetModified(); };
    FNavigator->OnCommandStateChanged = [this] { UpdateCommandState(); };
    vst = FNavigator->View();
    vst->setMinimumSize(kPanelMinimum, kPanelMinimum);
    RzPanel1->layout()->addWidget(vst);
    return RzPanel1;
}

QWidget *TMain::BuildItemArea()
{
    RzPanel3 = NewPanel("RzPanel3");
    // The item toolbars and the search toolbar dock here.
    RzPanel3->layout()->addWidget(NewPanel("TBXDock6", RzPanel3));
    RzPanel3->layout()->addWidget(NewPanel("TBXDock8", RzPanel3));

    kit::TExSplitterBox *urls = NewSplitterBox(Qt::Vertical, "RzPanelURL", "ExSplitterURLs", RzPanel3);
    vdt = NewTreeView("vdt", urls);
    vdt->setRootIsDecorated(false);
    auto *items = new QStandardItemModel(0, ItemListColumnCount, this);
    items->setHorizontalHeaderLabels({QStringLiteral("Type"), QStringLiteral("Description"),
                                      QStringLiteral("Username / Id"), QStringLiteral("Password"),
                                      QStringLiteral("Expiry date")});
    vdt->setModel(items);
    for (int i = 0; i < ItemListColumnCount; ++i)
        vdt->header()->resizeSection(i, FSettings.Columns[static_cast<size_t>(i)].Width);

    kit::TExSplitterBox *details = NewSplitterBox(Qt::Horizontal, "RzPanel6", "ExSplitterDetails");
    QWidget *notesPanel = NewPanel("RzPanel19", details);
    RzMemo1 = new QPlainTextEdit(notesPanel);
    RzMemo1->setObjectName(QStringLiteral("RzMemo1"));
    RzMemo1->setReadOnly(true);
    RzMemo1->setMinimumSize(kPanelMinimum, kPanelMinimum);
    notesPanel->layout()->addWidget(RzMemo1);
    QWidget *fieldsPanel = NewPanel("RzPanel5", details);
    vdtFields = NewTreeView("vdtFields", fieldsPanel);
    vdtFields->setRootIsDecorated(false);
    vdtFields->setHeaderHidden(true);
    vdtFields->setModel(new QStandardItemModel(0, 2, this));
    fieldsPanel->layout()->addWidget(vdtFields);
    details->addWidget(notesPanel);
    details->addWidget(fieldsPanel);
    details->setStretchFactor(1, 1);
    details->setSizes({FSettings.RzPanel19Width, 1});
    NameBar(details);

    urls->addWidget(vdt);
    urls->addWidget(details);
    urls->setStretchFactor(1, 1);
    urls->setSizes({FSettings.VdtHeight, 1});
    NameBar(urls);
    RzPanel3->layout()->addWidget(urls);
    return RzPanel3;
}

QWidget *TMain::BuildWelcomePanel()
{
    RzPanelHome2 = NewPanel("RzPanelHome2");
    RzPanelHome2->setAutoFillBackground(true);
    RzPanelHome2->setMinimumSize(kPanelMinimum, kPanelMinimum);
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
    auto *help = new QLabel(QStringLiteral("<a href=\"Welcome.htm\">For further help on using Brimvane, see the "
                                           "built-in help file.</a>"),
                            RzPanelHome2);
    help->setObjectName(QStringLiteral("WelcomeHelpLink"));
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

void TMain::ViewButtonClick()
{
    StoreViewMetrics();
    FSettings.ViewButtonTag = ViewTag() == 1 ? 0 : 1;
    ApplyViewLayout();
}

void TMain::ApplyViewLayout()
{
    setUpdatesEnabled(false);
    const bool smallView = ViewTag() == 1;
    const QString caption = smallView ? QStringLiteral("Switch to Horizontal Normal View")
                                      : QStringLiteral("Switch to Vertical Small View");
    ViewButton->setIcon(ViewLayoutIcon(!smallView));
    ViewButton->setToolTip(caption);
    ViewMenuItem->setText(caption);

    const bool maximized = isMaximized();
    if (!maximized)
        resize(smallView ? QSize(FSettings.LastVClientWidth, FSettings.LastVClientHeight)
                         : QSize(FSettings.LastHClientWidth, FSettings.LastHClientHeight));
    kit::TExSplitterBox *box = smallView ? Splitter2 : Splitter1;
    box->insertWidget(0, RzPanel1);
    box->insertWidget(1, FItemStack);
    box->setStretchFactor(0, 0);
    box->setStretchFactor(1, 1);
    NameBar(box);
    FViewStack->setCurrentWidget(box);
    layout()->activate();
    // The panel keeps its stored size, but at most half the height or a third of the width.
    const int panel =
        smallView ? std::min(FSettings.LastVstHeight, height() / 2) : std::min(FSettings.LastVstWidth, width() / 3);
    const int extent = smallView ? box->height() : box->width();
    box->setSizes({panel, std::max(extent - panel, 1)});
    if (!maximized)
        move(smallView ? QPoint(FSettings.LastVX, FSettings.LastVY) : QPoint(FSettings.LastHX, FSettings.LastHY));
    setUpdatesEnabled(true);
}

void TMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    WindowMoved();
}

} // namespace bv
