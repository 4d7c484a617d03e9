/*
 * Answers accessibility queries about drop-down-list combo boxes. InstallComboBoxAccessibility
 * registers a factory, which builds the interface for an object of that kind and declines others.
 * The interface keeps no state of its own: it reads the live combo box at each query, and its
 * actions call the same DropDown and CloseUp that forms use.
 */
#include "kit/nolt_combo_box_accessible.h"

#include "kit/nolt_combo_box.h"
#include "kit/nolt_list_box.h"
#include "platform/accessible_factory.h"

namespace kit {

namespace {

QAccessibleInterface *ComboBoxAccessibleFactory(const QString &, QObject *object)
{
    auto *comboBox = qobject_cast<TnoltComboBox *>(object);
    if (comboBox == nullptr || comboBox->Style() != csDropDownList)
        return nullptr;
    return new TnoltComboBoxAccessible(*comboBox);
}

} // namespace

TnoltComboBoxAccessible::TnoltComboBoxAccessible(TnoltComboBox &comboBox)
    : QAccessibleWidget(&comboBox, QAccessible::ComboBox)
{
}

TnoltComboBox &TnoltComboBoxAccessible::ComboBox() const
{
    return *static_cast<TnoltComboBox *>(widget());
}

QAccessible::State TnoltComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = ComboBox().DroppedDown();
    // Derived from expanded, so that exactly one of the two is reported.
    state.collapsed = !state.expanded;
    return state;
}

QString TnoltComboBoxAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Value)
        return ComboBox().Text();
    return QAccessibleWidget::text(kind);
}

int TnoltComboBoxAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface *TnoltComboBoxAccessible::child(int index) const
{
    // The list is the child while closed, too; indexOfChild must give the same 0 for it.
    return index == 0 ? QAccessible::queryAccessibleInterface(ComboBox().ListBox()) : nullptr;
}

int TnoltComboBoxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child != nullptr && child->object() == ComboBox().ListBox() ? 0 : -1;
}

QStringList TnoltComboBoxAccessible::actionNames() const
{
    return {showMenuAction(), pressAction()};
}

void TnoltComboBoxAccessible::doAction(const QString &actionName)
{
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    // Either action toggles the list. The open case is tested first, so a combo box disabled while
    // its list is open can still close it.
    if (ComboBox().DroppedDown())
        ComboBox().CloseUp();
    else if (ComboBox().isEnabled())
        ComboBox().DropDown();
}

void InstallComboBoxAccessibility()
{
    bv::platform::InstallAccessibleFactory(&ComboBoxAccessibleFactory);
}

} // namespace kit
