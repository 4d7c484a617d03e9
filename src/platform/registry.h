#pragma once

#include "platform/registry_tree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace bv::platform {

class RegistryFile;

// The program's settings store: a tree of keys addressed by backslash paths
// ("Software\\Brimvane 1.90\\alice\\Toolbars"), each holding typed values. Key and value names
// compare case-insensitively. Sub-keys and values are listed in the order they were created; a
// value that is written again keeps its place. Booleans are stored as integers 0 and 1, and any
// integer reads back as a boolean (non-zero is true). A value of another type than the one asked
// for reads as absent.
//
// A file-backed registry reads its file when opened and writes it on Flush() and, when changed
// since, on destruction. GUI thread only.
class Registry
{
public:
    // A registry that lives in memory only (tests).
    static std::unique_ptr<Registry> InMemory();
    // A registry backed by the given file. A damaged or unreadable file gives an empty registry
    // and OpenError() says so; the file is left alone until settings are saved, when it is kept
    // beside the new one with ".bad" added to its name (".bad.2", ".bad.3" ... when that is taken).
    static std::unique_ptr<Registry> OpenFile(const QString &filePath);

    ~Registry();
    Registry(const Registry &) = delete;
    Registry &operator=(const Registry &) = delete;

    bool KeyExists(const QString &path) const;
    // Creates the key and its missing parents; false only for an invalid path (deeper than 64
    // keys or a name longer than 255 characters).
    bool CreateKey(const QString &path);
    // Deletes the key with its values and sub-keys; the root cannot be deleted.
    bool DeleteKey(const QString &path);
    QStringList SubKeys(const QString &path) const;

    QStringList ValueNames(const QString &path) const;
    bool ValueExists(const QString &path, const QString &name) const;
    bool DeleteValue(const QString &path, const QString &name);

    std::optional<int32_t> ReadInteger(const QString &path, const QString &name) const;
    std::optional<QString> ReadString(const QString &path, const QString &name) const;
    std::optional<QByteArray> ReadBinary(const QString &path, const QString &name) const;
    std::optional<bool> ReadBool(const QString &path, const QString &name) const;

    // Each creates the key when missing; false only for an invalid path or value name.
    bool WriteInteger(const QString &path, const QString &name, int32_t value);
    bool WriteString(const QString &path, const QString &name, const QString &value);
    bool WriteBinary(const QString &path, const QString &name, const QByteArray &value);
    bool WriteBool(const QString &path, const QString &name, bool value);

    // Writes the file when anything changed since it was read or last written. Returns false
    // and sets LastError() when it cannot be written; the changes stay pending. Always true
    // for an in-memory registry.
    bool Flush();
    bool IsDirty() const { return FDirty; }

    // Why the file could not be used when it was opened; empty when it was read or absent.
    const QString &OpenError() const { return FOpenError; }
    // Why the last Flush failed; empty after a successful one.
    const QString &LastError() const { return FLastError; }
    // The backing file, empty for an in-memory registry.
    QString FilePath() const;

private:
    explicit Registry(std::unique_ptr<RegistryFile> file);
    RegistryKey *FindKey(const QString &path) const;
    RegistryKey *KeyForWrite(const QString &path);
    const RegistryData *FindData(const QString &path, const QString &name) const;
    bool WriteData(const QString &path, const QString &name, RegistryData data);

    RegistryKey FRoot;
    std::unique_ptr<RegistryFile> FFile;
    bool FDirty = false;
    QString FOpenError;
    QString FLastError;
};

// Makes a user name usable as one key name: "\\", "/", "%" and control characters become "%XX",
// and the empty name becomes "%", so the name can neither split into several keys nor reach a
// sibling or the parent. Reversible.
QString EscapeKeyName(const QString &userName);
QString UnescapeKeyName(const QString &keyName);

// The program's registry: on first use, the file "registry.json" in ConfigDir().
Registry &AppRegistry();
// Installs another registry (tests: Registry::InMemory()) and hands back the previous one;
// null makes the next AppRegistry() open the file again.
std::unique_ptr<Registry> SetAppRegistry(std::unique_ptr<Registry> registry);

} // namespace bv::platform
