/*
 * Presents one item as rows of a label and a value, asking DetailsRowsOf anew at each call instead
 * of keeping the rows. ShowItem and Clear may change the number of rows, so they reset the model;
 * a new date style changes only values, so it just signals the value column.
 */
#include "app/ui/details_model.h"

#include "app/core/item_field.h"
#include "app/core/item_list_columns.h"

namespace bv {

TDetailsModel::TDetailsModel(QObject *parent) : QAbstractTableModel(parent) {}

int TDetailsModel::rowCount(const QModelIndex &parent) const
{
    // FHasItem decides, not the item's contents, because a cleared model still holds a default
    // TItem.
    return parent.isValid() || !FHasItem ? 0 : static_cast<int>(DetailsRowsOf(FItem).size());
}

int TDetailsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TDetailsModel::data(const QModelIndex &index, int role) const
{
    const auto rows = DetailsRowsOf(FItem);
    if (!FHasItem || !index.isValid() || size_t(index.row()) >= rows.size())
        return {};
    const TDetailsRow &row = rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        if (index.column() == 0)
            return QString::fromLatin1(row.Label);
        return DetailsValueText(FItem, row, FDateStyle);
    case WrapRole:
        return index.column() == 1 && row.Wrap;
    default:
        return {};
    }
}

Qt::ItemFlags TDetailsModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TDetailsModel::ShowItem(const TItem &item)
{
    beginResetModel();
    // The model keeps its own copy, replaced between the begin and end calls so that views discard
    // their old indexes.
    FItem = item;
    FHasItem = true;
    endResetModel();
}

void TDetailsModel::Clear()
{
    beginResetModel();
    FItem = TItem();
    FHasItem = false;
    endResetModel();
}

void TDetailsModel::SetDateStyle(int style)
{
    FDateStyle = style;
    ValuesChanged();
}

void TDetailsModel::ValuesChanged()
{
    // Without rows there is no valid first or last index to signal.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

} // namespace bv
