/*
 * Carries out the dialog requests with Qt's own dialogs and turns each way Qt reports a cancel
 * into an empty result. The file and folder requests share one helper that returns a list, from
 * which the single-choice ones take the first entry. The two accessors at the end name the same
 * slot, so what one installs the other hands out.
 */
#include "platform/dialogs.h"

#include "platform/service_slot.h"
#include "platform/sys_color.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QSettings>

namespace bv::platform {

namespace {

// Runs a file dialog that starts in `dir` and gives back the chosen paths, none when cancelled.
// Qt's static helpers would fall back to the folder Qt remembers when `dir` is empty, and may
// hand over to a desktop dialog with a history of its own.
QStringList RunFileDialog(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept,
                          const QString &defaultSuffix = QString())
{
    QFileDialog dialog(parent, title, dir, filter);
    // Set ahead of the other properties, since Qt wants this option settled before a dialog is
    // configured.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // Only the save request passes a suffix; an empty one leaves typed names as they are.
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

// QSettings objects that already exist keep their old path, so this must run before the dialogs
// whose state it should move. The path is kept per format, hence two calls, and it applies to the
// program's other user-scope settings in these formats too.
void SetDialogStateFolder(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

QString QtDialogs::GetOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter)
{
    // On a cancel the list is empty and value(0) yields an empty string, where indexing would be
    // out of bounds.
    return RunFileDialog(parent, title, dir, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen).value(0);
}

QStringList QtDialogs::GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                        const QString &filter)
{
    return RunFileDialog(parent, title, dir, filter, QFileDialog::ExistingFiles, QFileDialog::AcceptOpen);
}

QString QtDialogs::GetSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                   const QString &defaultSuffix)
{
    return RunFileDialog(parent, title, dir, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave, defaultSuffix)
        .value(0);
}

QString QtDialogs::GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir)
{
    return RunFileDialog(parent, title, dir, QString(), QFileDialog::Directory, QFileDialog::AcceptOpen).value(0);
}

std::optional<TColor> QtDialogs::PickColor(QWidget *parent, TColor initial)
{
    const QColor chosen = QColorDialog::getColor(ToQColor(initial), parent);
    // Qt reports a cancelled colour dialog as an invalid colour.
    if (!chosen.isValid())
        return std::nullopt;
    return FromQColor(chosen);
}

std::optional<QFont> QtDialogs::PickFont(QWidget *parent, const QFont &initial)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, initial, parent);
    // After a cancel Qt still returns a usable font, the initial one, so only the flag tells the
    // two cases apart.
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
