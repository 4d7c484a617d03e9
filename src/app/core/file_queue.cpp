#include "app/core/file_queue.h"

#include "app/core/byte_size_text.h"
#include "app/core/date_pattern.h"

#include <QFileInfo>

#include <algorithm>
#include <numeric>

namespace bv {

namespace {

qsizetype NameStart(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

QString FolderPart(const QString &path)
{
    return path.left(NameStart(path));
}

QString NamePart(const QString &path)
{
    return path.mid(NameStart(path));
}

// The name that is the same for every path of one file; the absolute path for a file that is gone.
QString FileIdentity(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

template <typename T> int Order(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

} // namespace

std::optional<TFileNodeData> ReadFileNodeData(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || info.isDir())
        return std::nullopt;
    return TFileNodeData{info.absoluteFilePath(), FromQDateTime(info.lastModified()), info.size()};
}

bool QueueHoldsFile(const TFileQueue &queue, const QString &path)
{
    const QString identity = FileIdentity(path);
    return std::any_of(queue.begin(), queue.end(),
                       [&](const TFileNodeData &node) { return FileIdentity(node.FileName) == identity; });
}

QString FileNodeText(const TFileNodeData &node, int column, const QLocale &locale)
{
    switch (column) {
    case fqcFolder:
        return FolderPart(node.FileName);
    case fqcFilename:
        return NamePart(node.FileName);
    case fqcDate:
        return node.FileTime > 0 ? FormatDatePattern(u"c", node.FileTime, locale) : QString();
    case fqcSize:
        return FormatByteSize(node.FileSize, locale);
    default:
        return {};
    }
}

int CompareFileNodes(const TFileNodeData &a, const TFileNodeData &b, int column)
{
    switch (column) {
    case fqcFolder:
        return FolderPart(a.FileName).compare(FolderPart(b.FileName), Qt::CaseInsensitive);
    case fqcFilename:
        return NamePart(a.FileName).compare(NamePart(b.FileName), Qt::CaseInsensitive);
    case fqcDate:
        return Order(a.FileTime, b.FileTime);
    case fqcSize:
        return Order(a.FileSize, b.FileSize);
    default:
        return 0;
    }
}

std::vector<int> SortedFileRows(const TFileQueue &queue, int column, Qt::SortOrder order)
{
    std::vector<int> rows(queue.size());
    std::iota(rows.begin(), rows.end(), 0);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        const int result = CompareFileNodes(queue[a], queue[b], column);
        return order == Qt::AscendingOrder ? result < 0 : result > 0;
    });
    return rows;
}

} // namespace bv
