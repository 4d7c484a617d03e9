/*
 * Compares and shortens vault file names purely as text, without looking at the disk.
 */
#include "app/core/vault_session.h"

#include <QFileInfo>

namespace bv {

bool IsUntitledFile(const QString &fileName)
{
    return fileName.toLower() == QLatin1String(UntitledFileName);
}

QString FileNameOnly(const QString &fileName)
{
    return QFileInfo(fileName).fileName();
}

} // namespace bv
