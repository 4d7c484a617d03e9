/*
 * Builds the program's folder strings and creates folders on demand. User folders are derived from
 * DataDir(), so asking for one also creates the data folder, though not the user's own. Every
 * folder string passes through WithTrailingSlash or gets its slash appended, which lets callers
 * add a file name directly.
 */
#include "platform/app_paths.h"

#include "platform/percent_escape.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace bv::platform {

namespace {

QString WithTrailingSlash(const QString &dir)
{
    return dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
}

// The override from the environment when it is set and not empty, else the standard location
// with the given sub-folder.
QString FolderFromEnvironment(const char *overrideName, QStandardPaths::StandardLocation location,
                              const QString &subFolder)
{
    const QString overridden = qEnvironmentVariable(overrideName);
    // A relative override is resolved against the current directory. cleanPath drops a trailing
    // slash, so exactly one is added back.
    if (!overridden.isEmpty())
        return WithTrailingSlash(QDir::cleanPath(QDir(overridden).absolutePath()));
    return WithTrailingSlash(QStandardPaths::writableLocation(location) + QLatin1Char('/') + subFolder);
}

} // namespace

QString ProgramDir()
{
    return WithTrailingSlash(QCoreApplication::applicationDirPath());
}

QString ResourcePath(const QString &name)
{
    return ProgramDir() + name;
}

QString DataDir()
{
    const QString dir = FolderFromEnvironment("BRIMVANE_DATA_DIR", QStandardPaths::GenericDataLocation,
                                              QStringLiteral("Brimvane/Data"));
    EnsurePrivateDir(dir);
    return dir;
}

QString ConfigDir()
{
    return FolderFromEnvironment("BRIMVANE_CONFIG_DIR", QStandardPaths::GenericConfigLocation,
                                 QStringLiteral("Brimvane"));
}

QString UserFolderName(const QString &userName)
{
    // No other name can produce a lone "%", because a percent sign in a name is itself escaped.
    if (userName.isEmpty())
        return QStringLiteral("%");
    // Dots are escaped only in these two names, which would otherwise lead to the data folder or
    // its parent; "a.b" keeps its dot.
    if (userName == QLatin1String(".") || userName == QLatin1String(".."))
        return PercentEscape(userName, QStringLiteral("."));
    return PercentEscape(userName, QStringLiteral("/\\"));
}

QString UserDataDir(const QString &userName)
{
    return DataDir() + UserFolderName(userName) + QLatin1Char('/');
}

QString UserDialogStateDir(const QString &userName)
{
    return UserDataDir(userName) + QStringLiteral(".dialogs/");
}

bool EnsurePrivateDir(const QString &path, QString *error)
{
    const QString cleaned = QDir::cleanPath(QDir(path).absolutePath());
    if (QFileInfo(cleaned).isDir())
        return true;
    const QString parent = QFileInfo(cleaned).path();
    // Parents are made first, since mkdir creates one level only. The root is its own parent,
    // which ends the recursion.
    if (parent != cleaned && !EnsurePrivateDir(parent, error))
        return false;
    if (::mkdir(QFile::encodeName(cleaned).constData(), 0700) == 0)
        return true;
    // Saved at once, because the file check below may change errno.
    const int err = errno;
    if (err == EEXIST && QFileInfo(cleaned).isDir())
        return true; // made by someone else meanwhile
    if (error)
        *error = QStringLiteral("Cannot create the folder \"%1\": %2")
                     .arg(cleaned, QString::fromLocal8Bit(std::strerror(err)));
    return false;
}

} // namespace bv::platform
