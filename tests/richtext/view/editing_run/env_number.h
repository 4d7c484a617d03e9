#pragma once

#include <QtGlobal>

namespace dv_run {

// A number from the environment, or fallback: the long random runs are asked for by hand this way.
inline int EnvNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace dv_run
