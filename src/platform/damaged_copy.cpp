#include "platform/damaged_copy.h"

#include <QFileInfo>

namespace bv::platform {

QString DamagedCopyPath(const QString &path)
{
    QString copy = path + QStringLiteral(".bad");
    // A link whose file is gone still takes the name.
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n)
        copy = path + QStringLiteral(".bad.%1").arg(n);
    return copy;
}

} // namespace bv::platform
