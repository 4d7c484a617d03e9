#pragma once

#include <memory>

namespace dv {

// A stored place inside an item's nested documents (for a table: which cell). The item that owns the
// nested documents supplies its own subclass.
class TDVStoreSubDVData
{
public:
    virtual ~TDVStoreSubDVData() = default;
    // A copy of the stored place; nullptr in the base.
    virtual std::unique_ptr<TDVStoreSubDVData> Duplicate() const { return nullptr; }
    // Below 0, 0 or above 0 as this place comes before, at or after other; 0 in the base.
    virtual int Compare(const TDVStoreSubDVData &) const { return 0; }
};

// The part of an item's nested documents that a writer saves: from the stored place Start to the stored place
// End, both included. A missing place leaves that side open, so the empty range is the whole item.
struct TDVNestedRange
{
    const TDVStoreSubDVData *Start = nullptr;
    const TDVStoreSubDVData *End = nullptr;
};

} // namespace dv
