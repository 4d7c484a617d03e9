#include "theme_demo_window.h"

#include "kit/kit_form_colors.h"
#include "kit/kit_palette.h"
#include "kit/kit_theme_registry.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProgressBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

QIcon StandardIcon(QStyle::StandardPixmap pixmap)
{
    return QApplication::style()->standardIcon(pixmap);
}

QLabel *StatusPanel(const QString &text, int width, QWidget *parent)
{
    auto *panel = new QLabel(text, parent);
    panel->setIndent(3);
    if (width > 0)
        panel->setFixedWidth(width);
    return panel;
}

void SendMouse(QWidget *target, QEvent::Type type, QPoint global)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

ThemeDemoWindow::ThemeDemoWindow()
{
    setObjectName(QStringLiteral("TMain"));
    setWindowTitle(QStringLiteral("Nolt - Brimvane / demo / untitled.bvf"));
    BuildMenus();
    BuildToolbars();
    BuildDockAndCentre();
    BuildStatusBar();
}

QMenu *ThemeDemoWindow::ThemeMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    auto *group = new QActionGroup(menu);
    const std::array<std::pair<QString, bv::TColor>, 2> choices = {
        {{QStringLiteral("Nolt Default Blue"), kit::KitDefaultBlue},
         {QStringLiteral("Windows Style"), kit::KitWindowsStyle}}};
    for (const auto &[caption, base] : choices) {
        QAction *action = menu->addAction(caption);
        action->setCheckable(true);
        action->setChecked(kit::KitColor(kit::kcBtnFace) == base);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [base = base] {
            kit::KitChangeBaseColor(base);
            kit::KitRefreshTheme();
        });
    }
    menu->addSeparator();
    menu->addAction(QStringLiteral("Other Color..."))->setEnabled(false);
    menu->addAction(QStringLiteral("Cancel"));
    return menu;
}

void ThemeDemoWindow::BuildMenus()
{
    FFileMenu = menuBar()->addMenu(QStringLiteral("&File"));
    FFileMenu->addAction(StandardIcon(QStyle::SP_ComputerIcon), QStringLiteral("Create a new user"));
    FFileMenu->addAction(StandardIcon(QStyle::SP_FileIcon), QStringLiteral("New password file"),
                         QKeySequence(QStringLiteral("Ctrl+N")));
    FFileMenu->addAction(StandardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open password file"),
                         QKeySequence(QStringLiteral("Ctrl+O")));
    QMenu *reopen = FFileMenu->addMenu(QStringLiteral("Reopen"));
    reopen->addAction(QStringLiteral("1 /home/demo/Private.bvf"));
    reopen->addAction(QStringLiteral("2 /home/demo/Office.bvf"));
    QAction *save = FFileMenu->addAction(StandardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save"),
                                         QKeySequence(QStringLiteral("Ctrl+S")));
    save->setEnabled(false);
    FFileMenu->addAction(QStringLiteral("Save as..."), QKeySequence(QStringLiteral("Shift+Ctrl+S")));
    FFileMenu->addAction(QStringLiteral("Set or change password for this file"), QKeySequence(QStringLiteral("F6")));
    FFileMenu->addSeparator();
    FFileMenu->addAction(QStringLiteral("Print selected items..."), QKeySequence(QStringLiteral("Ctrl+P")))
        ->setEnabled(false);
    FFileMenu->addSeparator();
    QAction *exit = FFileMenu->addAction(QStringLiteral("E&xit"));
    connect(exit, &QAction::triggered, this, &QWidget::close);

    QMenu *edit = menuBar()->addMenu(QStringLiteral("&Edit"));
    edit->addAction(StandardIcon(QStyle::SP_DialogDiscardButton), QStringLiteral("Cu&t"),
                    QKeySequence(QStringLiteral("Ctrl+X")));
    edit->addAction(QStringLiteral("&Copy"), QKeySequence(QStringLiteral("Ctrl+C")));
    edit->addAction(QStringLiteral("&Paste"), QKeySequence(QStringLiteral("Ctrl+V")));

    QMenu *view = menuBar()->addMenu(QStringLiteral("&View"));
    QAction *showList = view->addAction(QStringLiteral("Show item list"));
    showList->setCheckable(true);
    showList->setChecked(true);
    QMenu *columns = view->addMenu(QStringLiteral("Columns Shown"));
    for (const char *column : {"Description", "Username / Id", "Password", "Expiry date"}) {
        QAction *action = columns->addAction(QString::fromLatin1(column));
        action->setCheckable(true);
        action->setChecked(QLatin1String(column) != QLatin1String("Expiry date"));
    }
    view->addSeparator();
    QMenu *theme = ThemeMenu(view);
    theme->setTitle(QStringLiteral("Theme"));
    view->addMenu(theme);
    view->addAction(QStringLiteral("Switch to Vertical Small View"), QKeySequence(QStringLiteral("F8")));

    menuBar()
        ->addMenu(QStringLiteral("&Search"))
        ->addAction(QStringLiteral("&Search for text"), QKeySequence(QStringLiteral("Ctrl+F")));
    menuBar()->addMenu(QStringLiteral("&Go"))->addAction(QStringLiteral("Previous folder"), QKeySequence(Qt::Key_F10));
    menuBar()
        ->addMenu(QStringLiteral("&Help"))
        ->addAction(StandardIcon(QStyle::SP_DialogHelpButton), QStringLiteral("Help on Brimvane"),
                    QKeySequence(Qt::Key_F1));
}

