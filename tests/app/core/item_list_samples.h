#pragma once

#include "app/core/item.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace bvtest {

// An item as the item list shows it: type, description, user name, password, expiry date.
inline bv::TItem ListItem(int32_t type, const char *description, const char *user = "", const char *password = "",
                          bv::TDateTime expiry = 0)
{
    bv::TItem item;
    item.Data.ItemType = type;
    item.Data.Description.assign(QByteArray(description));
    item.Data.FieldA.assign(QByteArray(user));
    item.Data.FieldB.assign(QByteArray(password));
    item.Data.ExpiryDate = expiry;
    return item;
}

// General items described "a", "b", ... for a text like "abcde".
inline bv::TItemList LettersList(const char *letters)
{
    bv::TItemList items;
    for (const char *c = letters; *c; ++c)
        items.push_back(ListItem(0, std::string(1, *c).c_str()));
    return items;
}

// The descriptions of the items, joined in list order.
inline std::string Descriptions(const bv::TItemList &items)
{
    std::string text;
    for (const bv::TItem &item : items)
        text += item.Data.Description.value().toStdString();
    return text;
}

} // namespace bvtest
