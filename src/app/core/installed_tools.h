#pragma once

#include <QString>

#include <vector>

namespace bv::platform {
class Registry;
}

namespace bv {

// The key under which the maker's programs note where they are installed.
QString InstalledToolsKey();

// One entry of the Tools menu: the caption and the program it starts.
struct TInstalledTool
{
    QString DisplayName;
    QString Path;

    bool operator==(const TInstalledTool &) const = default;
};

// The tools listed under InstalledToolsKey(), in the order of its sub-keys: each sub-key with an
// "Executable" that exists as a file, is not ownExecutable (compared ignoring case) and has a
// "DisplayName". Nothing when the key is missing.
std::vector<TInstalledTool> ReadInstalledTools(const platform::Registry &registry, const QString &ownExecutable);

// The box shown when a listed tool is gone from where it was installed.
QString ToolMissingText(const QString &displayName, const QString &path);

} // namespace bv
