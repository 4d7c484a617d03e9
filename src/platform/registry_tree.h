#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace bv::platform {

// Limits of the settings tree, the same for what the program writes and what a file may hold.
constexpr int kMaxRegistryKeyDepth = 64;
constexpr int kMaxRegistryKeyNameLength = 255;
constexpr int kMaxRegistryValueNameLength = 16383;

// The order of the alternatives is the type of the value.
using RegistryData = std::variant<int32_t, QString, QByteArray>;

struct RegistryValue
{
    QString Name;
    RegistryData Data;
};

// One key of the settings tree: its values and sub-keys, each kept in the order in which it was
// created. Names compare case-insensitively and keep the spelling they were created with.
struct RegistryKey
{
    QString Name;
    std::vector<RegistryValue> Values;
    std::vector<std::unique_ptr<RegistryKey>> SubKeys;

    RegistryKey *FindSubKey(const QString &name) const;
    // The sub-key of that name, created at the end of the list when missing.
    RegistryKey &SubKeyOrNew(const QString &name);
    bool RemoveSubKey(const QString &name);

    const RegistryValue *FindValue(const QString &name) const;
    // A new value goes at the end; an existing one takes the new data (and type) in its place.
    void SetValue(const QString &name, RegistryData data);
    bool RemoveValue(const QString &name);
};

bool SameRegistryName(const QString &a, const QString &b);

// The names of a backslash-separated key path ("Software\\Brimvane 1.90\\alice"); empty parts
// are skipped, so "" and "\\" name the root. Nullopt when the path is deeper than
// kMaxRegistryKeyDepth or a name is longer than kMaxRegistryKeyNameLength.
std::optional<QStringList> SplitRegistryPath(const QString &path);

} // namespace bv::platform
