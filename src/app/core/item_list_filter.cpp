#include "app/core/item_list_filter.h"

#include "app/core/item_type_table.h"

namespace bv {

namespace {

// The type a filter index shows: the type whose picture comes one before it.
const TItemTypeInfo *FilterType(int filterIndex)
{
    for (const TItemTypeInfo &info : ItemTypes()) {
        if (info.ImageIndex + 1 == filterIndex)
            return &info;
    }
    return nullptr;
}

} // namespace

int32_t TypeFilterCode(int filterIndex)
{
    const TItemTypeInfo *info = FilterType(filterIndex);
    return info ? info->Type : -1;
}

QString TypeFilterEntryCaption(int filterIndex)
{
    const TItemTypeInfo *info = FilterType(filterIndex);
    return info ? QStringLiteral("Show only %1 items").arg(info->CaptionText())
                : QStringLiteral("Show all types of items");
}

QString TypeFilterCaption(int filterIndex)
{
    const TItemTypeInfo *info = FilterType(filterIndex);
    return info ? QStringLiteral("%1 items").arg(info->CaptionText()) : QStringLiteral("All types of items");
}

} // namespace bv
