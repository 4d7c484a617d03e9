#include "app/ui/dialog_button.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace bv {

QPushButton *NewDialogButton(const QString &caption, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QHBoxLayout *DialogButtonRow(std::initializer_list<QWidget *> left, std::initializer_list<QWidget *> right)
{
    auto *row = new QHBoxLayout;
    for (QWidget *button : left)
        row->addWidget(button);
    row->addStretch();
    for (QWidget *button : right)
        row->addWidget(button);
    return row;
}

} // namespace bv
