#pragma once

#include "app/core/item_node_data.h"

#include <QByteArray>

#include <vector>

namespace bv {

// One item of a folder as the item list holds it: the stored record and its two long texts (8-bit
// text as stored).
struct TItem
{
    TItemNodeData Data{};
    QByteArray Notes;
    QByteArray SecondText;
};

// The items of one folder, in list order.
using TItemList = std::vector<TItem>;

} // namespace bv
