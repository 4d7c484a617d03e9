#include "app/core/recent_files.h"

#include <QFileInfo>

#include <algorithm>

namespace bv {

void AddRecentFile(QStringList &files, const QString &path, int maxItems)
{
    files.removeAll(path);
    files.prepend(path);
    const qsizetype keep = std::max(maxItems, 1);
    if (files.size() > keep)
        files.resize(keep);
}

QString RecentFileCaption(const QString &path, bool hidePathExtension)
{
    return hidePathExtension ? QFileInfo(path).completeBaseName() : path;
}

} // namespace bv
