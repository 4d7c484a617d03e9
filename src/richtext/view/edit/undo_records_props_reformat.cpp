// The reformatting after an item changed size through its properties.
#include "richtext/view/edit/edit_data.h"

namespace dv {

void TDVEditDVData::ReformatAfterItemChange(int itemNo, int oldWidth)
{
    // The whole document is laid out when the line was the widest or becomes wider than the document.
    const int newWidth = GetLineMinWidthOnCanvas(itemNo);
    const bool fullFormat = newWidth != oldWidth && (oldWidth >= DocumentWidth || DocumentWidth < newWidth);
    const int dNo = GetFirstDrawItemOfItem(itemNo);
    int first = 0;
    int last = 0;
    GetReformatParaRange(dNo, dNo, first, last);
    ReformatAfterEdit(fullFormat, first, last, 0);
}

} // namespace dv
