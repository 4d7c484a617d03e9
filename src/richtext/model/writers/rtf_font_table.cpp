/*
 * Looks fonts up by linear search and appends new ones at the end, so indexes already given out
 * stay valid until Clear.
 */
#include "richtext/model/writers/rtf_font_table.h"

namespace dv {

int TDVRTFFontTable::Find(const QString &fontName, uint8_t charset) const
{
    for (int i = 0; i < Count(); ++i) {
        const Entry &entry = At(i);
        if (entry.Charset == charset && entry.FontName.compare(fontName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int TDVRTFFontTable::Add(const QString &fontName, uint8_t charset)
{
    // With only Arial/0 stored, ARIAL/0 gives 0 and Arial/2 gives 1.
    const int index = Find(fontName, charset);
    if (index >= 0)
        return index;
    FEntries.push_back({fontName, charset});
    return Count() - 1;
}

} // namespace dv
