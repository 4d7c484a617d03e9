/*
 * Lets a stored user log in with a password, or creates a new user first. The constructor builds
 * the window, reads the users file into FUsers and preselects the last user; the OK handler checks
 * the typed password against that table and accepts the dialog only when the check succeeds. The
 * drop-down is refilled together with the table, at the start and after a user is created, so the
 * two agree.
 */
#include "app/ui/splash_form.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/settings_keys.h"
#include "app/core/user_accounts.h"
#include "app/ui/brand_pictures.h"
#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"
#include "app/ui/error_report.h"
#include "app/ui/new_user_form.h"
#include "kit/nolt_combo_box.h"
#include "platform/app_message.h"
#include "platform/app_paths.h"
#include "platform/help.h"
#include "platform/registry.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int SplashClientWidth = 348;
constexpr int SplashClientHeight = 270;
constexpr int kPictureHeight = 96;

} // namespace

TSplashForm::TSplashForm(QWidget *parent) : kit::TWinMagnetForm(parent), FUsersFile(UsersFilePath())
{
    setObjectName(QStringLiteral("SplashForm"));
    setWindowTitle(QStringLiteral("Nolt - Brimvane / Master Login"));
    setFixedSize(SplashClientWidth, SplashClientHeight);
    SetDialogFont(this);

    // The picture beside the program replaces the built-in one.
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedHeight(kPictureHeight);
    const QString picture = platform::ResourcePath(QStringLiteral("Brimvane.png"));
    // A missing file gives a null pixmap, and so does one that cannot be decoded; both fall back
    // to LoginBanner. Scaling by expanding covers the whole strip: a 696 by 384 picture becomes
    // 348 by 192, and the excess height is cut off by the label.
    QPixmap pixmap(QFileInfo::exists(picture) ? picture : QString());
    Image1->setPixmap(pixmap.isNull() ? LoginBanner(QSize(SplashClientWidth, kPictureHeight))
                                      : pixmap.scaled(SplashClientWidth, kPictureHeight, Qt::KeepAspectRatioByExpanding,
                                                      Qt::SmoothTransformation));
    auto *version = new QLabel(QStringLiteral("Brimvane v. 2.1"), Image1);
    version->setObjectName(QStringLiteral("VersionLabel"));
    version->setStyleSheet(QStringLiteral("color: white;"));
    // The label must have its final size before the move, which places it 8 pixels from the right
    // edge and 4 from the bottom: a width of 90 gives x = 250.
    version->adjustSize();
    version->move(SplashClientWidth - version->width() - 8, kPictureHeight - version->height() - 4);

    auto *group = new QGroupBox(QStringLiteral(" Brimvane Master Login  "), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    RzComboBox1 = new kit::TnoltComboBox(group);
    RzComboBox1->setObjectName(QStringLiteral("RzComboBox1"));
    RzComboBox1->SetStyle(kit::csDropDownList);
    RzComboBox1->SetDropDownCount(8);
    RzMultiEdit1 = NewTextEdit(group, "RzMultiEdit1", TUserRecord::PasswordLength, true);
    auto *userLabel = new QLabel(QStringLiteral("User name"), group);
    userLabel->setBuddy(RzComboBox1);
    auto *passwordLabel = new QLabel(QStringLiteral("Password"), group);
    passwordLabel->setBuddy(RzMultiEdit1);
    auto *grid = new QGridLayout(group);
    grid->addWidget(userLabel, 0, 0);
    grid->addWidget(RzComboBox1, 0, 1);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(RzMultiEdit1, 1, 1);
    grid->setColumnStretch(1, 1);

    MMButton4 = NewDialogButton(QStringLiteral("&Help"), "MMButton4", this);
    MMButton1 = NewDialogButton(QStringLiteral("&New User"), "MMButton1", this);
    OkButton = NewDialogButton(QStringLiteral("&OK"), "OkButton", this);
    OkButton->setDefault(true);
    CancelButton = NewDialogButton(QStringLiteral("&Close"), "CancelButton", this);
    connect(MMButton4, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::GettingStartedInHelpFile)); });
    // New User and OK work on the users file, so their handlers run inside RunReportingErrors.
    connect(MMButton1, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { NewUserClick(); }); });
    connect(OkButton, &QPushButton::clicked, this, [this] { RunReportingErrors([this] { OkButtonClick(); }); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *body = new QVBoxLayout;
    body->setContentsMargins(8, 8, 8, 10);
    // The outer layout has no spacing; the four buttons keep a small gap between them.
    body->setSpacing(4);
    body->addWidget(group);
    body->addStretch();
    body->addLayout(DialogButtonRow({MMButton4, MMButton1}, {OkButton, CancelButton}));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Image1);
    layout->addLayout(body, 1);

    // The list must be filled first, because SelectUser looks the name up in it.
    LoadUsers();
    SelectUser(ReadLastUser(platform::AppRegistry()));
}

