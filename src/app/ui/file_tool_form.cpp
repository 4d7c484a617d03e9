#include "app/ui/file_tool_form.h"

#include "app/core/help_topics.h"
#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"
#include "app/ui/label_name.h"

#include "app/core/dialog_state_key.h"
#include "app/core/directory_helpers.h"
#include "app/core/file_tool_settings.h"
#include "app/core/message_boxes.h"
#include "app/ui/file_queue_model.h"
#include "app/ui/form_placement.h"
#include "app/ui/replace_file_form.h"
#include "app/ui/sel_disk_folder_form.h"
#include "base/code_page.h"
#include "kit/caption_text.h"
#include "kit/kit_keys.h"
#include "platform/app_paths.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace bv {

namespace {

// Longest password the file tool takes.
constexpr int kPasswordLength = 128;

// Progress steps per queued file, so that the bar moves inside large files too.
constexpr int StepsPerFile = 1000;

const char *const CipherChoices[] = {
    "TwoFish (256 bit)", "BlowFish (256 bit)", "Rijndael (256 bit)", "DES (64 bit)",   "3DES (192 bit)",
    "RC2 (1024 bit)",    "RC4 (2048 bit)",     "RC5 (2048 bit)",     "RC6 (2048 bit)", "Serpent (256 bit)",
};

const QString MustHaveTopic = QLatin1String(HelpTopics::MustHaveUsername);
// What Label1 says before a run.
const QString ReadyText = QStringLiteral("Ready");
const QString BothPasswordsTopic = QLatin1String(HelpTopics::BothPasswordsSame);

// Group boxes hold their controls closer than the style's default, so that the list keeps its room.
void Tighten(QLayout *layout)
{
    layout->setContentsMargins(8, 4, 8, 6);
    layout->setSpacing(4);
}

QLabel *NoteLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

TFileToolForm::TFileToolForm(TFileCryptDirection direction, const QString &userName, QWidget *owner)
    : kit::TWinMagnetForm(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                     Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      OnSelectFolder(SelectFolder), FDirection(direction), FUserName(userName), FModel(new TFileQueueModel(this)),
      FWorker(new TFileCryptWorker(this))
{
    setObjectName(Encrypting() ? QStringLiteral("EncryptFilesForm") : QStringLiteral("DecryptFilesForm"));
    setWindowTitle(Encrypting() ? QStringLiteral("Brimvane - Encrypt Files")
                                : QStringLiteral("Brimvane - Decrypt Files"));
    resize(Encrypting() ? QSize(561, 444) : QSize(566, 403));

    MMButton4 = NewDialogButton(QStringLiteral("&Help"), "MMButton4", this);
    OkButton = NewDialogButton(Encrypting() ? QStringLiteral("&Start Encrypting Files")
                                            : QStringLiteral("&Start Decrypting Files"),
                               "OkButton", this);
    OkButton->setDefault(true);
    CancelButton = NewDialogButton(QStringLiteral("&Close"), "CancelButton", this);
    connect(MMButton4, &QPushButton::clicked, this, &TFileToolForm::MMButton4Click);
    connect(OkButton, &QPushButton::clicked, this, &TFileToolForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TFileToolForm::reject);

    QHBoxLayout *buttons = DialogButtonRow({MMButton4}, {OkButton, CancelButton});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    layout->addWidget(BuildProgressGroup());
    layout->addWidget(BuildQueueGroup(), 1);
    layout->addWidget(BuildOptionsGroup());
    layout->addWidget(BuildDestinationGroup());
    layout->addLayout(buttons);

    connect(FWorker, &TFileCryptWorker::FileStarted, this, &TFileToolForm::RunFileStarted);
    connect(FWorker, &TFileCryptWorker::Progress, this, &TFileToolForm::RunProgress);
    connect(FWorker, &TFileCryptWorker::Finished, this, &TFileToolForm::RunFinished);

    LoadFileToolSettings();
    UpdateFileToolButtons();
    // The keys start where the work does, at adding files; the buttons row is first in the Tab
    // chain only because it is built first.
    TeButton1->setFocus();
}

TFileToolForm::~TFileToolForm()
{
    // Stop a run before the controls it reports to go away.
    delete FWorker;
}

QGroupBox *TFileToolForm::BuildProgressGroup()
{
    auto *group = new QGroupBox(QStringLiteral(" Progress "), this);
    // The group's title already says "Progress"; the label says what the run is doing.
    Label1 = new TElidedLabel(ReadyText, group);
    Label1->setObjectName(QStringLiteral("Label1"));
    ProgressBar1 = new QProgressBar(group);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    auto *layout = new QVBoxLayout(group);
    Tighten(layout);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    return group;
}

QGroupBox *TFileToolForm::BuildQueueGroup()
{
    auto *group = new QGroupBox(
        Encrypting() ? QStringLiteral(" Files to be encrypted ") : QStringLiteral(" Files to be Decrypted "), this);
    vst = new QTreeView(group);
    vst->setObjectName(QStringLiteral("vst"));
    vst->setModel(FModel);
    vst->setRootIsDecorated(false);
    vst->setUniformRowHeights(true);
    vst->setAllColumnsShowFocus(true);
    vst->setSelectionBehavior(QAbstractItemView::SelectRows);
    vst->setSelectionMode(QAbstractItemView::SingleSelection);
    vst->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A long name loses its middle, so that its start and its extension stay in sight.
    vst->setTextElideMode(Qt::ElideMiddle);
    QHeaderView *header = vst->header();
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(FSortColumn, FSortDirection);
    header->resizeSection(fqcFolder, 120);
    header->resizeSection(fqcFilename, 150);
    header->resizeSection(fqcDate, 150);
    header->resizeSection(fqcSize, 80);
    connect(header, &QHeaderView::sectionClicked, this, &TFileToolForm::vstHeaderClick);
    connect(vst->selectionModel(), &QItemSelectionModel::currentChanged, this, &TFileToolForm::UpdateFileToolButtons);
    vst->installEventFilter(this);

    TeButton1 = NewDialogButton(QStringLiteral("&Add file(s)"), "TeButton1", group);
    TeButton2 = NewDialogButton(QStringLiteral("&Remove file"), "TeButton2", group);
    TeButton3 = NewDialogButton(QStringLiteral("R&emove All"), "TeButton3", group);
    connect(TeButton1, &QPushButton::clicked, this, &TFileToolForm::TeButton1Click);
    connect(TeButton2, &QPushButton::clicked, this, &TFileToolForm::TeButton2Click);
    connect(TeButton3, &QPushButton::clicked, this, &TFileToolForm::TeButton3Click);

    QHBoxLayout *buttons = DialogButtonRow({}, {TeButton1, TeButton2, TeButton3});
    auto *layout = new QVBoxLayout(group);
    Tighten(layout);
    layout->addWidget(vst, 1);
    layout->addLayout(buttons);
    return group;
}

QLineEdit *TFileToolForm::NewPasswordEdit(const char *name)
{
    QLineEdit *edit = NewTextEdit(this, name, kPasswordLength, true);
    connect(edit, &QLineEdit::textChanged, this, &TFileToolForm::UpdateFileToolButtons);
    return edit;
}

QGroupBox *TFileToolForm::BuildOptionsGroup()
{
    auto *group = new QGroupBox(
        Encrypting() ? QStringLiteral(" Encryption Options ") : QStringLiteral(" Decryption Options "), this);
    auto *grid = new QGridLayout(group);
    Tighten(grid);
    ValueEdit = NewPasswordEdit("ValueEdit");
    const auto addLabelled = [grid](const QString &caption, QWidget *control, int row) {
        auto *label = new QLabel(caption);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        NameByLabel(label, control);
    };
    if (Encrypting()) {
        TeComboBox1 = new kit::TnoltComboBox(group);
        TeComboBox1->setObjectName(QStringLiteral("TeComboBox1"));
        TeComboBox1->SetStyle(kit::csDropDownList);
        for (const char *choice : CipherChoices)
            TeComboBox1->addItem(QLatin1String(choice));
        TeComboBox1->setCurrentIndex(0);
        Edit1 = NewPasswordEdit("Edit1");
        addLabelled(QStringLiteral("Encryption method"), TeComboBox1, 0);
        addLabelled(QStringLiteral("Assign a password"), ValueEdit, 1);
        addLabelled(QStringLiteral("Re-enter the password"), Edit1, 2);
        grid->addWidget(NoteLabel(QStringLiteral("Always remember this password. It is practically impossible "
                                                 "to get to your data without the correct password.")),
                        0, 2, 3, 1);
        // The password is typed twice in a row: Tab goes from the first entry to the second.
        setTabOrder(TeComboBox1, ValueEdit);
        setTabOrder(ValueEdit, Edit1);
    } else {
        addLabelled(QStringLiteral("Enter the password"), ValueEdit, 0);
        grid->addWidget(NoteLabel(QStringLiteral(
                            "Brimvane can only decrypt files that were originally encrypted using Brimvane v2+")),
                        0, 2);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    grid->setHorizontalSpacing(12);
    return group;
}

QGroupBox *TFileToolForm::BuildDestinationGroup()
{
    auto *group = new QGroupBox(Encrypting() ? QStringLiteral(" Destination Folder of Encrypted Files ")
                                             : QStringLiteral(" Destination Folder of Decrypted Files "),
                                this);
    TeEditButton1 = new kit::TnoltEdit(group);
    TeEditButton1->setObjectName(QStringLiteral("TeEditButton1"));
    TeEditButton1->setReadOnly(true);
    TeEditButton1->setCursor(Qt::PointingHandCursor);
    TeEditButton1->setToolTip(QStringLiteral("Click, or press Enter or Space, to choose the folder"));
    TeEditButton1->setAccessibleName(kit::KitCaptionText(group->title()));
    // Read-only looking: the face colour instead of the window colour.
    TeEditButton1->setBackgroundRole(QPalette::Button);
    QPalette palette = TeEditButton1->palette();
    palette.setBrush(QPalette::Base, palette.brush(QPalette::Button));
    TeEditButton1->setPalette(palette);
    QAction *browse =
        TeEditButton1->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
    browse->setText(QStringLiteral("Choose the folder"));
    connect(browse, &QAction::triggered, this, &TFileToolForm::TeEditButton1Click);
    connect(TeEditButton1, &QLineEdit::textChanged, this, &TFileToolForm::UpdateFileToolButtons);
    TeEditButton1->installEventFilter(this);
    auto *layout = new QVBoxLayout(group);
    Tighten(layout);
    layout->addWidget(TeEditButton1);
    return group;
}

const TFileQueue &TFileToolForm::Queue() const
{
    return FModel->Queue();
}

void TFileToolForm::AddFileToList(const QString &path)
{
    // A file is queued once: a second row would process it again, over what the first one wrote.
    if (QueueHoldsFile(Queue(), path))
        return;
    if (const auto node = ReadFileNodeData(path))
        FModel->Append(*node);
}

void TFileToolForm::UpdateFileToolButtons()
{
    const bool idle = !Running();
    TeButton2->setEnabled(idle && vst->selectionModel()->hasSelection());
    TeButton3->setEnabled(idle && FModel->rowCount() > 0);
    bool ready = TeButton3->isEnabled() && DirExists(TeEditButton1->text());
    if (Encrypting())
        ready = ready && !Edit1->text().isEmpty() && Edit1->text() == ValueEdit->text();
    else
        ready = ready && !ValueEdit->text().isEmpty();
    OkButton->setEnabled(ready);
}

QString TFileToolForm::SettingsKey() const
{
    return UserDialogKey(FUserName, Encrypting() ? QStringLiteral("EncryptFiles") : QStringLiteral("DecryptFiles"));
}

void TFileToolForm::LoadFileToolSettings()
{
    const QString key = SettingsKey();
    const platform::Registry &registry = platform::AppRegistry();
    if (key.isEmpty() || !registry.KeyExists(key))
        return;
    const TFileToolSettings settings = ReadFileToolSettings(registry, key);
    ApplyFormPlacement(this, settings.Placement);
    if (settings.SortDirection)
        FSortDirection = *settings.SortDirection == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    if (settings.SortColumn)
        FSortColumn = *settings.SortColumn;
    QHeaderView *header = vst->header();
    for (int i = 0; i < FileQueueColumnCount; ++i) {
        const TFileToolColumn &column = settings.Columns[i];
        if (column.Width)
            header->resizeSection(i, *column.Width);
        if (column.Position && *column.Position >= 0 && *column.Position < FileQueueColumnCount)
            header->moveSection(header->visualIndex(i), *column.Position);
        if (column.Visible)
            header->setSectionHidden(i, !*column.Visible);
    }
    for (const QString &file : settings.Files)
        AddFileToList(file);
    if (settings.EncMethod && TeComboBox1)
        TeComboBox1->setCurrentIndex(*settings.EncMethod);
    if (settings.LastSaveFolder)
        TeEditButton1->setText(*settings.LastSaveFolder);
    if (settings.LastOpenFolder)
        FLastOpenFolder = *settings.LastOpenFolder;
}

void TFileToolForm::SaveFileToolSettings()
{
    const QString key = SettingsKey();
    if (key.isEmpty())
        return;
    TFileToolSettings settings;
    settings.Placement = CaptureFormPlacement(this, true);
    for (const TFileNodeData &node : Queue())
        settings.Files << node.FileName;
    const QHeaderView *header = vst->header();
    for (int i = 0; i < FileQueueColumnCount; ++i)
        settings.Columns[i] = {header->sectionSize(i), header->visualIndex(i), !header->isSectionHidden(i)};
    settings.SortColumn = FSortColumn;
    settings.SortDirection = FSortDirection == Qt::DescendingOrder ? 1 : 0;
    if (TeComboBox1)
        settings.EncMethod = TeComboBox1->currentIndex();
    settings.LastSaveFolder = TeEditButton1->text();
    if (!FLastOpenFolder.isEmpty())
        settings.LastOpenFolder = FLastOpenFolder;
    WriteFileToolSettings(platform::AppRegistry(), key, settings);
}

void TFileToolForm::TeButton1Click()
{
    const QString filter =
        Encrypting() ? QStringLiteral("All files (*)") : QStringLiteral("Brimvane Secured Files (*.BSF *.bsf)");
    // The dialog starts where this user last took files from, or in his own data folder: never in
    // a folder the dialog itself remembers from whoever used it before.
    const QString start = !FLastOpenFolder.isEmpty() && QFileInfo(FLastOpenFolder).isDir()
                              ? FLastOpenFolder
                              : platform::UserDataDir(FUserName);
    const QStringList files = platform::AppDialogs().GetOpenFileNames(this, QStringLiteral("Open"), start, filter);
    if (files.isEmpty())
        return;
    FLastOpenFolder = QFileInfo(files.constFirst()).absolutePath();
    for (const QString &file : files)
        AddFileToList(file);
    SortQueue();
    UpdateFileToolButtons();
}

void TFileToolForm::TeButton2Click()
{
    const QModelIndexList rows = vst->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    FModel->Remove(rows.first().row());
    UpdateFileToolButtons();
}

void TFileToolForm::TeButton3Click()
{
    FModel->Clear();
    UpdateFileToolButtons();
}

void TFileToolForm::vstHeaderClick(int column)
{
    if (column == FSortColumn)
        FSortDirection = FSortDirection == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    FSortColumn = column;
    SortQueue();
}

void TFileToolForm::SortQueue()
{
    FModel->Sort(FSortColumn, FSortDirection);
    vst->header()->setSortIndicator(FSortColumn, FSortDirection);
}

void TFileToolForm::TeEditButton1Click()
{
    if (Running())
        return;
    QString path = TeEditButton1->text();
    const QString message = Encrypting() ? QStringLiteral("Choose a folder to store the encrypted files in")
                                         : QStringLiteral("Choose a folder to store the decrypted files in");
    if (!OnSelectFolder(message, QString(), path))
        return;
    TeEditButton1->setText(path);
    UpdateFileToolButtons();
}

void TFileToolForm::MMButton4Click()
{
    platform::Help::ShowTopic(QLatin1String(HelpTopics::GettingStartedInHelpFile));
}

void TFileToolForm::OkButtonClick()
{
    UpdateFileToolButtons();
    if (Running() || !CheckStart())
        return;
    StartRun();
}

bool TFileToolForm::CheckStart()
{
    if (Encrypting() && TeComboBox1->currentIndex() < 0) {
        ShowMessageBox(mkError, QStringLiteral("Please choose an encryption type."), MustHaveTopic);
        vst->setFocus();
        return false;
    }
    if (ValueEdit->text().trimmed().isEmpty()) {
        ShowMessageBox(mkError, QStringLiteral("You must enter a password."), MustHaveTopic);
        ValueEdit->setFocus();
        return false;
    }
    if (Encrypting() && Edit1->text() != ValueEdit->text()) {
        ShowMessageBox(mkError, QStringLiteral("You must enter the same password in both boxes."), BothPasswordsTopic);
        ValueEdit->setFocus();
        return false;
    }
    // The password becomes 8-bit text; a character without an 8-bit code would turn into "?" and
    // weaken it without a word.
    bool lossy = false;
    WideToAnsi(ValueEdit->text(), &lossy);
    if (lossy) {
        ShowMessageBox(mkError,
                       QStringLiteral("The password contains characters that cannot be used in a password. Please use "
                                      "only letters, digits and symbols of Western European languages."),
                       MustHaveTopic);
        ValueEdit->setFocus();
        return false;
    }
    return true;
}

void TFileToolForm::StartRun()
{
    TFileCryptRequest request;
    request.Direction = FDirection;
    for (const TFileNodeData &node : Queue())
        request.Files << node.FileName;
    request.Destination = TeEditButton1->text();
    if (TeComboBox1)
        request.Cipher = TeComboBox1->currentIndex() + 1;
    request.Passphrase = WideToAnsi(ValueEdit->text());
    // Nothing the person keeps in the destination folder is replaced without asking. Cancel runs
    // nothing, so what the last run reported no longer applies.
    if (!ConfirmReplacements(request, [this](const QString &target) { return AskReplaceFile(target, this); })) {
        Label1->SetFullText(ReadyText);
        ProgressBar1->setValue(0);
        return;
    }
    ProgressBar1->setRange(0, qMax<int>(request.Files.size(), 1) * StepsPerFile);
    ProgressBar1->setValue(0);
    FRunRow = 0;
    SetRunning(true);
    FWorker->Start(std::move(request));
}

void TFileToolForm::SetRunning(bool running)
{
    for (QWidget *control : std::initializer_list<QWidget *>{TeButton1, TeButton2, TeButton3, TeComboBox1, ValueEdit,
                                                             Edit1, TeEditButton1, OkButton}) {
        if (control)
            control->setEnabled(!running);
    }
    CancelButton->setText(running ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    if (running)
        return;
    UpdateFileToolButtons();
    // Disabling the start button moved the focus on along the Tab order; it comes back to Start
    // (or to the queue when Start cannot run), so that the next Enter does not open the help.
    if (OkButton->isEnabled())
        OkButton->setFocus(Qt::OtherFocusReason);
    else
        vst->setFocus(Qt::OtherFocusReason);
}

void TFileToolForm::RunFileStarted(int row, const QString &fileName)
{
    FRunRow = row;
    Label1->SetFullText(FileCryptBusyText(FDirection, fileName));
    ProgressBar1->setValue(row * StepsPerFile);
}

void TFileToolForm::RunProgress(qint64 done, qint64 total)
{
    const qint64 part = total > 0 ? done * StepsPerFile / total : StepsPerFile;
    ProgressBar1->setValue(FRunRow * StepsPerFile + int(part));
}

void TFileToolForm::RunFinished()
{
    const TFileCryptResult result = FWorker->Result();
    SetRunning(false);
    if (!result.Error.isEmpty()) {
        ProgressBar1->setValue(0);
        ShowMessageBox(mkError, result.Error);
        return;
    }
    Label1->SetFullText(FileCryptDoneText(FDirection, result));
    if (!result.Cancelled) {
        ProgressBar1->setValue(ProgressBar1->maximum());
        ShowMessageBox(mkInformation, FileCryptReport(FDirection, result));
    }
    ProgressBar1->setValue(0);
}

void TFileToolForm::showEvent(QShowEvent *event)
{
    kit::TWinMagnetForm::showEvent(event);
    SortQueue();
    UpdateFileToolButtons();
}

void TFileToolForm::SelectFocusedRow()
{
    if (FModel->rowCount() == 0)
        return;
    QModelIndex row = vst->currentIndex();
    if (!row.isValid())
        row = FModel->index(0, 0);
    vst->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    UpdateFileToolButtons();
}

bool TFileToolForm::eventFilter(QObject *watched, QEvent *event)
{
    // The queue's focused row is selected when the keys bring the focus in, so that "Remove file"
    // acts on the row that shows the focus.
    if (watched == vst && event->type() == QEvent::FocusIn &&
        kit::KitFocusCameByKey(static_cast<QFocusEvent *>(event)->reason()))
        SelectFocusedRow();
    if (watched == TeEditButton1 && TeEditButton1->isEnabled()) {
        // The field is a button in the look of an edit: a click, Enter or Space opens the chooser.
        const bool click = event->type() == QEvent::MouseButtonRelease;
        bool key = false;
        if (event->type() == QEvent::KeyPress) {
            const int code = static_cast<QKeyEvent *>(event)->key();
            key = code == Qt::Key_Space || code == Qt::Key_Return || code == Qt::Key_Enter;
        }
        if (click || key) {
            TeEditButton1Click();
            return true;
        }
    }
    return kit::TWinMagnetForm::eventFilter(watched, event);
}

void TFileToolForm::done(int result)
{
    if (Running()) {
        FWorker->Cancel();
        return;
    }
    SaveFileToolSettings();
    kit::TWinMagnetForm::done(result);
}

} // namespace bv
