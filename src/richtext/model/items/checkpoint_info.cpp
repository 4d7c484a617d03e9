/*
 * Copies a checkpoint's name, flags and tag, the tag through CopyTag for its new holder, so a
 * clone starts unlinked and without an item.
 */
#include "richtext/model/items/checkpoint_info.h"

namespace dv {

void TDVCPInfo::CopyFrom(const TDVCPInfo &source, bool tagsAreStrings)
{
    Name = source.Name;
    RaiseEvent = source.RaiseEvent;
    Tag = CopyTag(source.Tag, tagsAreStrings);
    Persistent = source.Persistent;
}

std::unique_ptr<TDVCPInfo> TDVCPInfo::Clone(bool tagsAreStrings) const
{
    auto copy = std::make_unique<TDVCPInfo>();
    copy->CopyFrom(*this, tagsAreStrings);
    return copy;
}

} // namespace dv
