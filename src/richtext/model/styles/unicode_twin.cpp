#include "richtext/model/styles/unicode_twin.h"

#include "richtext/model/styles/find_or_add_style.h"
#include "richtext/model/styles/font_infos.h"

namespace dv {

int FindOrAddUnicodeTwin(TFontInfos &styles, int styleNo)
{
    if (styleNo < 0 || styleNo >= styles.Count())
        return -1;
    const TFontInfo &style = *styles[styleNo];
    if (style.Unicode)
        return styleNo;
    TFontInfo twin;
    twin.Assign(style);
    twin.Unicode = true;
    return FindOrAddStyle(styles, styleNo, twin, DVAllFontInfoProperties - TDVFontInfoProperties{dvfiCharset});
}

} // namespace dv
