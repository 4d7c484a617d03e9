#pragma once

namespace dv {

class TCustomDVFormattedData;

// Offers the text selected in document (in its open cell editor's document, when one is open) as plain text on the
// desktop's selection clipboard, where the platform has one, as every text field of such a desktop does. Nothing
// without a selection, or while the mouse is still selecting (the end of the mouse selection offers it).
void OfferSelectedText(TCustomDVFormattedData &document);

} // namespace dv
