#pragma once

#include <QStringList>

namespace bvinspect {

inline constexpr int ExitDone = 0;
inline constexpr int ExitRefused = 1;
inline constexpr int ExitUsage = 2;

// Runs one command line (without the program name): prints the JSON on standard output, the
// reason for a refusal or a usage error on standard error; answers the exit code.
int RunCommand(const QStringList &arguments);

} // namespace bvinspect
