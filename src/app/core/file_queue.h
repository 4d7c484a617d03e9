#pragma once

#include "base/date_time.h"

#include <QLocale>
#include <QString>

#include <optional>
#include <vector>

namespace bv {

// One queued file of the file encryption tool.
struct TFileNodeData
{
    QString FileName;       // full path
    TDateTime FileTime = 0; // last write
    qint64 FileSize = 0;
};

using TFileQueue = std::vector<TFileNodeData>;

// The queue's columns.
enum TFileQueueColumn : int { fqcFolder = 0, fqcFilename = 1, fqcDate = 2, fqcSize = 3 };
inline constexpr int FileQueueColumnCount = 4;

// The row for a file that exists and is no directory; nullopt otherwise.
std::optional<TFileNodeData> ReadFileNodeData(const QString &path);

// Whether the queue holds the file at path already, under this name or another one (a link, a path
// through "..").
bool QueueHoldsFile(const TFileQueue &queue, const QString &path);

// What a column shows: the folder with its trailing separator, the file name, the time as the
// locale's short date and long time (empty for no time), the size as FormatByteSize gives it.
QString FileNodeText(const TFileNodeData &node, int column, const QLocale &locale = QLocale());

// Orders two rows by a column: folder or name case-insensitively, or time, or size. Negative,
// zero or positive; 0 for a column outside the four.
int CompareFileNodes(const TFileNodeData &a, const TFileNodeData &b, int column);

// The row numbers of the queue in the order of a column, rows that compare equal keeping theirs.
std::vector<int> SortedFileRows(const TFileQueue &queue, int column, Qt::SortOrder order);

} // namespace bv
