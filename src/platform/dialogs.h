#pragma once

#include "base/color.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QWidget;

namespace bv::platform {

// The common dialogs: choosing files and folders, a colour and a font. Replaceable so that
// tests can script the answers. Filters use Qt's form: "Brimvane files (*.bvf);;All files (*)".
// The file dialogs give an empty result when the user cancels.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    // One existing file.
    virtual QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir,
                                    const QString &filter) = 0;
    // Several existing files, in the order the dialog gives them.
    virtual QStringList GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                         const QString &filter) = 0;
    // A file to write; the user confirms overwriting an existing one. defaultSuffix (without the
    // dot, may be empty) is added to a name typed without an extension.
    virtual QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                                    const QString &defaultSuffix) = 0;
    virtual QString GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir) = 0;
    // A colour, starting from `initial` (system colours are shown resolved); the chosen colour
    // comes back as an RGB value. Nullopt when cancelled.
    virtual std::optional<TColor> PickColor(QWidget *parent, TColor initial) = 0;
    virtual std::optional<QFont> PickFont(QWidget *parent, const QFont &initial) = 0;
};

// The real dialogs: QFileDialog, QColorDialog and QFontDialog.
class QtDialogs : public Dialogs
{
public:
    QString GetOpenFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter) override;
    QStringList GetOpenFileNames(QWidget *parent, const QString &title, const QString &dir,
                                 const QString &filter) override;
    QString GetSaveFileName(QWidget *parent, const QString &title, const QString &dir, const QString &filter,
                            const QString &defaultSuffix) override;
    QString GetExistingDirectory(QWidget *parent, const QString &title, const QString &dir) override;
    std::optional<TColor> PickColor(QWidget *parent, TColor initial) override;
    std::optional<QFont> PickFont(QWidget *parent, const QFont &initial) override;
};

// Qt's file dialogs keep their own state (recent places, the last folder, the side bar) in Qt's
// user settings, by default in one file shared by every program user and every Qt program. This
// points those settings at `folder`: the program gives each of its users a folder of his own, so
// one user's dialogs never offer another's places. The file dialogs are Qt's own widgets for the
// same reason: a desktop's dialog keeps a history of its own that the program cannot part.
void SetDialogStateFolder(const QString &folder);

Dialogs &AppDialogs();
// Installs other dialogs and hands back the previous ones; null restores the real ones.
std::unique_ptr<Dialogs> SetAppDialogs(std::unique_ptr<Dialogs> dialogs);

} // namespace bv::platform
