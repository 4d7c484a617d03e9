#pragma once

#include "app/core/details_rows.h"

#include <QAbstractTableModel>

namespace bv {

// The rows of the details pane for one item: a label column and a value column, one row per
// field of the item's type. The pane holds a copy of the item it shows; Clear shows none. The
// user names and passwords show in clear whatever the item list's Scramble: the pane is where one
// item's values are read.
class TDetailsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The role that answers whether a row is drawn word-wrapped.
    static constexpr int WrapRole = Qt::UserRole + 1;

    explicit TDetailsModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    void ShowItem(const TItem &item);
    void Clear();
    bool HasItem() const { return FHasItem; }
    const TItem &Item() const { return FItem; }

    int DateStyle() const { return FDateStyle; }
    void SetDateStyle(int style);

private:
    void ValuesChanged();

    TItem FItem;
    bool FHasItem = false;
    int FDateStyle = 0;
};

} // namespace bv
