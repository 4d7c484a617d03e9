#pragma once

#include <QString>
#include <QStringList>

// The recent-files list: the most recent file first.
namespace bv {

// Puts path at the top of files, dropping an older entry of the same path, and cuts the list to
// maxItems entries (at least one).
void AddRecentFile(QStringList &files, const QString &path, int maxItems);

// What the list shows for a file: with hidePathExtension its name without folder and
// extension, otherwise the full path.
QString RecentFileCaption(const QString &path, bool hidePathExtension);

} // namespace bv
