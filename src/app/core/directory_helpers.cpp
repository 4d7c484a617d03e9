/*
 * Checks for and creates directories through Qt's file classes.
 */
#include "app/core/directory_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace bv {

bool DirExists(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

bool ForceDirectoryChain(const QString &path)
{
    if (path.isEmpty() || DirExists(path))
        return true;
    // A success reported by mkpath is confirmed by looking at the disk again.
    return QDir().mkpath(path) && DirExists(path);
}

} // namespace bv
