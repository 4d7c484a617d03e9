/*
 * Picks the RTF routine for an item by its run-time class, because the kinds tested here take
 * different arguments, and hands every other class to the general SaveRTF with the full set.
 */
#include "richtext/model/writers/item_rtf.h"

#include "richtext/model/document/custom_dv_data.h"
#include "richtext/model/items/kinds/break_item_info.h"
#include "richtext/model/items/kinds/bullet_item_info.h"
#include "richtext/model/items/kinds/control_item_info.h"
#include "richtext/model/items/kinds/graphic_item_info.h"
#include "richtext/model/items/kinds/tab_item_info.h"
#include "richtext/model/writers/rtf_writer.h"
#include "richtext/model/writers/writer_helpers.h"

namespace dv {

bool WriteItemOwnRTF(QIODevice &stream, const TCustomDVItemInfo &item, TCustomDVData &document, const QByteArray &path,
                     TDVRTFTables &tables, int level)
{
    // The first matching cast wins, so a class derived from one of these kinds takes that kind's
    // branch and its override of the general SaveRTF is not reached from here.
    const uint8_t options = document.GetRTFOptions();
    if (const auto *line = dynamic_cast<const TDVBreakItemInfo *>(&item))
        line->SaveRTF(stream, tables.Colors, level, tables.TwipsPerPixel);
    else if (const auto *tab = dynamic_cast<const TDVTabItemInfo *>(&item))
        tab->SaveRTF(stream);
    else if (const auto *picture = dynamic_cast<const TDVGraphicItemInfo *>(&item))
        picture->SaveRTF(stream, options);
    else if (const auto *bullet = dynamic_cast<const TDVBulletItemInfo *>(&item))
        bullet->SaveRTF(stream, options);
    else if (const auto *control = dynamic_cast<const TDVControlItemInfo *>(&item))
        WriteToStream(stream, control->SaveRTF(&document, path));
    else
        return item.SaveRTF(stream, document, path, tables, level);
    // Only the general SaveRTF can report an ended paragraph; the branches above always give
    // false.
    return false;
}

} // namespace dv
