/*
 * Fills in plain colour fields of a TMMButton, which request no repaint: the look appears at the
 * button's next paint, and a later change of the palette needs another call.
 */
#include "kit/mm_button_style.h"

#include "kit/kit_palette.h"
#include "kit/mm_button.h"

namespace kit {

void KitStyleFlatButton(TMMButton *button)
{
    button->FlatButton = true;
    button->FrameUpColor = KitColor(kcBtnFace);
    button->FrameHotColor = KitColor(kcBtnShadow);
    button->FrameDownColor = KitColor(kcBtnShadow);
    button->FrameDisabledColor = KitColor(kcBtnShadow);
    button->ColorHot = KitColor(kcBtnHighlight);
    button->ColorDown = KitColor(kcWindow);
    button->ColorDisabled = KitColor(kcBtnFace);
    button->FontHotColor = KitColor(kcWindowText);
    button->FontDownColor = KitColor(kcWindowText);
    button->FontDisabledColor = KitColor(kcGrayText);
}

} // namespace kit
