#pragma once

#include "app/core/item_list_rows.h"

#include <QAbstractTableModel>

#include <functional>

namespace bv {

// The item list's rows and five columns over the entries of a TItemListRows: the cell texts
// (with the secret columns masked while Scramble is on), the type picture in the Type column and
// the column captions. The entries change only through the list's controller, which makes every
// change of order or count inside Change and calls DataChanged after changes in place.
class TItemListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TItemListModel(TItemListRows &rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    bool Scramble() const { return FScramble; }
    void SetScramble(bool scramble);
    int DateStyle() const { return FDateStyle; }
    void SetDateStyle(int style);

    // Runs change, which may reorder, add or remove entries; views start over afterwards.
    void Change(const std::function<void()> &change);
    // Entries changed in place: every cell is drawn again.
    void DataChanged();

private:
    TItemListRows &FRows;
    bool FScramble = false;
    int FDateStyle = 0;
};

} // namespace bv
