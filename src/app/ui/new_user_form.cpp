/*
 * Asks for a user name and a password typed twice, and closes with acceptance only when
 * CheckNewUser finds no error. The users are loaded once, at the end of the constructor, and
 * OkButtonClick checks against that table. It only validates: the caller reads UserName and
 * Password afterwards and creates the user itself.
 */
#include "app/ui/new_user_form.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/user_accounts.h"
#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"
#include "platform/help.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int NewUserClientWidth = 376;
constexpr int NewUserClientHeight = 312;
constexpr int NewUserMaxLength = 128;

} // namespace

TNewUserForm::TNewUserForm(QWidget *parent) : kit::TWinMagnetForm(parent)
{
    setObjectName(QStringLiteral("NewUserForm"));
    setWindowTitle(QStringLiteral("Brimvane - New User"));
    setFixedSize(NewUserClientWidth, NewUserClientHeight);
    SetDialogFont(this);

    auto *intro = new QLabel(QStringLiteral("Please enter the required details below to create a New User."), this);
    intro->setWordWrap(true);
    RzMultiEdit1 = NewTextEdit(this, "RzMultiEdit1", NewUserMaxLength, false);
    ValueEdit = NewTextEdit(this, "ValueEdit", NewUserMaxLength, true);
    Edit1 = NewTextEdit(this, "Edit1", NewUserMaxLength, true);

    QFrame *note =
        NewNotePanel(this, "RzPanel2",
                     {QStringLiteral("User names and passwords are case sensitive, so \"John\" is not the same "
                                     "as \"john\" or \"JOHN\"."),
                      QStringLiteral("Always remember your master password. It is practically impossible to "
                                     "get to your data without the correct password.")});

    MMButton4 = NewDialogButton(QStringLiteral("&Help"), "MMButton4", this);
    OkButton = NewDialogButton(QStringLiteral("&OK"), "OkButton", this);
    OkButton->setDefault(true);
    CancelButton = NewDialogButton(QStringLiteral("&Cancel"), "CancelButton", this);
    connect(MMButton4, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::GettingStarted)); });
    connect(OkButton, &QPushButton::clicked, this, &TNewUserForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(intro);
    AddLabelledEdit(layout, QStringLiteral("Enter the desired User name"), RzMultiEdit1);
    AddLabelledEdit(layout, QStringLiteral("Enter the password"), ValueEdit);
    AddLabelledEdit(layout, QStringLiteral("Re-enter the password"), Edit1);
    layout->addSpacing(4);
    layout->addWidget(note);
    // Takes up the spare height of the fixed window, which keeps the button row at the bottom.
    layout->addStretch();
    layout->addLayout(DialogButtonRow({MMButton4}, {OkButton, CancelButton}));

    // Only the table is kept from the result; repeated attempts with OK use it without reading the
    // file again.
    FUsers = LoadUsers(UsersFilePath()).Users;
}

QString TNewUserForm::UserName() const
{
    return RzMultiEdit1->text();
}

QString TNewUserForm::Password() const
{
    return ValueEdit->text();
}

void TNewUserForm::OkButtonClick()
{
    // The trimmed text is written back to the boxes, so what is checked is what the getters return
    // later: " John " is checked, shown and returned as "John". This applies to both passwords as
    // well.
    for (QLineEdit *edit : {RzMultiEdit1, ValueEdit, Edit1})
        edit->setText(edit->text().trimmed());
    const TNewUserError error = CheckNewUser(FUsers, RzMultiEdit1->text(), ValueEdit->text(), Edit1->text());
    if (error == TNewUserError::None) {
        accept();
        return;
    }
    const TRefusal refusal = NewUserRefusal(error);
    // The form stays open after the message, with the texts kept for correction. The focus goes to
    // the name box for an error in the name, and otherwise to the first password box, even if the
    // second one is at fault.
    ShowMessageBox(mkError, refusal.Text, refusal.Help);
    (NewUserErrorField(error) == TNewUserField::Name ? RzMultiEdit1 : ValueEdit)->setFocus();
}

} // namespace bv
