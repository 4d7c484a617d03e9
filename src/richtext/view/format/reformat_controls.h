#pragma once

namespace dv {

class TCustomDVFormattedData;

// Moves the embedded controls of the document's non-text draw items to their places in the window (client
// coordinates), unless the document does not place controls (document flag 0x04 or state bit 8).
void PlaceEmbeddedControls(TCustomDVFormattedData &document);

} // namespace dv
