#pragma once

#include "app/core/details_rows.h"

#include <QAbstractTableModel>

namespace bv {

// The rows of the details pane for one item: a label column and a value column, one row per
// field of the item's type. The pane holds a copy of the item it shows; Clear shows none. While
// Scramble is on, the user names and passwords show as runs of "x", as in the item list.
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

    bool Scramble() const { return FScramble; }
    void SetScramble(bool scramble);

private:
    void ValuesChanged();

    TItem FItem;
    bool FHasItem = false;
    int FDateStyle = 0;
    bool FScramble = false;
};

} // namespace bv
