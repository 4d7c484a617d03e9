#include "platform/dialogs.h"

#include "platform/service_slot.h"
#include "platform/sys_color.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

namespace bv::platform {

QString QtDialogs::GetOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, dir, filter);
}

QStringList QtDialogs::GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getOpenFileNames(parent, title, dir, filter);
}

QString QtDialogs::GetSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                   const QString &defaultSuffix)
{
    // The static QFileDialog::getSaveFileName cannot add a default suffix.
    QFileDialog dialog(parent, title, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString QtDialogs::GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    return QFileDialog::getExistingDirectory(parent, title, dir);
}

std::optional<TColor> QtDialogs::PickColor(QWidget *parent, TColor initial)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

std::optional<QFont> QtDialogs::PickFont(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    return chosen;
}

Dialogs &AppDialogs()
{
    return DefaultServiceSlot<Dialogs, QtDialogs>().Get();
}

std::unique_ptr<Dialogs> SetAppDialogs(std::unique_ptr<Dialogs> dialogs)
{
    return DefaultServiceSlot<Dialogs, QtDialogs>().Set(std::move(dialogs));
}

} // namespace bv::platform
