#pragma once

// Items as a user's vault holds them, for the benchmarks that pack, save and load folders.

#include "app/core/item.h"

#include <QByteArray>

namespace bench {

// count website items with short fields and notes; every fourth has a 300-byte second text.
// `seed` makes the texts of different folders differ.
inline bv::TItemList MakeWebItems(int count, int seed = 0)
{
    bv::TItemList items(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        bv::TItem &item = items[static_cast<size_t>(i)];
        const QByteArray n = QByteArray::number(seed) + '.' + QByteArray::number(i);
        item.Data.ItemType = 70;
        item.Data.Description.assign("Web account " + n);
        item.Data.FieldA.assign("user" + n);
        item.Data.FieldB.assign("p4ssw0rd-" + n);
        item.Data.FieldG.assign("https://www.example.org/login/" + n);
        item.Data.DateAdded = 45000 + i % 365;
        item.Notes = "Notes for item " + n;
        item.SecondText = i % 4 == 0 ? QByteArray(300, 's') : QByteArray();
    }
    return items;
}

} // namespace bench