void TSplashForm::LoadUsers()
{
    // The bv:: prefix is needed, as the member of the same name hides the free function. The
    // problem text is taken before load.Users is moved away.
    TUsersLoad load = bv::LoadUsers(FUsersFile);
    FUsersProblem = UsersFileProblemText(load, FUsersFile);
    FUsers = std::move(load.Users);
    RzComboBox1->ClearItems();
    for (const TUserRecord &user : FUsers)
        RzComboBox1->addItem(user.UserName.text());
    MMButton1->setEnabled(FUsers.CanAddUser());
}

// An unknown name leaves the selection alone, while an empty name that is not in the list clears
// it with index -1.
void TSplashForm::SelectUser(const QString &name)
{
    const int index = RzComboBox1->findText(name);
    if (index >= 0 || name.isEmpty())
        RzComboBox1->setCurrentIndex(index);
}

void TSplashForm::showEvent(QShowEvent *event)
{
    kit::TWinMagnetForm::showEvent(event);
    if (RzComboBox1->currentIndex() >= 0)
        RzMultiEdit1->setFocus();
    else
        RzComboBox1->setFocus();
    // The zero timer lets the show event finish before the message box opens. Later show events,
    // such as after hiding the window, do not repeat the message.
    if (!FShownOnce && !FUsersProblem.isEmpty())
        QTimer::singleShot(0, this, [this] { ShowMessageBox(mkWarning, FUsersProblem); });
    FShownOnce = true;
}

void TSplashForm::keyPressEvent(QKeyEvent *event)
{
    // QDialog would reject on Escape; accepting the event and returning keeps it from getting
    // there. Other keys go on to the base class.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    kit::TWinMagnetForm::keyPressEvent(event);
}

// accept, reject and closing the window all pass through done, so one override covers every way
// out.
void TSplashForm::done(int result)
{
    // The help opened from the login window goes with it, whether a user logged in or not.
    platform::Help::CloseWindows();
    kit::TWinMagnetForm::done(result);
}

void TSplashForm::OkButtonClick()
{
    const QString name = RzComboBox1->currentText().trimmed();
    // The trimmed text goes back into the field, so the password checked is the one the field
    // holds.
    RzMultiEdit1->setText(RzMultiEdit1->text().trimmed());
    const TLoginCheck check = CheckLogin(FUsers, name, RzMultiEdit1->text());
    if (check.Result != TLoginResult::Ok) {
        const TRefusal refusal = LoginRefusal(check.Result);
        ShowMessageBox(mkError, refusal.Text, refusal.Help);
        if (check.Result == TLoginResult::EmptyName) {
            RzComboBox1->setFocus();
        } else {
            FocusForRetyping(RzMultiEdit1);
        }
        return;
    }
    // accept comes last: an exception from either write would leave the window open and FUserName
    // empty.
    WriteLastUser(platform::AppRegistry(), name);
    RecordLoginInFile(FUsers, check.Index, FUsersFile, Now());
    FUserName = name;
    accept();
}

void TSplashForm::NewUserClick()
{
    TNewUserForm form(this);
    if (form.exec() != QDialog::Accepted)
        return;
    // When CreateUser returns false, the list, selection and typed password stay as they were.
    if (!CreateUser(FUsers, FUsersFile, form.UserName(), form.Password()))
        return;
    LoadUsers();
    // The list holds names as stored, so the typed name is converted by StoredUserName before the
    // lookup.
    SelectUser(StoredUserName(form.UserName()));
    RzMultiEdit1->clear();
    RzMultiEdit1->setFocus();
}

} // namespace bv
