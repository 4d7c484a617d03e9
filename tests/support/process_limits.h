#pragma once

// Bounds for a test's child process (a death test) that feeds the program hostile sizes: memory and processor
// time it may not exceed, so that a reader or a layout that grows out of bounds ends the child with a clear
// exit code or signal instead of stalling the suite or exhausting the machine.

#include <QtGlobal>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <new>

namespace bvtest {

// Leaves the process this much address space beyond what it uses now; an allocation beyond it ends the
// process with exit code 3. Builds with the address sanitizer reserve far more address space than they use
// and are left without the limit.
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

// Leaves the process this many more seconds of processor time: past them it ends by SIGXCPU (by SIGKILL a few
// seconds later should it catch that). Processor time rather than wall time, so that a loaded machine does not
// end a run that is merely waiting for a core.
inline void LimitProcessorSecondsTo(int seconds)
{
    rusage used{};
    getrusage(RUSAGE_SELF, &used);
    const rlim_t limit = static_cast<rlim_t>(used.ru_utime.tv_sec + used.ru_stime.tv_sec + 1 + seconds);
    const rlimit bound{limit, limit + 5};
    setrlimit(RLIMIT_CPU, &bound);
}

} // namespace bvtest
