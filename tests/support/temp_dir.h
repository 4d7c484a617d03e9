#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace bvtest {

// A throw-away directory for one test; the data and config folders of the program
// can be pointed at it through BRIMVANE_DATA_DIR and BRIMVANE_CONFIG_DIR.
class TempDir
{
public:
    TempDir();
    QString path() const { return FDir.path(); }
    QString file(const QString &name) const { return FDir.filePath(name); }

private:
    QTemporaryDir FDir;
};

// The permission bits of a file or folder (0 when it cannot be read).
mode_t ModeOf(const QString &path);

// Sets an environment variable for the lifetime of the object and restores it afterwards.
class ScopedEnv
{
public:
    ScopedEnv(const char *name, const QString &value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

private:
    QByteArray FName;
    QByteArray FOld;
    bool FHadOld;
};

} // namespace bvtest
