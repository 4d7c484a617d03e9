#pragma once

#include <QAccessibleWidget>

namespace kit {

class TMMButton;

// What assistive technology learns of a TMMButton: a radio button (checkable, checked while down)
// when it belongs to a group, a push button otherwise; named by its caption without the
// accelerator mark, or by its tooltip when it shows only a picture; pressed by its default action.
class TMMButtonAccessible : public QAccessibleWidget
{
public:
    explicit TMMButtonAccessible(TMMButton &button);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TMMButton &Button() const;
};

// Makes Qt's accessibility answer TMMButtons with the interface above (installed once).
void InstallMMButtonAccessibility();

} // namespace kit
