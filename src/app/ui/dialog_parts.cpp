#include "app/ui/dialog_parts.h"

#include "app/ui/label_name.h"
#include "kit/nolt_edit.h"
#include "kit/nolt_panel.h"
#include "platform/sys_color.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace bv {

void SetDialogFont(QWidget *dialog)
{
    QFont font = dialog->font();
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setPixelSize(11);
    dialog->setFont(font);
}

QLineEdit *NewTextEdit(QWidget *parent, const char *name, int maxLength, bool masked)
{
    auto *edit = new kit::TnoltEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(maxLength);
    if (masked)
        edit->SetPasswordChar(QLatin1Char('*'));
    return edit;
}

QFrame *NewNotePanel(QWidget *parent, const char *name, const QStringList &paragraphs, const QColor &background)
{
    auto *panel = new kit::TnoltPanel(parent);
    panel->setObjectName(QLatin1String(name));
    panel->SetBorderStyle(kit::bsSingle);
    panel->SetBevelOuter(kit::bvNone);
    panel->SetColor(platform::FromQColor(background));
    QPalette palette = panel->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    panel->setPalette(palette);
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(8, 6, 8, 6);
    for (const QString &text : paragraphs) {
        auto *label = new QLabel(text, panel);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    return panel;
}

void FocusForRetyping(QLineEdit *edit)
{
    edit->setFocus();
    edit->selectAll();
}

QLabel *AddLabelledEdit(QBoxLayout *layout, const QString &caption, QWidget *edit)
{
    auto *label = new QLabel(caption, edit->parentWidget());
    NameByLabel(label, edit);
    layout->addSpacing(4);
    layout->addWidget(label);
    layout->addWidget(edit);
    return label;
}

} // namespace bv
