#pragma once

#include "richtext/view/edit/undo_info.h"

#include <cstdint>

namespace dv {

// Asks for a reformat of items ItemNo .. LastItemNo (or of the whole outermost document) when performed;
// Perform records itself again for the opposite direction.
class TDVUndoReformateRange : public TDVUndoItemNoInfo
{
public:
    TDVUndoReformateRange();
    bool RootFormat = false;
    bool NeedsRootFormat() const override { return RootFormat; }
    void Perform(TDVUndoEditData &editData) override;
};

// The base of the records of item property changes: they ask for formatting only when the property
// affects the item's size, and for the whole document only when it also affects the width and the item's
// line set the document's width before or exceeds it after.
class TDVUndoModifyItemProps : public TDVUndoItemNoInfo
{
public:
    int32_t OldWidth = 0;
    bool AffectsWidth = false;
    bool AffectsSize = false;
    // The object whose property changes: the item itself or one of its parts (a table cell).
    void *SubObject = nullptr;

    bool NeedsFormat() const override { return AffectsSize; }
    bool NeedsFullFormatBefore(TDVUndoEditData &data) override;
    bool NeedsFullFormatAfter(TDVUndoEditData &data) override;
};

// Opens or closes a series of property records of one item (table operations); while a group is performed
// the outermost pair measures the item once around everything between them.
class TDVUndoModifyItemTerminator : public TDVUndoModifyItemProps, public TDVUndoBracket
{
public:
    explicit TDVUndoModifyItemTerminator(bool opening);
    bool Opening = false;

    void Perform(TDVUndoEditData &editData) override;
    TDVUndoBracket *AsBracket() override { return this; }
    bool IsOpening() const override { return Opening; }
    int StoredOldWidth() const override { return OldWidth; }
    void SetStoredOldWidth(int width) override { OldWidth = width; }
};

} // namespace dv
