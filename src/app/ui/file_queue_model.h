#pragma once

#include "app/core/file_queue.h"

#include <QAbstractTableModel>

namespace bv {

// The file encryption tool's queue as the list shows it: "Folder", "Filename", "Date" and "Size"
// (right-aligned).
class TFileQueueModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    const TFileQueue &Queue() const { return FQueue; }
    void Append(const TFileNodeData &node);
    void Remove(int row);
    void Clear();
    void Sort(int column, Qt::SortOrder order);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    TFileQueue FQueue;
};

} // namespace bv
