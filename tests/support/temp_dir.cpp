#include "support/temp_dir.h"

#include <stdexcept>

namespace bvtest {

TempDir::TempDir()
{
    if (!FDir.isValid())
        throw std::runtime_error("cannot create a temporary directory");
}

ScopedEnv::ScopedEnv(const char *name, const QString &value)
    : FName(name), FOld(qgetenv(name)), FHadOld(qEnvironmentVariableIsSet(name))
{
    qputenv(name, value.toUtf8());
}

ScopedEnv::~ScopedEnv()
{
    if (FHadOld)
        qputenv(FName.constData(), FOld);
    else
        qunsetenv(FName.constData());
}

} // namespace bvtest
