#pragma once

#include <QByteArray>

namespace dv {

class TCustomDVData;
class TCustomImageList;
struct TDVTag;

// What the native-format reading of bullets and hot spots asks of the host: the image list the stored Tag
// names. A document that can answer implements this interface besides TCustomDVData (the view's document
// answers from its event); a document that does not gives no image lists.
class TDVImageListSource
{
public:
    virtual ~TDVImageListSource() = default;
    // The image list whose Tag is imageListTag; nullptr when the host has none.
    virtual TCustomImageList *DVFImageListNeeded(int imageListTag) = 0;
};

// The image list for a stored Tag through the document's root; nullptr when the document cannot answer.
TCustomImageList *FindDVFImageList(TCustomDVData *document, int imageListTag);

} // namespace dv
