/*
 * Copies the palette's colours into a bar, and later compares one of them with the palette to tell
 * whether the bar needs styling again.
 */
#include "kit/range_bar_style.h"

#include "kit/kit_palette.h"
#include "kit/range_bar.h"

namespace kit {

void KitStyleRangeBar(TArrowBar &bar)
{
    bar.SetStyle(KitIsWindowsStyle() ? rbsDefault : rbsMac);
    bar.SetBorderStyle(bsNone);
    bar.SetBorderColor(KitColor(kcBtnShadow));
    // KitRangeBarIsStale compares this colour, so both must use the same palette entry.
    bar.SetButtonColor(KitColor(kcBtnFace));
    bar.SetColor(KitColor(kcBtnFace));
    bar.SetHandleColor(KitColor(kcBtnFace));
    bar.SetHighLightColor(KitColor(kcBtnHighlight));
    bar.SetShadowColor(KitColor(kcBtnFace));
}

bool KitRangeBarIsStale(const TArrowBar &bar)
{
    return bar.ButtonColor() != KitColor(kcBtnFace);
}

} // namespace kit
