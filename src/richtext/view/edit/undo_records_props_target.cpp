#include "richtext/view/edit/undo_records_props_target.h"

#include "richtext/model/base/dv_error.h"

namespace dv {

const TDVNamedProperties::Property *TDVNamedProperties::Find(const QByteArray &name) const
{
    for (const Property &property : FProperties)
        if (property.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &property;
    return nullptr;
}

void TDVNamedProperties::AfterWrite(void *object) const
{
    if (FAfterWrite)
        FAfterWrite(object);
}

const TDVNamedProperties::Property &TDVPropertyObject::Find(const QByteArray &name) const
{
    const TDVNamedProperties::Property *property = Properties != nullptr ? Properties->Find(name) : nullptr;
    if (property == nullptr || Object == nullptr)
        throw EDocViewError("Unknown property " + name.toStdString());
    return *property;
}

int32_t TDVPropertyObject::Get(const QByteArray &name) const
{
    return Find(name).Get(Object);
}

void TDVPropertyObject::Set(const QByteArray &name, int32_t value) const
{
    Find(name).Set(Object, value);
}

} // namespace dv
