#pragma once

#include <QString>

namespace bv::platform {
class Registry;
}

// Where the program keeps its settings in the registry.
namespace bv {

// The key shared by all users: "LastUser", "NoltBaseThemeColor", "OnlyAllowOneInstance".
QString AppSettingsKey();
// The key of one user's settings and window layout; the name is escaped so that it stays one
// key whatever characters it holds.
QString UserSettingsKey(const QString &userName);
// A sub-key of a user's key ("Toolbars", "MainToolbarOrder", "PassGen" ...).
QString UserSettingsSubKey(const QString &userName, const QString &subKey);

// The user who logged in last; empty when none is stored.
QString ReadLastUser(const platform::Registry &registry);

} // namespace bv
