#include "platform/file_calls.h"

#include <cstdio>

#include <unistd.h>

namespace bv::platform {

namespace {

TFileCalls &Current()
{
    static TFileCalls calls{::fsync, ::link, std::rename};
    return calls;
}

} // namespace

const TFileCalls &FileCalls()
{
    return Current();
}

ScopedFileCalls::ScopedFileCalls(const TFileCalls &calls) : FOld(Current())
{
    Current() = calls;
}

ScopedFileCalls::~ScopedFileCalls()
{
    Current() = FOld;
}

} // namespace bv::platform
