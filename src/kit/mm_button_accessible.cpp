/*
 * Turns Qt's accessibility queries into reads of a live TMMButton. Qt hands each new object to the
 * installed factory, which wraps a button and passes over everything else. The interface stores no
 * button state of its own, so a group index, caption or down state changed later shows at the next
 * query. Its press action changes the button through the same SetDown and Click that other code
 * calls.
 */
#include "kit/mm_button_accessible.h"

#include "kit/caption_text.h"
#include "kit/mm_button.h"
#include "platform/accessible_factory.h"

namespace kit {

namespace {

QAccessibleInterface *MMButtonAccessibleFactory(const QString &, QObject *object)
{
    // Null for any other object lets Qt try its remaining factories.
    if (auto *button = qobject_cast<TMMButton *>(object))
        return new TMMButtonAccessible(*button);
    return nullptr;
}

} // namespace

TMMButtonAccessible::TMMButtonAccessible(TMMButton &button)
    : QAccessibleWidget(&button, button.GroupIndex() != 0 ? QAccessible::RadioButton : QAccessible::Button)
{
}

TMMButton &TMMButtonAccessible::Button() const
{
    return *static_cast<TMMButton *>(widget());
}

QAccessible::Role TMMButtonAccessible::role() const
{
    return Button().GroupIndex() != 0 ? QAccessible::RadioButton : QAccessible::Button;
}

QAccessible::State TMMButtonAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Button().GroupIndex() != 0) {
        state.checkable = true;
        state.checked = Button().Down();
    }
    // A group member reports its state as checked instead. Press state 2, held with the mouse
    // outside, still counts as pressed.
    state.pressed = Button().PressState() != 0 && Button().GroupIndex() == 0;
    return state;
}

QString TMMButtonAccessible::text(QAccessible::Text kind) const
{
    // A name set explicitly on the widget wins, by falling through to the base class.
    if (kind == QAccessible::Name && Button().accessibleName().isEmpty()) {
        const QString caption = KitCaptionText(Button().Caption());
        return caption.isEmpty() ? Button().toolTip() : caption;
    }
    if (kind == QAccessible::Accelerator) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(Button().Caption());
        return mnemonic.toString(QKeySequence::NativeText);
    }
    return QAccessibleWidget::text(kind);
}

QStringList TMMButtonAccessible::actionNames() const
{
    QStringList names;
    if (Button().isEnabled())
        names << pressAction();
    return names + QAccessibleWidget::actionNames();
}

void TMMButtonAccessible::doAction(const QString &actionName)
{
    if (actionName == pressAction() && Button().isEnabled()) {
        // As a click does: a group member goes down, then the button acts.
        if (Button().GroupIndex() != 0)
            Button().SetDown(true);
        Button().Click();
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

void InstallMMButtonAccessibility()
{
    bv::platform::InstallAccessibleFactory(&MMButtonAccessibleFactory);
}

} // namespace kit
