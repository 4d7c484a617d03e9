/*
 * Tests ancestry by pointer identity along the Parent links; a null ancestor gives false.
 */
#include "richtext/model/items/item_class.h"

namespace dv {

bool TDVItemClassInfo::InheritsFrom(const TDVItemClassInfo *ancestor) const
{
    for (const TDVItemClassInfo *cls = this; cls != nullptr; cls = cls->Parent)
        if (cls == ancestor)
            return true;
    return false;
}

} // namespace dv
