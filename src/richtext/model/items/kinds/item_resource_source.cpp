#include "richtext/model/items/kinds/item_resource_source.h"

#include "richtext/model/document/custom_dv_data.h"

namespace dv {

TCustomImageList *FindDVFImageList(TCustomDVData *document, int imageListTag)
{
    TCustomDVData *root = document != nullptr ? document->GetAbsoluteRootData() : nullptr;
    auto *source = dynamic_cast<TDVImageListSource *>(root);
    return source != nullptr ? source->DVFImageListNeeded(imageListTag) : nullptr;
}

} // namespace dv
