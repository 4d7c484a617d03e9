/*
 * Turns a dragged folder or dragged list entries into mime data and back. The data carries ids and
 * row numbers instead of the objects themselves, which mean something only in the vault they came
 * from. Both readers therefore compare the origin stored in the data with their own and answer
 * nullopt when it differs, just as they do for data of another type.
 */
#include "app/core/folder_drag_data.h"

#include "app/core/vault.h"

#include <QCoreApplication>
#include <QList>
#include <QMimeData>

#include <algorithm>

namespace bv {

namespace {

// Names this process and vault: "<process id>:<vault address>".
QByteArray SourceOf(const TVault &vault)
{
    // Both parts are needed: two processes can have a vault at the same address, and one process
    // can hold more than one vault.
    return QByteArray::number(QCoreApplication::applicationPid()) + ':' +
           QByteArray::number(reinterpret_cast<quintptr>(&vault), 16);
}

// The drag's values ("source;v1,v2,...") when data holds type and comes from vault.
std::optional<QList<QByteArray>> ValuesOf(const QMimeData *data, const QString &type, const TVault &vault)
{
    if (!data || !data->hasFormat(type))
        return std::nullopt;
    const QByteArray bytes = data->data(type);
    const qsizetype split = bytes.indexOf(';');
    if (split < 0 || bytes.left(split) != SourceOf(vault))
        return std::nullopt;
    const QByteArray values = bytes.mid(split + 1);
    // Splitting empty bytes would give a list with one empty value, so no values at all is handled
    // separately.
    return values.isEmpty() ? QList<QByteArray>() : values.split(',');
}

QMimeData *NewDragData(const TVault &vault, const QString &type, const QList<QByteArray> &values)
{
    auto *data = new QMimeData;
    data->setData(type, SourceOf(vault) + ';' + values.join(','));
    return data;
}

} // namespace

QMimeData *NewFolderDragData(const TVault &vault, const TFolderNode &folder)
{
    return NewDragData(vault, FolderDragMimeType, {QByteArray::number(folder.Data.FolderId)});
}

QMimeData *NewItemDragData(const TVault &vault, const std::vector<int> &indices)
{
    std::vector<int32_t> rows(indices.begin(), indices.end());
    // Decoding refuses rows out of order, so they are sorted and made unique here: {4, 1, 4} is
    // sent as {1, 4}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    const TFolderNode *folder = vault.ListFolder();
    const TItemDragData drag{QCoreApplication::applicationPid(), folder ? folder->Data.FolderId : -1, rows};
    auto *data = new QMimeData;
    data->setData(ItemDragMimeType, EncodeItemDrag(drag));
    return data;
}

std::optional<int32_t> DraggedFolderId(const QMimeData *data, const TVault &vault)
{
    const auto values = ValuesOf(data, FolderDragMimeType, vault);
    bool ok = false;
    const int32_t id = values && values->size() == 1 ? values->front().toInt(&ok) : 0;
    // ok turns true only when there is exactly one value and it parses as a number, which tells a
    // real id of 0 from the fallback 0 above.
    return ok ? std::optional<int32_t>(id) : std::nullopt;
}

std::optional<std::vector<int>> DraggedItemIndices(const QMimeData *data, const TVault &vault)
{
    if (!data || !data->hasFormat(ItemDragMimeType))
        return std::nullopt;
    const auto drag = DecodeItemDrag(data->data(ItemDragMimeType));
    const TFolderNode *folder = vault.ListFolder();
    // Rows are positions in one folder's list, so they count only while the vault's list still
    // belongs to the folder the drag started from.
    if (!drag || !IsOwnItemDrag(*drag) || !folder || folder->Data.FolderId != drag->FolderId)
        return std::nullopt;
    // The list may have become shorter since the drag began. As the rows ascend, testing the last
    // one is enough: with 5 entries a last row of 4 passes, while 5 refuses the whole drag.
    const auto count = static_cast<int32_t>(vault.Items().size());
    // Decoding already refused negative rows and rows out of order.
    if (!drag->Rows.empty() && drag->Rows.back() >= count)
        return std::nullopt;
    return std::vector<int>(drag->Rows.begin(), drag->Rows.end());
}

} // namespace bv
