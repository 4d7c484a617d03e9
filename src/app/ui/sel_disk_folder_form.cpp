#include "app/ui/sel_disk_folder_form.h"

#include "app/core/message_boxes.h"
#include "app/ui/dialog_button.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTreeView>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int SelDiskClientWidth = 370;
constexpr int SelDiskClientHeight = 421;

// The name for a new folder inside `parent` that is not taken yet.
QString FreeFolderName(const QString &parent)
{
    const QDir dir(parent);
    QString name = QStringLiteral("New Folder");
    for (int n = 2; dir.exists(name); ++n)
        name = QStringLiteral("New Folder (%1)").arg(n);
    return name;
}

} // namespace

TSelDiskFolderForm::TSelDiskFolderForm(QWidget *owner) : kit::TWinMagnetForm(owner)
{
    setObjectName(QStringLiteral("SelDiskFolderForm"));
    setWindowTitle(QStringLiteral("Select Folder"));
    resize(SelDiskClientWidth, SelDiskClientHeight);

    MessageLabel = new QLabel(QStringLiteral("Select a folder:"), this);
    MessageLabel->setObjectName(QStringLiteral("MessageLabel"));
    MessageLabel->setWordWrap(true);

    VirtualExplorerCombobox1 = new QComboBox(this);
    VirtualExplorerCombobox1->setObjectName(QStringLiteral("VirtualExplorerCombobox1"));
    VirtualExplorerCombobox1->setEditable(true);
    VirtualExplorerCombobox1->setInsertPolicy(QComboBox::NoInsert);

    // A writable model, so that a new folder can be made and named in place.
    FModel = new QFileSystemModel(this);
    FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
    FModel->setReadOnly(false);
    FModel->setRootPath(QDir::rootPath());

    VirtualExplorerTreeview1 = new QTreeView(this);
    VirtualExplorerTreeview1->setObjectName(QStringLiteral("VirtualExplorerTreeview1"));
    VirtualExplorerTreeview1->setModel(FModel);
    VirtualExplorerTreeview1->setHeaderHidden(true);
    for (int column = 1; column < FModel->columnCount(); ++column)
        VirtualExplorerTreeview1->hideColumn(column);
    VirtualExplorerTreeview1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    VirtualExplorerTreeview1->setDragDropMode(QAbstractItemView::NoDragDrop);
    VirtualExplorerTreeview1->installEventFilter(this);
    VirtualExplorerTreeview1->viewport()->installEventFilter(this);

    Button1 = NewDialogButton(QStringLiteral("&OK"), "Button1", this);
    Button1->setDefault(true);
    Button2 = NewDialogButton(QStringLiteral("&Cancel"), "Button2", this);
    Button3 = NewDialogButton(QStringLiteral("&New Folder"), "Button3", this);
    connect(Button1, &QPushButton::clicked, this, &TSelDiskFolderForm::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TSelDiskFolderForm::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &TSelDiskFolderForm::Button3Click);

    connect(VirtualExplorerTreeview1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TSelDiskFolderForm::TreeFolderChanged);
    connect(VirtualExplorerCombobox1, &QComboBox::activated, this,
            [this] { SetPath(VirtualExplorerCombobox1->currentText()); });
    connect(VirtualExplorerCombobox1->lineEdit(), &QLineEdit::returnPressed, this,
            [this] { SetPath(VirtualExplorerCombobox1->currentText()); });
    // After announcing a rename the model moves the row, which takes the tree's focus away: bring
    // it back to the folder under its new name once the model is done, and again whenever the
    // model drops or brings back rows while the user has not picked another folder.
    // The path box takes the new name at once, so that OK pressed right after the rename (a click
    // on OK ends the edit as the focus leaves it) answers the folder as it is now named on disk.
    connect(FModel, &QFileSystemModel::fileRenamed, this,
            [this](const QString &folder, const QString &, const QString &newName) {
                FillPathCombo(QDir(folder).filePath(newName));
            });
    connect(
        FModel, &QFileSystemModel::fileRenamed, this,
        [this](const QString &folder, const QString &, const QString &newName) {
            SetPath(QDir(folder).filePath(newName));
            FRenamedFolder = QDir(folder).filePath(newName);
        },
        Qt::QueuedConnection);
    connect(FModel, &QAbstractItemModel::rowsRemoved, this, &TSelDiskFolderForm::FollowRenamedFolder,
            Qt::QueuedConnection);
    connect(FModel, &QAbstractItemModel::rowsInserted, this, &TSelDiskFolderForm::FollowRenamedFolder,
            Qt::QueuedConnection);
    // The model learns a folder's children on a thread of its own and sorts them afterwards; keep
    // the selection in view through both.
    const auto keepSelectionInView = [this] {
        VirtualExplorerTreeview1->scrollTo(VirtualExplorerTreeview1->currentIndex());
    };
    connect(FModel, &QFileSystemModel::directoryLoaded, this, keepSelectionInView);
    connect(FModel, &QAbstractItemModel::layoutChanged, this, keepSelectionInView, Qt::QueuedConnection);

    auto *top = new QVBoxLayout;
    top->addWidget(MessageLabel);
    top->addWidget(VirtualExplorerCombobox1);
    QHBoxLayout *buttons = DialogButtonRow({Button3}, {Button1, Button2});
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(VirtualExplorerTreeview1, 1);
    layout->addLayout(buttons);

    SetPath(QDir::homePath());
}