void ThemeDemoWindow::BuildToolbars()
{
    QToolBar *main = addToolBar(QStringLiteral("Main Toolbar"));
    main->setObjectName(QStringLiteral("TBToolbar3"));
    main->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    main->addAction(StandardIcon(QStyle::SP_ComputerIcon), QStringLiteral("New User"));
    main->addAction(StandardIcon(QStyle::SP_FileIcon), QStringLiteral("New File"));

    auto *open = new QToolButton(main);
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open->setDefaultAction(new QAction(StandardIcon(QStyle::SP_DialogOpenButton), QStringLiteral("Open File"), open));
    auto *recent = new QMenu(open);
    recent->addAction(QStringLiteral("Open an existing password file"));
    recent->addSeparator();
    recent->addAction(QStringLiteral("1 /home/demo/Private.bvf"));
    open->setMenu(recent);
    open->setPopupMode(QToolButton::MenuButtonPopup);
    main->addWidget(open);

    main->addAction(StandardIcon(QStyle::SP_DialogSaveButton), QStringLiteral("Save File"))->setEnabled(false);
    main->addSeparator();
    main->addAction(StandardIcon(QStyle::SP_BrowserStop), QStringLiteral("Log Off"));
    main->addAction(StandardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("Settings"));
    QAction *list = main->addAction(StandardIcon(QStyle::SP_FileDialogListView), QStringLiteral("List"));
    list->setCheckable(true);
    list->setChecked(true);
    main->addSeparator();

    FThemeButton = new QToolButton(main);
    FThemeButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    FThemeButton->setIcon(StandardIcon(QStyle::SP_DesktopIcon));
    FThemeButton->setText(QStringLiteral("Theme"));
    FThemeButton->setMenu(ThemeMenu(FThemeButton));
    FThemeButton->setPopupMode(QToolButton::InstantPopup);
    main->addWidget(FThemeButton);

    addToolBarBreak();
    QToolBar *search = addToolBar(QStringLiteral("Item Search Toolbar"));
    search->setObjectName(QStringLiteral("TBXToolbar1"));
    auto *box = new QComboBox(search);
    box->setObjectName(QStringLiteral("RzComboBox1"));
    box->setEditable(true);
    box->addItems({QStringLiteral("bank"), QStringLiteral("mail")});
    box->setMinimumWidth(160);
    search->addWidget(box);
    search->addAction(StandardIcon(QStyle::SP_ArrowRight), QStringLiteral("Find First"));
    search->addAction(StandardIcon(QStyle::SP_ArrowForward), QStringLiteral("Find Next Match"));
    search->addSeparator();
    auto *filter = new QLineEdit(search);
    filter->setPlaceholderText(QStringLiteral("Filter"));
    filter->setMaximumWidth(120);
    search->addWidget(filter);
    auto *types = new QComboBox(search);
    types->addItems({QStringLiteral("All types of items"), QStringLiteral("Show only Banking items")});
    search->addWidget(types);
    auto *length = new QSpinBox(search);
    length->setRange(4, 64);
    length->setValue(12);
    search->addWidget(length);
    search->addWidget(new QCheckBox(QStringLiteral("Match case"), search));

    FNavigatorToolbar = addToolBar(QStringLiteral("Navigator Toolbar"));
    FNavigatorToolbar->setObjectName(QStringLiteral("TBToolbar5"));
    FNavigatorToolbar->addAction(StandardIcon(QStyle::SP_FileDialogNewFolder), QStringLiteral("Add a new folder"));
    FNavigatorToolbar->addAction(StandardIcon(QStyle::SP_DirIcon), QStringLiteral("Add a new sub folder"));
    FNavigatorToolbar->addAction(StandardIcon(QStyle::SP_TrashIcon), QStringLiteral("Delete folder"));
    FNavigatorToolbar->addSeparator();
    FNavigatorToolbar->addAction(StandardIcon(QStyle::SP_ArrowBack), QStringLiteral("Previous folder"));
    FNavigatorToolbar->addAction(StandardIcon(QStyle::SP_ArrowForward), QStringLiteral("Forward"));
}

