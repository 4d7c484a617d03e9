/*
 * Asks the kernel for the type of the file system under a path and matches it against two
 * optical-disc types.
 */
#include "platform/read_only_media.h"

#include <QFile>

#include <sys/vfs.h>

namespace bv::platform {

namespace {

constexpr long Iso9660Magic = 0x9660;
constexpr long UdfMagic = 0x15013346;

} // namespace

bool IsReadOnlyMediaType(long fsType)
{
    return fsType == Iso9660Magic || fsType == UdfMagic;
}

bool OnReadOnlyMedia(const QString &path)
{
    struct statfs info
    {
    };
    // The empty path is refused before the call; a failing statfs also counts as not read-only.
    if (path.isEmpty() || ::statfs(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return IsReadOnlyMediaType(static_cast<long>(info.f_type));
}

} // namespace bv::platform
