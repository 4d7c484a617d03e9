#pragma once

#include <QString>

namespace bv {

// True when path names an existing directory.
bool DirExists(const QString &path);

// Makes sure a directory exists, creating missing parents first. True when it exists afterwards;
// an empty path gives true without creating anything.
bool ForceDirectoryChain(const QString &path);

} // namespace bv