void ThemeDemoWindow::BuildDockAndCentre()
{
    auto *dock = new QDockWidget(QStringLiteral("Navigator"), this);
    auto *folders = new QListWidget(dock);
    folders->addItems({QStringLiteral("Brimvane"), QStringLiteral("  Folder 1"), QStringLiteral("  Banking")});
    dock->setWidget(folders);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    auto *items = new QListWidget(this);
    items->addItems({QStringLiteral("Bank account"), QStringLiteral("Mail server"), QStringLiteral("Web shop")});
    setCentralWidget(items);
}

void ThemeDemoWindow::BuildStatusBar()
{
    statusBar()->addWidget(StatusPanel(QStringLiteral("Folders: 2"), 75, statusBar()));
    statusBar()->addWidget(StatusPanel(QStringLiteral("Items: 14"), 75, statusBar()));
    auto *progressPanel = new QWidget(statusBar());
    progressPanel->setFixedWidth(100);
    auto *layout = new QHBoxLayout(progressPanel);
    layout->setContentsMargins(0, 3, 0, 3);
    auto *progress = new QProgressBar(progressPanel);
    progress->setObjectName(QStringLiteral("ProgressBar0"));
    progress->setTextVisible(false);
    progress->setValue(60);
    layout->addWidget(progress);
    statusBar()->addWidget(progressPanel);
    statusBar()->addWidget(StatusPanel(QStringLiteral("Autosave in 42 seconds"), 0, statusBar()), 1);
}

void ThemeDemoWindow::FloatNavigatorToolbar(QPoint globalTarget)
{
    QToolBar *bar = FNavigatorToolbar;
    const QPoint handle = bar->mapToGlobal(QPoint(4, bar->height() / 2));
    SendMouse(bar, QEvent::MouseButtonPress, handle);
    SendMouse(bar, QEvent::MouseMove, handle + QPoint(30, 30));
    SendMouse(bar, QEvent::MouseMove, globalTarget);
    SendMouse(bar, QEvent::MouseButtonRelease, globalTarget);
}
