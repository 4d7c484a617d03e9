#pragma once

namespace dv {

class TCustomDVFormattedData;

// The document of an in-place editor open inside document (a table cell being edited), or nullptr.
TCustomDVFormattedData *OpenEditorDocument(TCustomDVFormattedData &document);

} // namespace dv
