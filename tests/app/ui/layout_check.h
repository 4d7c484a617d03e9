#pragma once

#include <QAbstractButton>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStringList>
#include <QWidget>

#include <string>

namespace bvtest {

// The visible controls of a shown window that do not fit: a control reaching outside its
// parent, or a caption wider than its control, one per line. Empty when the layout is sound.
inline std::string LayoutFaults(QWidget *window)
{
    QStringList faults;
    const auto children = window->findChildren<QWidget *>();
    for (QWidget *child : children) {
        if (!child->isVisibleTo(window) || child->isWindow())
            continue;
        // The parts Qt puts inside a line edit (its action buttons) are sized by the edit.
        if (qobject_cast<QLineEdit *>(child->parentWidget()))
            continue;
        const QString name =
            child->objectName().isEmpty() ? QString::fromLatin1(child->metaObject()->className()) : child->objectName();
        if (!child->parentWidget()->rect().contains(child->geometry()))
            faults << name + QStringLiteral(" reaches outside its parent");
        const bool captioned = qobject_cast<QAbstractButton *>(child) || qobject_cast<QLabel *>(child);
        if (captioned && !(qobject_cast<QLabel *>(child) && qobject_cast<QLabel *>(child)->wordWrap()) &&
            child->width() < child->minimumSizeHint().width())
            faults << name + QStringLiteral(" is too narrow for its caption (%1 < %2)")
                                 .arg(child->width())
                                 .arg(child->minimumSizeHint().width());
    }
    return faults.join(QLatin1Char('\n')).toStdString();
}

// Saves a picture of the widget as <BV_SCREENSHOT_DIR>/<name>.png when that variable is set,
// for looking at the windows by eye.
inline void SaveScreenshot(QWidget *widget, const QString &name)
{
    const QString dir = qEnvironmentVariable("BV_SCREENSHOT_DIR");
    if (!dir.isEmpty() && QDir().mkpath(dir))
        widget->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace bvtest
