/*
 * Carries the kit palette over to Qt by mapping its slots to palette roles, setting the result on
 * a form and remembering one main form to re-colour. The colours are read at the moment of the
 * call, so a form keeps its old ones until it is coloured again.
 */
#include "kit/kit_form_colors.h"

#include "kit/kit_palette.h"
#include "platform/sys_color.h"

#include <QPointer>
#include <QWidget>

namespace kit {

using bv::platform::ToQColor;

namespace {

// Turns null by itself when the form is destroyed; KitChangeBaseColor then still changes the table
// but has no form to colour.
QPointer<QWidget> gMainForm;

} // namespace

QPalette KitQPalette(const QPalette &base)
{
    QPalette p = base;
    // Without a colour group, setColor writes the active, inactive and disabled groups alike.
    auto set = [&p](QPalette::ColorRole role, TKitColor slot) { p.setColor(role, ToQColor(KitColor(slot))); };
    set(QPalette::Window, kcBtnFace);
    set(QPalette::WindowText, kcWindowText);
    set(QPalette::Button, kcBtnFace);
    set(QPalette::ButtonText, kcBtnText);
    set(QPalette::Base, kcWindow);
    set(QPalette::AlternateBase, kcBtnFace);
    set(QPalette::Text, kcWindowText);
    set(QPalette::Highlight, kcHighlight);
    set(QPalette::HighlightedText, kcHighlightText);
    set(QPalette::Light, kcBtnHighlight);
    set(QPalette::Midlight, kc3DLight);
    set(QPalette::Mid, kcBtnFaceDark);
    set(QPalette::Dark, kcBtnShadow);
    set(QPalette::Shadow, kc3DDkShadow);
    set(QPalette::ToolTipBase, kcInfoBk);
    set(QPalette::ToolTipText, kcInfoText);
    set(QPalette::PlaceholderText, kcGrayText);
    // Has to follow the calls above, which also filled the disabled group and would overwrite this
    // gray with the normal text colours.
    const QColor gray = ToQColor(KitColor(kcGrayText));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, gray);
    return p;
}

void KitApplyColorsToForm(QWidget *form)
{
    if (!form)
        return;
    form->setPalette(KitQPalette(form->palette()));
    // Palette changes reach the children through their change events; widgets that paint
    // straight from the kit palette repaint with the form.
    if (form->isVisible() && !form->isMinimized())
        form->update();
}

void KitSetMainForm(QWidget *form)
{
    gMainForm = form;
}

QWidget *KitMainForm()
{
    return gMainForm;
}

void KitChangeBaseColor(TColor base)
{
    // The new table must be stored first, because KitApplyColorsToForm reads its colours through
    // KitColor.
    KitSetBaseColor(base);
    KitApplyColorsToForm(gMainForm);
}

} // namespace kit
