#include "app/core/item_list_columns.h"

#include "app/core/date_text.h"
#include "app/core/item_type_table.h"
#include "base/code_page.h"

#include <iterator>

namespace bv {

QString ItemListColumnCaption(int column)
{
    static const char *const Captions[] = {"Type", "Description", "Username / Id", "Password", "Expiry date"};
    if (column < 0 || column >= int(std::size(Captions)))
        return {};
    return QString::fromLatin1(Captions[column]);
}

QString ScrambledText(QByteArrayView text)
{
    return QString(text.size(), QLatin1Char('x'));
}

QString ItemListCellText(const TItem &item, int column, bool scramble, int dateStyle)
{
    const TItemNodeData &data = item.Data;
    auto secret = [scramble](const TItemNodeData::Field &field) {
        const QByteArray text = field.value();
        return scramble ? ScrambledText(text) : AnsiToWide(text);
    };
    switch (column) {
    case icType:
        return ItemTypeCaption(data.ItemType);
    case icDescription:
        return AnsiToWide(data.Description.value());
    case icUserName:
        return secret(data.FieldA);
    case icPassword:
        return secret(data.FieldB);
    case icExpiryDate:
        return FormatDateStyle(dateStyle, data.ExpiryDate);
    default:
        return {};
    }
}

} // namespace bv
