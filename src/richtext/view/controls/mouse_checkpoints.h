#pragma once

namespace dv {

class TCustomDVFormattedData;

// Reports the checkpoint (with its raise-event flag) that the visible area of document now shows, after a
// vertical scroll: cpeWhenVisible reports the first one at or below the visible top while it lies in sight,
// else none; cpeAsSectionStart reports the one whose section is in sight. The end-of-document checkpoint
// counts once the document's end is in view. Each change is reported once (OnCheckpointVisible).
void CheckVisibleCheckpoints(TCustomDVFormattedData &document);

} // namespace dv
