/*
 * Checks a password change against the current password the dialog was given and hands the new
 * bytes back to the caller; nothing is stored here. OK runs its checks in a fixed order and stops
 * at the first one that fails, leaving the dialog open for another try. RunChangePassForm sets the
 * options before the dialog opens and reads the result only after acceptance, when the checks have
 * passed.
 */
#include "app/ui/change_pass_form.h"

#include "app/core/help_topics.h"
#include "app/core/message_boxes.h"
#include "app/core/password_prompt.h"
#include "app/core/user_accounts.h"
#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"
#include "platform/help.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// Shared by the three edits: a lower limit for the old password would keep a longer one from being
// typed there.
constexpr int ChangePassMaxLength = 100;

const QString &BothPasswordsHelp()
{
    // Built at the first call and kept, so the returned reference stays valid for the later calls
    // too.
    static const QString topic = QLatin1String(HelpTopics::BothPasswordsSame);
    return topic;
}

} // namespace

TChangePassForm::TChangePassForm(const QByteArray &current, QWidget *parent)
    : kit::TWinMagnetForm(parent), FCurrent(current)
{
    setObjectName(QStringLiteral("ChangePassForm"));
    setWindowTitle(QStringLiteral("Brimvane - Change File Password"));
    setFixedWidth(380);
    SetDialogFont(this);

    auto *intro = new QLabel(QStringLiteral("You must enter the old password in order to change to a new password, "
                                            "unless this is a new file. Dont copy/paste the password."),
                             this);
    intro->setWordWrap(true);
    // The edits are created in the order they are filled in (old, new, repeated), which is also
    // the order Tab visits them.
    Edit2 = NewTextEdit(this, "Edit2", ChangePassMaxLength, true);
    ValueEdit = NewTextEdit(this, "ValueEdit", ChangePassMaxLength, true);
    Edit1 = NewTextEdit(this, "Edit1", ChangePassMaxLength, true);
    QFrame *note = NewNotePanel(this, "RzPanel2",
                                {QStringLiteral("Please remember your NEW password. It is impossible to get to your "
                                                "data without the correct password.")},
                                QColor(0xFF, 0xFF, 0xE1));
    HelpButton = NewDialogButton(QStringLiteral("&Help"), "HelpButton", this);
    OkButton = NewDialogButton(QStringLiteral("&OK"), "OkButton", this);
    // Enter pressed in one of the edits then acts as a click on OK.
    OkButton->setDefault(true);
    CancelButton = NewDialogButton(QStringLiteral("&Cancel"), "CancelButton", this);
    connect(HelpButton, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::Welcome)); });
    connect(OkButton, &QPushButton::clicked, this, &TChangePassForm::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 10);
    layout->addWidget(intro);
    QLabel *oldCaption = AddLabelledEdit(layout, QStringLiteral("Enter the OLD password"), Edit2);
    AddLabelledEdit(layout, QStringLiteral("Enter the NEW password"), ValueEdit);
    AddLabelledEdit(layout, QStringLiteral("Re-enter the NEW password again"), Edit1);
    layout->addSpacing(6);
    layout->addWidget(note);
    layout->addSpacing(6);
    layout->addLayout(DialogButtonRow({HelpButton}, {OkButton, CancelButton}));

    // The old password is asked only when there is one; otherwise its caption and its edit show
    // disabled (the kit's edit takes the base colour then).
    const bool hasPassword = !FCurrent.isEmpty();
    oldCaption->setEnabled(hasPassword);
    // A disabled edit cannot take the focus, so without an old password typing starts in the new
    // one.
    Edit2->setEnabled(hasPassword);
    (hasPassword ? Edit2 : ValueEdit)->setFocus();
}

QByteArray TChangePassForm::NewPassword() const
{
    // Uses the same conversion as the check of the old password, so the bytes returned here will
    // match when the same text is typed as the old password later.
    return PasswordFromTypedText(ValueEdit->text());
}

void TChangePassForm::OkButtonClick()
{
    // FCurrent holds bytes, so the typed text is converted before it is compared. A file without a
    // password skips this step.
    if (!FCurrent.isEmpty() && PasswordFromTypedText(Edit2->text()) != FCurrent) {
        ShowMessageBox(mkError,
                       QStringLiteral("You must enter the correct existing password before the new password can be "
                                      "applied."),
                       BothPasswordsHelp());
        FocusForRetyping(Edit2);
        return;
    }
    // The texts themselves are compared, not their converted bytes, so entries that differ are
    // refused whatever the conversion makes of them. Two empty boxes agree and pass.
    if (ValueEdit->text() != Edit1->text()) {
        ShowMessageBox(mkError, QStringLiteral("You must enter the same password in both boxes."), BothPasswordsHelp());
        // Both are typed again: the new password over the selected one, then its repetition.
        Edit1->clear();
        FocusForRetyping(ValueEdit);
        return;
    }
    // Both boxes hold the same text by now, so an empty ValueEdit means that neither was filled
    // in.
    if (FNewRequired && ValueEdit->text().isEmpty()) {
        ShowMessageBox(mkError,
                       QStringLiteral("A password file is saved only with a file password. Enter the new password in "
                                      "both boxes."),
                       BothPasswordsHelp());
        FocusForRetyping(ValueEdit);
        return;
    }
    // Checking one box is enough after the comparison above. This has to precede accept(), since
    // NewPassword converts the text without checking it again.
    if (!IsStorableText(ValueEdit->text())) {
        ShowMessageBox(mkError, UnstorablePasswordText(), BothPasswordsHelp());
        FocusForRetyping(ValueEdit);
        return;
    }
    accept();
}

std::optional<QByteArray> RunChangePassForm(const QByteArray &current, bool newRequired, QWidget *parent)
{
    TChangePassForm form(current, parent);
    // Must be set before exec(), as OK reads it while the dialog runs; left at its default, an
    // empty new password would be accepted.
    form.SetNewPasswordRequired(newRequired);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // An empty array is a valid answer here, meaning no password, so callers must tell it apart
    // from nullopt, which means cancelled.
    return form.NewPassword();
}

} // namespace bv
