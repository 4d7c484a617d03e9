/*
 * Copies and compares tags in whichever of the two forms the caller's flag selects; the other
 * field is reset by a copy and ignored by a comparison.
 */
#include "richtext/model/items/item_tag.h"

#include <cstring>

namespace dv {

TDVTag CopyTag(const TDVTag &tag, bool tagsAreStrings)
{
    if (tagsAreStrings)
        return tag.IsNil() ? TDVTag{} : TDVTag::FromString(*tag.Text);
    return TDVTag::FromInteger(tag.Value);
}

bool CompareTags(const TDVTag &tag1, const TDVTag &tag2, bool tagsAreStrings)
{
    if (!tagsAreStrings)
        return tag1.Value == tag2.Value;
    if (tag1.IsNil() || tag2.IsNil())
        return tag1.IsNil() && tag2.IsNil();
    return std::strcmp(tag1.Text->constData(), tag2.Text->constData()) == 0;
}

} // namespace dv
