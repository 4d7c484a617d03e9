#include "platform/metafile/metafile_object_table.h"

namespace bv::platform {

void MetafileObjectTable::Add(MetafileObject object)
{
    if (!FFree.empty()) {
        FObjects[static_cast<size_t>(FFree.top())] = std::move(object);
        FFree.pop();
    } else if (FObjects.size() < static_cast<size_t>(FSize)) {
        FObjects.push_back(std::move(object));
    }
}

const MetafileObject *MetafileObjectTable::At(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= FObjects.size())
        return nullptr;
    const MetafileObject &object = FObjects[static_cast<size_t>(index)];
    return object.Type == MetafileObject::Kind::Empty ? nullptr : &object;
}

void MetafileObjectTable::Remove(int index)
{
    if (At(index) == nullptr)
        return;
    FObjects[static_cast<size_t>(index)] = MetafileObject();
    FFree.push(index);
}

} // namespace bv::platform
