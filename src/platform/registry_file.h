#pragma once

#include "platform/registry_tree.h"

#include <QString>

namespace bv::platform {

// The settings file behind a file-backed Registry.
class RegistryFile
{
public:
    explicit RegistryFile(QString filePath);

    struct LoadResult
    {
        RegistryKey Root;
        QString Error; // empty when the file was read, or when there is none yet
    };

    // Reads the file. A file that cannot be read or is damaged gives an empty tree and the
    // reason; it is left as it is until the next Save, which first keeps it under the next free
    // damaged-copy name (damaged_copy.h), so that the copies of earlier damaged files stay.
    LoadResult Load();

    // Writes the tree through a replacing file (replacing_file.h): a new file, mode 0600, every
    // write checked, renamed over the old one; the folder is created with mode 0700. A damaged
    // file is kept (a hard link or a copy) before the new file takes its name. On
    // failure the old file is untouched and *error says why, with the file and the system's reason
    // ("No space left on device").
    bool Save(const RegistryKey &root, QString *error);

    const QString &Path() const { return FPath; }

private:
    QString FPath;
    bool FKeepDamaged = false;
};

} // namespace bv::platform
