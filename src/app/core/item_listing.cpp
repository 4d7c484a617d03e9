#include "app/core/item_listing.h"

#include "app/core/date_text.h"
#include "app/core/item_type_table.h"
#include "app/core/text_wrap.h"

namespace bv {

namespace {

QString Separator()
{
    return QString(ListingWidth, QLatin1Char('-'));
}

QString FieldValue(const TItem &item, TItemField field, int dateStyle, const QLocale &locale)
{
    if (IsDateField(field))
        return FormatDateStyle(dateStyle, FieldDate(item, field), locale);
    return FieldWideText(item, field);
}

void AddLabelled(QStringList &lines, const char *label, const QString &value)
{
    lines << SplitLines(QLatin1String(label) + QStringLiteral(": \t") + value);
}

} // namespace

QStringList ItemListingBlock(const TItem &item, int dateStyle, const QLocale &locale)
{
    QStringList lines;
    AddLabelled(lines, "Description", FieldWideText(item, TItemField::Description));
    const TItemTypeInfo *type = FindItemType(item.Data.ItemType);
    if (!type)
        return lines;
    for (const TDetailsRow &row : type->DetailsRows) {
        if (row.Field != TItemField::Description && row.Field != TItemField::SecondText)
            AddLabelled(lines, row.Label, FieldValue(item, row.Field, dateStyle, locale));
    }
    if (type->SecondTextPrintLabel) {
        lines << QLatin1String(type->SecondTextPrintLabel);
        lines << WrapTextLines(FieldWideText(item, TItemField::SecondText), ListingWidth);
    }
    return lines;
}

QStringList BuildItemListing(const std::vector<const TItem *> &items, int dateStyle, TDateTime today,
                             const QLocale &locale)
{
    QStringList lines;
    lines << QStringLiteral("Brimnolt - List of Items - ") + DateToText(today, locale) << Separator();
    for (const TItem *item : items)
        lines << ItemListingBlock(*item, dateStyle, locale) << Separator();
    lines << QString() << QStringLiteral("Total number of items: \t") + QString::number(items.size());
    return lines;
}

} // namespace bv
