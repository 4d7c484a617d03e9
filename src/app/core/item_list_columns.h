#pragma once

#include "app/core/item.h"

#include <QByteArrayView>
#include <QString>

namespace bv {

// The columns of the item list, by index. Their designed widths are DefaultColumnLayouts().
enum TItemListColumn : int {
    icType = 0,
    icDescription = 1,
    icUserName = 2,
    icPassword = 3,
    icExpiryDate = 4,
};

// "Type", "Description", "Username / Id", "Password", "Expiry date"; empty for another index.
QString ItemListColumnCaption(int column);

// A run of the letter "x" with one letter per stored character: what the masked columns show.
QString ScrambledText(QByteArrayView text);

// The text of one cell: the type caption, the description, the user name and password (masked
// when scramble is set) and the expiry date in the given date style; empty for another column.
QString ItemListCellText(const TItem &item, int column, bool scramble, int dateStyle);

} // namespace bv
