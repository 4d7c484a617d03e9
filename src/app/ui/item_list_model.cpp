/*
 * Serves a flat table over the shared row store: views ask for counts, texts and flags, and each
 * answer is worked out from FRows at that moment, with FScramble and FDateStyle deciding how the
 * texts come out. No text is cached, so a change shows only after the views are told: Change wraps
 * structural changes in a model reset, DataChanged announces changes in place.
 */
#include "app/ui/item_list_model.h"

#include "app/core/item_list_columns.h"
#include "app/core/user_settings.h"
#include "app/ui/item_list_icons.h"

#include <QScopeGuard>

namespace bv {

TItemListModel::TItemListModel(TItemListRows &rows, QObject *parent) : QAbstractTableModel(parent), FRows(rows) {}

int TItemListModel::rowCount(const QModelIndex &parent) const
{
    // Entries have no children, so a valid parent has no rows; views would otherwise take the list
    // for a tree.
    return parent.isValid() ? 0 : FRows.Count();
}

int TItemListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ItemListColumnCount;
}

QVariant TItemListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= FRows.Count())
        return {};
    const TItem &item = FRows.Items()[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return ItemListCellText(item, index.column(), FScramble, FDateStyle);
    case Qt::AccessibleTextRole:
        // The row's first cell is its type; a screen reader names the row by its description first.
        if (index.column() == icType)
            return ItemListCellText(item, icDescription, FScramble, FDateStyle) + QStringLiteral(", ") +
                   ItemListCellText(item, icType, FScramble, FDateStyle);
        return {};
    case Qt::DecorationRole:
        if (index.column() == icType) {
            const QIcon picture = ItemTypeIconOf(item.Data.ItemType);
            if (!picture.isNull())
                return picture;
        }
        return {};
    default:
        return {};
    }
}

QVariant TItemListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return ItemListColumnCaption(section);
    return {};
}

Qt::ItemFlags TItemListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void TItemListModel::SetScramble(bool scramble)
{
    FScramble = scramble;
    DataChanged();
}

void TItemListModel::SetDateStyle(int style)
{
    FDateStyle = style;
    DataChanged();
}

void TItemListModel::Change(const std::function<void()> &change)
{
    beginResetModel();
    // The guard ends the reset on each way out, an exception from change included; an open reset
    // would leave the views stuck.
    const auto end = qScopeGuard([this] { endResetModel(); });
    change();
}

void TItemListModel::DataChanged()
{
    // An empty list has no last cell: its row would be -1, so nothing is emitted.
    if (FRows.Count() > 0)
        Q_EMIT dataChanged(index(0, 0), index(FRows.Count() - 1, ItemListColumnCount - 1));
}

} // namespace bv
