#include "app/ui/input_form.h"

#include "app/core/help_topics.h"
#include "app/core/password_prompt.h"
#include "app/ui/brand_pictures.h"
#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"
#include "base/code_page.h"
#include "platform/help.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

constexpr int InputClientWidth = 377;
constexpr int InputClientHeight = 215;
constexpr int kPictureWidth = 96;
constexpr int InputMaxLength = 100;
constexpr int kBodyMargin = 12;

} // namespace

// One line of text that loses its middle where the label is too narrow, elided again whenever the label's
// width or font changes, so that what shows always fits, to its last letter; the tool tip holds it all.
class TFileNameLabel : public QLabel
{
public:
    using QLabel::QLabel;

    void SetFullText(const QString &text)
    {
        FFullText = text;
        Elide();
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QLabel::resizeEvent(event);
        Elide();
    }
    void changeEvent(QEvent *event) override
    {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            Elide();
    }

private:
    void Elide() { setText(fontMetrics().elidedText(FFullText, Qt::ElideMiddle, contentsRect().width())); }

    QString FFullText;
};

TInputForm::TInputForm(QWidget *parent) : kit::TWinMagnetForm(parent)
{
    setObjectName(QStringLiteral("InputForm"));
    setFixedSize(InputClientWidth, InputClientHeight);
    SetDialogFont(this);

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(PadlockPanel(QSize(kPictureWidth, InputClientHeight)));
    picture->setFixedWidth(kPictureWidth);

    auto *text = new QLabel(QStringLiteral("Please enter the required password to access this file."), this);
    text->setWordWrap(true);
    FileLabel = new TFileNameLabel(this);
    FileLabel->setObjectName(QStringLiteral("FileLabel"));
    FileLabel->setTextFormat(Qt::PlainText);
    // The label takes the width the layout gives it, whatever the length of the path.
    FileLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FileLabel->hide();
    ValueEdit = NewTextEdit(this, "ValueEdit", InputMaxLength, true);
    OkButton = NewDialogButton(QStringLiteral("&OK"), "OkButton", this);
    OkButton->setDefault(true);
    CancelButton = NewDialogButton(QStringLiteral("&Cancel"), "CancelButton", this);
    MMButton4 = NewDialogButton(QStringLiteral("&Help"), "MMButton4", this);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(MMButton4, &QPushButton::clicked, this,
            [] { platform::Help::ShowTopic(QLatin1String(HelpTopics::Welcome)); });

    auto *body = new QVBoxLayout;
    body->setContentsMargins(kBodyMargin, 14, kBodyMargin, 10);
    body->addWidget(text);
    body->addWidget(FileLabel);
    AddLabelledEdit(body, QStringLiteral("Enter the password"), ValueEdit);
    body->addStretch();
    body->addLayout(DialogButtonRow({MMButton4}, {OkButton, CancelButton}));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    layout->addLayout(body, 1);
    ValueEdit->setFocus();
}

void TInputForm::SetFileName(const QString &fileName)
{
    // A long path loses its middle rather than widening the fixed dialog.
    const QString path = QDir::toNativeSeparators(fileName);
    FileLabel->SetFullText(QStringLiteral("File: %1").arg(path));
    FileLabel->setToolTip(path);
    FileLabel->setVisible(!fileName.isEmpty());
}

bool PromptForPassword(QByteArray &password, const QString &caption, QWidget *parent, const QString &fileName)
{
    TInputForm form(parent);
    form.setWindowTitle(caption);
    form.SetFileName(fileName);
    form.ValueEdit->setText(AnsiToWide(password));
    if (form.exec() != QDialog::Accepted)
        return false;
    password = PasswordFromTypedText(form.ValueEdit->text());
    return true;
}

} // namespace bv
