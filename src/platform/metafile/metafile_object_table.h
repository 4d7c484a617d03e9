#pragma once

#include "platform/metafile/metafile_objects.h"

#include <functional>
#include <queue>
#include <vector>

namespace bv::platform {

// The object table of a Windows metafile: as many places as its header declares, numbered from 0. A new
// object takes the lowest free place, the number the records that select and delete it use. Places are
// made as objects first reach them, and the places freed below them are kept lowest first, so each object
// made or deleted costs at most a logarithm of the table's size, however large the table a file declares.
class MetafileObjectTable
{
public:
    explicit MetafileObjectTable(int size) : FSize(size < 0 ? 0 : size) {}

    // Puts the object in the lowest free place; a table with every place taken drops it.
    void Add(MetafileObject object);
    // The object in a place; null for a place that is free or outside the table.
    const MetafileObject *At(int index) const;
    // Frees a place; a free place or one outside the table stays as it is.
    void Remove(int index);

private:
    int FSize;
    // The places reached so far; those below the end that are free are also in FFree.
    std::vector<MetafileObject> FObjects;
    std::priority_queue<int, std::vector<int>, std::greater<>> FFree;
};

} // namespace bv::platform
