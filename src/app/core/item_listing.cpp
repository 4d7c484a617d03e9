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

// Every label of the listing fits before the second stop, so the values line up.
constexpr int TabWidth = 16;

QString ExpandTabs(const QString &line)
{
    QString expanded;
    for (QChar c : line) {
        if (c == QLatin1Char('\t'))
            expanded += QString(TabWidth - expanded.size() % TabWidth, QLatin1Char(' '));
        else
            expanded += c;
    }
    return expanded;
}

} // namespace

std::vector<const TItem *> ItemsToPrint(const std::vector<TListedItem> &nodes, TPrintScope scope)
{
    std::vector<const TItem *> items;
    for (const TListedItem &node : nodes) {
        if (node.Visible && (scope == TPrintScope::AllListed || node.Selected))
            items.push_back(node.Item);
    }
    return items;
}

std::vector<QStringList> PaginateListing(const QStringList &lines, int columns, int linesPerPage)
{
    const int width = qMax(columns, 1);
    const int height = qMax(linesPerPage, 1);
    std::vector<QStringList> pages;
    auto add = [&](const QString &line) {
        if (pages.empty() || pages.back().size() == height)
            pages.emplace_back();
        pages.back() << line;
    };
    for (const QString &line : lines) {
        const QString expanded = ExpandTabs(line);
        if (expanded.isEmpty())
            add(expanded);
        for (qsizetype at = 0; at < expanded.size(); at += width)
            add(expanded.mid(at, width));
    }
    return pages;
}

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
