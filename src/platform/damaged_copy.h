#pragma once

#include <QString>

namespace bv::platform {

// The name a damaged file is kept under before a save replaces it: path + ".bad", or + ".bad.2",
// ".bad.3" ... when that is taken, so that every damaged copy kept earlier stays.
QString DamagedCopyPath(const QString &path);

} // namespace bv::platform
