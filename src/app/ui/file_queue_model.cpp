#include "app/ui/file_queue_model.h"

#include <QDir>

namespace bv {

namespace {

const char *const ColumnCaptions[FileQueueColumnCount] = {"Folder", "Filename", "Date", "Size"};

Qt::Alignment ColumnAlignment(int column)
{
    return (column == fqcSize ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

void TFileQueueModel::Append(const TFileNodeData &node)
{
    const int row = rowCount();
    beginInsertRows({}, row, row);
    FQueue.push_back(node);
    endInsertRows();
}

void TFileQueueModel::Remove(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows({}, row, row);
    FQueue.erase(FQueue.begin() + row);
    endRemoveRows();
}

void TFileQueueModel::Clear()
{
    beginResetModel();
    FQueue.clear();
    endResetModel();
}

void TFileQueueModel::Sort(int column, Qt::SortOrder order)
{
    Q_EMIT layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selection follows its rows to their new places.
    TFileQueue sorted;
    std::vector<int> newRow(FQueue.size());
    for (int row : SortedFileRows(FQueue, column, order)) {
        newRow[row] = int(sorted.size());
        sorted.push_back(FQueue[row]);
    }
    FQueue = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(newRow[index.row()], index.column());
    changePersistentIndexList(before, after);
    Q_EMIT layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int TFileQueueModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(FQueue.size());
}

int TFileQueueModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : FileQueueColumnCount;
}

QVariant TFileQueueModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return FileNodeText(FQueue[index.row()], index.column());
    if (role == Qt::TextAlignmentRole)
        return int(ColumnAlignment(index.column()));
    // The folder and the name may be shown cut: the tool tip gives the whole path.
    if (role == Qt::ToolTipRole && (index.column() == fqcFolder || index.column() == fqcFilename))
        return QDir::toNativeSeparators(FQueue[index.row()].FileName);
    return {};
}

QVariant TFileQueueModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= FileQueueColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(ColumnCaptions[section]);
    if (role == Qt::TextAlignmentRole)
        return int(ColumnAlignment(section));
    return {};
}

} // namespace bv
