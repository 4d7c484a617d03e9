#include "app/ui/replace_file_form.h"

#include "app/ui/dialog_button.h"
#include "app/ui/dialog_parts.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace bv {

namespace {

// The width of the question's text.
constexpr int kTextWidth = 360;

} // namespace

TReplaceFileForm::TReplaceFileForm(const QString &target, QWidget *parent) : kit::TWinMagnetForm(parent)
{
    setObjectName(QStringLiteral("ReplaceFileForm"));
    setWindowTitle(QStringLiteral("Brimvane - Replace File"));
    SetDialogFont(this);

    auto *text = new QLabel(this);
    text->setObjectName(QStringLiteral("MessageLabel"));
    // A long name loses its middle rather than widening the question; the tool tip holds it all.
    const QString quoted = QStringLiteral("\"%1\".");
    const QString name =
        text->fontMetrics().elidedText(QFileInfo(target).fileName(), Qt::ElideMiddle,
                                       kTextWidth - text->fontMetrics().horizontalAdvance(quoted.arg(QString())));
    text->setText(QStringLiteral("The destination folder already holds a file named %1\n\n"
                                 "Replace it with the new file? The file it holds now is lost.")
                      .arg(quoted.arg(name)));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    text->setToolTip(QDir::toNativeSeparators(target));

    QPushButton *replace = AnswerButton(QStringLiteral("&Replace"), "ReplaceButton", TReplaceAnswer::Replace);
    replace->setDefault(true);
    QPushButton *replaceAll =
        AnswerButton(QStringLiteral("Replace &all"), "ReplaceAllButton", TReplaceAnswer::ReplaceAll);
    QPushButton *skip = AnswerButton(QStringLiteral("&Skip"), "SkipButton", TReplaceAnswer::Skip);
    QPushButton *cancel = AnswerButton(QStringLiteral("&Cancel"), "CancelButton", TReplaceAnswer::Cancel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 14, 12, 10);
    layout->setSpacing(14);
    layout->addWidget(text);
    layout->addLayout(DialogButtonRow({}, {replace, replaceAll, skip, cancel}));
    text->setMinimumWidth(kTextWidth);
    replace->setFocus();
}

QPushButton *TReplaceFileForm::AnswerButton(const QString &caption, const char *name, TReplaceAnswer answer)
{
    QPushButton *button = NewDialogButton(caption, name, this);
    connect(button, &QPushButton::clicked, this, [this, answer] {
        FAnswer = answer;
        accept();
    });
    return button;
}

TReplaceAnswer AskReplaceFile(const QString &target, QWidget *parent)
{
    TReplaceFileForm form(target, parent);
    form.exec();
    return form.Answer();
}

} // namespace bv
