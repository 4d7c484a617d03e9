#pragma once

#include <QAccessibleWidget>

namespace kit {

class TnoltComboBox;

// What assistive technology learns of a kit combo box whose text is the chosen item's
// (csDropDownList): a read-only combo box named by its label, whose value is the chosen item and
// whose child is its drop-down list, expanded while the list is open; its actions open and close
// the list. A combo box whose text can be typed stays an editable text (with its button), so that
// a reader follows the typing.
class TnoltComboBoxAccessible : public QAccessibleWidget
{
public:
    explicit TnoltComboBoxAccessible(TnoltComboBox &comboBox);

    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    TnoltComboBox &ComboBox() const;
};

// Makes Qt's accessibility answer read-only kit combo boxes with the interface above (installed once).
void InstallComboBoxAccessibility();

} // namespace kit