QString TSelDiskFolderForm::Path() const
{
    return VirtualExplorerCombobox1->currentText();
}

void TSelDiskFolderForm::SetPath(const QString &path)
{
    FRenamedFolder.clear();
    const QModelIndex index = FModel->index(QDir::cleanPath(path));
    if (index.isValid()) {
        VirtualExplorerTreeview1->setCurrentIndex(index);
        VirtualExplorerTreeview1->scrollTo(index);
    }
    FillPathCombo(path);
}

QString TSelDiskFolderForm::FocusedFolder() const
{
    const QModelIndex index = VirtualExplorerTreeview1->currentIndex();
    return index.isValid() ? FModel->filePath(index) : QString();
}

void TSelDiskFolderForm::Button1Click()
{
    accept();
}

void TSelDiskFolderForm::Button2Click()
{
    reject();
}

bool TSelDiskFolderForm::Button3Click()
{
    // The new folder goes where the path box points: a path typed there (without Enter) is the
    // folder the user means, as it is for OK.
    const QString typed = QDir::cleanPath(Path().trimmed());
    if (typed != FocusedFolder()) {
        if (!QFileInfo(typed).isDir()) {
            ShowMessageBox(mkError,
                           QStringLiteral("The folder \"%1\" does not exist.").arg(QDir::toNativeSeparators(typed)));
            return false;
        }
        SetPath(typed);
    }
    const QModelIndex parent = VirtualExplorerTreeview1->currentIndex();
    if (!parent.isValid())
        return false;
    const QString parentPath = FModel->filePath(parent);
    const QModelIndex folder = FModel->mkdir(parent, FreeFolderName(parentPath));
    if (!folder.isValid()) {
        ShowMessageBox(
            mkError,
            QStringLiteral("A new folder could not be made in \"%1\".").arg(QDir::toNativeSeparators(parentPath)));
        return false;
    }
    FRenamedFolder.clear();
    VirtualExplorerTreeview1->setCurrentIndex(folder);
    VirtualExplorerTreeview1->scrollTo(folder);
    VirtualExplorerTreeview1->edit(folder);
    return true;
}

bool TSelDiskFolderForm::eventFilter(QObject *watched, QEvent *event)
{
    // A click or a key in the tree is the user's own choice of folder.
    if ((watched == VirtualExplorerTreeview1 && event->type() == QEvent::KeyPress) ||
        (watched == VirtualExplorerTreeview1->viewport() && event->type() == QEvent::MouseButtonPress))
        FRenamedFolder.clear();
    if (watched == VirtualExplorerTreeview1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // The Enter that ends naming a folder in place reaches the tree after the editor: it has
        // ended the naming and must not answer the dialog too (with the name before the rename).
        const QWidget *focused = QApplication::focusWidget();
        if (focused != VirtualExplorerTreeview1 && VirtualExplorerTreeview1->isAncestorOf(focused))
            return key == Qt::Key_Return || key == Qt::Key_Enter;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Button1Click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            Button2Click();
            return true;
        }
    }
    return kit::TWinMagnetForm::eventFilter(watched, event);
}

void TSelDiskFolderForm::TreeFolderChanged()
{
    const QString folder = FocusedFolder();
    if (!folder.isEmpty())
        FillPathCombo(folder);
}

void TSelDiskFolderForm::FollowRenamedFolder()
{
    if (FRenamedFolder.isEmpty() || FocusedFolder() == FRenamedFolder || !QFileInfo(FRenamedFolder).isDir())
        return;
    const QString folder = FRenamedFolder;
    SetPath(folder);
    FRenamedFolder = folder;
}

// The combo box lists the path's folder and every folder above it, then the home folder.
void TSelDiskFolderForm::FillPathCombo(const QString &path)
{
    QStringList entries;
    QDir dir(path);
    do
        entries << dir.absolutePath();
    while (!dir.isRoot() && dir.cdUp());
    if (!entries.contains(QDir::homePath()))
        entries << QDir::homePath();
    const QSignalBlocker blocker(VirtualExplorerCombobox1);
    VirtualExplorerCombobox1->clear();
    VirtualExplorerCombobox1->addItems(entries);
    VirtualExplorerCombobox1->setEditText(path);
}

bool SelectFolder(const QString &message, const QString &caption, QString &path)
{
    TSelDiskFolderForm picker(QApplication::activeWindow());
    picker.MessageLabel->setText(message);
    picker.setWindowTitle(caption);
    if (!path.isEmpty())
        picker.SetPath(path);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        picker.move(screen->availableGeometry().center() - picker.rect().center());
    if (picker.exec() != QDialog::Accepted)
        return false;
    path = picker.Path();
    return true;
}

} // namespace bv
