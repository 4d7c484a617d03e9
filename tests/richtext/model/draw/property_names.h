#pragma once

#include "richtext/model/streaming/stream_value.h"

#include <QByteArray>
#include <QList>
#include <vector>

namespace dv::stream_test {

// The names of streamed properties in their order.
inline QList<QByteArray> PropertyNames(const std::vector<TDVStreamProperty> &props)
{
    QList<QByteArray> names;
    for (const TDVStreamProperty &p : props)
        names.append(p.Name);
    return names;
}

} // namespace dv::stream_test
