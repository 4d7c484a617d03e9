#pragma once

#include <QString>

namespace bv::platform {

// True for the file-system types of optical discs (ISO 9660 and UDF), from which a program runs
// but can never write beside itself. fsType is the f_type of statfs.
bool IsReadOnlyMediaType(long fsType);

// True when the file system holding path is one of those types; false also when it cannot be told.
bool OnReadOnlyMedia(const QString &path);

} // namespace bv::platform
