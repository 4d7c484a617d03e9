#pragma once

#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <new>

namespace dv_test {

// Leaves the process this much address space beyond what it uses now; an allocation beyond it ends the
// process with exit code 3. Builds with the address sanitizer reserve far more address space than they use
// and are left without the limit. For tests that run hostile input in a child process (EXPECT_EXIT).
inline void LimitAddressSpaceTo(qint64 extraBytes)
{
#if !defined(__SANITIZE_ADDRESS__)
    std::ifstream statm("/proc/self/statm");
    qint64 pages = 0;
    statm >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages * sysconf(_SC_PAGESIZE) + extraBytes);
    const rlimit bound{limit, limit};
    setrlimit(RLIMIT_AS, &bound);
#else
    (void)extraBytes;
#endif
    std::set_new_handler([] { _exit(3); });
}

} // namespace dv_test
