/*
 * Keeps a tree of keys and typed values in memory, and loads and saves it through an optional
 * backing file. Lookups walk the tree without changing it, while writes go through WriteData and
 * KeyForWrite, which create what is missing. Changes set FDirty, and Flush clears it once the file
 * is saved, so an unchanged registry is not written. The end of the file holds the instance shared
 * by the program, opened through a slot that also lets another registry be installed.
 */
#include "platform/registry.h"

#include "platform/app_paths.h"
#include "platform/percent_escape.h"
#include "platform/registry_file.h"
#include "platform/service_slot.h"

#include <QDebug>

namespace bv::platform {

std::unique_ptr<Registry> Registry::InMemory()
{
    return std::unique_ptr<Registry>(new Registry(nullptr));
}

std::unique_ptr<Registry> Registry::OpenFile(const QString &filePath)
{
    return std::unique_ptr<Registry>(new Registry(std::make_unique<RegistryFile>(filePath)));
}

Registry::Registry(std::unique_ptr<RegistryFile> file) : FFile(std::move(file))
{
    // Without a file the tree starts empty. After a failed load it is empty too and FDirty stays
    // false, so merely opening a damaged file does not cause it to be replaced.
    if (FFile) {
        RegistryFile::LoadResult loaded = FFile->Load();
        FRoot = std::move(loaded.Root);
        FOpenError = loaded.Error;
    }
}

Registry::~Registry()
{
    // The last chance to save pending changes. Nobody is left to receive the result, so a failure
    // is only logged.
    if (FDirty && !Flush())
        qWarning().noquote() << FLastError;
}

QString Registry::FilePath() const
{
    return FFile ? FFile->Path() : QString();
}

RegistryKey *Registry::FindKey(const QString &path) const
{
    const auto names = SplitRegistryPath(path);
    if (!names)
        return nullptr;
    // The cast lets one walk serve both the const readers and the deleting methods, which need a
    // key they can change. The const callers must only read through the returned pointer.
    auto *key = const_cast<RegistryKey *>(&FRoot);
    for (const QString &name : *names) {
        key = key->FindSubKey(name);
        if (!key)
            return nullptr;
    }
    return key;
}

RegistryKey *Registry::KeyForWrite(const QString &path)
{
    const auto names = SplitRegistryPath(path);
    if (!names)
        return nullptr;
    RegistryKey *key = &FRoot;
    for (const QString &name : *names) {
        // Checked before SubKeyOrNew, which would hide whether the key is new. Creating a key
        // without values thus still counts as a change to save, while passing through existing
        // keys does not.
        if (!key->FindSubKey(name))
            FDirty = true;
        key = &key->SubKeyOrNew(name);
    }
    return key;
}

bool Registry::KeyExists(const QString &path) const
{
    return FindKey(path) != nullptr;
}

bool Registry::CreateKey(const QString &path)
{
    return KeyForWrite(path) != nullptr;
}

bool Registry::DeleteKey(const QString &path)
{
    const auto names = SplitRegistryPath(path);
    if (!names || names->isEmpty())
        return false;
    // The parent has to be found because it owns the sub-key: for "A\B\C" the walk ends at "A\B"
    // and "C" is removed from it. FindKey is used so that deleting below a missing parent creates
    // nothing.
    RegistryKey *parent = FindKey(names->mid(0, names->size() - 1).join(QLatin1Char('\\')));
    if (!parent || !parent->RemoveSubKey(names->last()))
        return false;
    FDirty = true;
    return true;
}

QStringList Registry::SubKeys(const QString &path) const
{
    QStringList names;
    if (const RegistryKey *key = FindKey(path)) {
        for (const auto &subKey : key->SubKeys)
            names << subKey->Name;
    }
    return names;
}

QStringList Registry::ValueNames(const QString &path) const
{
    QStringList names;
    if (const RegistryKey *key = FindKey(path)) {
        for (const RegistryValue &value : key->Values)
            names << value.Name;
    }
    return names;
}

const RegistryData *Registry::FindData(const QString &path, const QString &name) const
{
    const RegistryKey *key = FindKey(path);
    const RegistryValue *value = key ? key->FindValue(name) : nullptr;
    return value ? &value->Data : nullptr;
}

bool Registry::ValueExists(const QString &path, const QString &name) const
{
    return FindData(path, name) != nullptr;
}

bool Registry::DeleteValue(const QString &path, const QString &name)
{
    RegistryKey *key = FindKey(path);
    if (!key || !key->RemoveValue(name))
        return false;
    FDirty = true;
    return true;
}

namespace {

template <class T> std::optional<T> DataAs(const RegistryData *data)
{
    // A missing value and one of another type both end up as nullopt, since get_if gives null when
    // the type differs.
    if (const T *typed = data ? std::get_if<T>(data) : nullptr)
        return *typed;
    return std::nullopt;
}

} // namespace

std::optional<int32_t> Registry::ReadInteger(const QString &path, const QString &name) const
{
    return DataAs<int32_t>(FindData(path, name));
}

std::optional<QString> Registry::ReadString(const QString &path, const QString &name) const
{
    return DataAs<QString>(FindData(path, name));
}

std::optional<QByteArray> Registry::ReadBinary(const QString &path, const QString &name) const
{
    return DataAs<QByteArray>(FindData(path, name));
}

std::optional<bool> Registry::ReadBool(const QString &path, const QString &name) const
{
    const auto integer = ReadInteger(path, name);
    if (!integer)
        return std::nullopt;
    return *integer != 0;
}

bool Registry::WriteData(const QString &path, const QString &name, RegistryData data)
{
    // Tested before KeyForWrite, so that a refused value name does not leave newly created keys
    // behind.
    if (name.size() > kMaxRegistryValueNameLength)
        return false;
    RegistryKey *key = KeyForWrite(path);
    if (!key)
        return false;
    key->SetValue(name, std::move(data));
    // Set even when the new data equals the old; no comparison is made.
    FDirty = true;
    return true;
}

bool Registry::WriteInteger(const QString &path, const QString &name, int32_t value)
{
    return WriteData(path, name, value);
}

bool Registry::WriteString(const QString &path, const QString &name, const QString &value)
{
    return WriteData(path, name, value);
}

bool Registry::WriteBinary(const QString &path, const QString &name, const QByteArray &value)
{
    return WriteData(path, name, value);
}

bool Registry::WriteBool(const QString &path, const QString &name, bool value)
{
    // Passes an integer because the stored types are integer, string and binary; ReadBool reverses
    // it.
    return WriteData(path, name, value ? 1 : 0);
}

bool Registry::Flush()
{
    // An in-memory registry returns here with FDirty still set, so IsDirty() keeps reporting its
    // changes.
    if (!FDirty || !FFile)
        return true;
    // FDirty stays set on failure, so a later Flush or the destructor tries again.
    if (!FFile->Save(FRoot, &FLastError))
        return false;
    FLastError.clear();
    FDirty = false;
    return true;
}

QString EscapeKeyName(const QString &userName)
{
    // A lone "%" never comes out of the escaping, so it can stand for the empty name, which
    // would otherwise name the parent key itself.
    if (userName.isEmpty())
        return QStringLiteral("%");
    return PercentEscape(userName, QStringLiteral("\\/"));
}

QString UnescapeKeyName(const QString &keyName)
{
    // Must come before the general unescaping, because this "%" is the mark for the empty name and
    // not the start of an escape.
    if (keyName == QLatin1String("%"))
        return {};
    return PercentUnescape(keyName);
}

namespace {

std::unique_ptr<Registry> OpenAppRegistry()
{
    auto registry = Registry::OpenFile(ConfigDir() + QStringLiteral("registry.json"));
    // A damaged file is only logged; the empty registry is still returned, so callers fall back on
    // their defaults.
    if (!registry->OpenError().isEmpty())
        qWarning().noquote() << registry->OpenError();
    return registry;
}

ServiceSlot<Registry> &AppRegistrySlot()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static ServiceSlot<Registry> slot(OpenAppRegistry);
    return slot;
}

} // namespace

Registry &AppRegistry()
{
    return AppRegistrySlot().Get();
}

std::unique_ptr<Registry> SetAppRegistry(std::unique_ptr<Registry> registry)
{
    return AppRegistrySlot().Set(std::move(registry));
}

} // namespace bv::platform
