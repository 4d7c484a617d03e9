#pragma once

namespace dv {

class TCustomDVData;

// Tables among the items of document belong to it (their grid reports it as their parent). Called after
// items moved from one document to another, so that no table keeps pointing at the document it left.
void BindTablesToDocument(TCustomDVData &document);

} // namespace dv
