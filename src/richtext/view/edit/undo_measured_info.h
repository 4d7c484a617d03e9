#pragma once

#include "richtext/view/edit/undo_info.h"

#include <cstdint>

namespace dv {

// The base of the records that change one item: Perform measures the item's line first, and afterwards
// the whole document needs formatting when that line set the document's width or now exceeds it.
class TDVUndoMeasuredInfo : public TDVUndoItemNoInfo
{
public:
    // The minimal width of the item's line before the last Perform.
    int32_t OldWidth = 0;

    bool NeedsFullFormatAfter(TDVUndoEditData &data) override;

protected:
    void MeasureOldWidth(TDVUndoEditData &data);
};

// The base of the records that keep the full-format answer of the primitive their Perform called.
class TDVUndoFullFormatInfo : public TDVUndoItemNoInfo
{
public:
    bool FullFormat = false;

    bool NeedsFullFormatAfter(TDVUndoEditData &) override { return FullFormat; }
};

} // namespace dv
