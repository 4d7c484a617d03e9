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
    QList<QByteArray> values;
    for (int index : indices)
        values << QByteArray::number(index);
    return NewDragData(vault, ItemDragMimeType, values);
}

std::optional<int32_t> DraggedFolderId(const QMimeData *data, const TVault &vault)
{
    const auto values = ValuesOf(data, FolderDragMimeType, vault);
    bool ok = false;
    const int32_t id = values && values->size() == 1 ? values->front().toInt(&ok) : 0;
    return ok ? std::optional<int32_t>(id) : std::nullopt;
}

std::optional<std::vector<int>> DraggedItemIndices(const QMimeData *data, const TVault &vault)
{
    const auto values = ValuesOf(data, ItemDragMimeType, vault);
    if (!values)
        return std::nullopt;
    std::vector<int> indices;
    const auto count = static_cast<qsizetype>(vault.Items().size());
    for (const QByteArray &value : *values) {
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok || index < 0 || index >= count)
            return std::nullopt;
        indices.push_back(index);
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

} // namespace bv
