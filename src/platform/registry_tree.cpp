/*
 * Finds, adds and removes the sub-keys and values of an in-memory tree of keys, and splits a key
 * path into the names that lead down it. Every lookup is a linear search with the same
 * case-insensitive comparison. Adding a sub-key or setting a value searches first, so a list
 * filled through these methods never holds two names that differ only in case. The limits on depth
 * and name length are checked in the path splitter alone; the methods that add take a name as it
 * comes.
 */
#include "platform/registry_tree.h"

#include <algorithm>

namespace bv::platform {

bool SameRegistryName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

namespace {

template <class Range, class NameOf> auto FindByName(Range &range, const QString &name, NameOf nameOf)
{
    return std::find_if(range.begin(), range.end(),
                        [&](const auto &entry) { return SameRegistryName(nameOf(entry), name); });
}

const QString &KeyNameOf(const std::unique_ptr<RegistryKey> &key)
{
    return key->Name;
}
const QString &ValueNameOf(const RegistryValue &value)
{
    return value.Name;
}

} // namespace

RegistryKey *RegistryKey::FindSubKey(const QString &name) const
{
    const auto it = FindByName(SubKeys, name, KeyNameOf);
    return it == SubKeys.end() ? nullptr : it->get();
}

RegistryKey &RegistryKey::SubKeyOrNew(const QString &name)
{
    if (RegistryKey *existing = FindSubKey(name))
        return *existing;
    auto key = std::make_unique<RegistryKey>();
    key->Name = name;
    SubKeys.push_back(std::move(key));
    // The list holds owning pointers, so this reference survives later growth of the vector and
    // ends only with the key itself.
    return *SubKeys.back();
}

bool RegistryKey::RemoveSubKey(const QString &name)
{
    const auto it = FindByName(SubKeys, name, KeyNameOf);
    if (it == SubKeys.end())
        return false;
    // Erasing the owning pointer destroys the key with its whole subtree, so pointers that
    // FindSubKey gave into it dangle afterwards.
    SubKeys.erase(it);
    return true;
}

const RegistryValue *RegistryKey::FindValue(const QString &name) const
{
    const auto it = FindByName(Values, name, ValueNameOf);
    // This points into the vector itself: adding or removing a value can invalidate it.
    return it == Values.end() ? nullptr : &*it;
}

void RegistryKey::SetValue(const QString &name, RegistryData data)
{
    const auto it = FindByName(Values, name, ValueNameOf);
    if (it != Values.end())
        it->Data = std::move(data);
    else
        Values.push_back(RegistryValue{name, std::move(data)});
}

bool RegistryKey::RemoveValue(const QString &name)
{
    const auto it = FindByName(Values, name, ValueNameOf);
    if (it == Values.end())
        return false;
    Values.erase(it);
    return true;
}

std::optional<QStringList> SplitRegistryPath(const QString &path)
{
    QStringList names = path.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // 64 names still pass and 65 do not; a path without names gives an empty list, not nullopt.
    if (names.size() > kMaxRegistryKeyDepth)
        return std::nullopt;
    for (const QString &name : names) {
        if (name.size() > kMaxRegistryKeyNameLength)
            return std::nullopt;
    }
    return names;
}

} // namespace bv::platform
