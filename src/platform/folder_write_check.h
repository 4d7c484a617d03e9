#pragma once

#include <QString>

namespace bv::platform {

// Why no new file can be made in folder, as the system says it ("No space left on device",
// "Permission denied", "Not a directory"); empty when one can. A file is made and removed to learn
// it (unnamed where the file system allows it), through the platform's file calls.
QString FolderWriteProblem(const QString &folder);

} // namespace bv::platform
