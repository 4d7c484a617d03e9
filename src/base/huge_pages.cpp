/*
 * Passes two memory hints to the Linux kernel through madvise and ignores the result; where the
 * platform lacks a hint, its function does nothing.
 */
#include "base/huge_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace bv {

void PreferHugePages([[maybe_unused]] void *data, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t HugePage = std::uintptr_t(2) << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    // Rounds inward to 2 MiB borders: 3..9 MiB becomes 4..8 MiB. A small range can end up with end
    // below first, and the unsigned difference would then wrap, hence the test.
    const std::uintptr_t first = (start + HugePage - 1) & ~(HugePage - 1);
    const std::uintptr_t end = (start + size) & ~(HugePage - 1);
    if (end > first)
        ::madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#endif
}

void PopulateForWriting([[maybe_unused]] void *data, [[maybe_unused]] std::size_t size)
{
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    constexpr std::size_t WorthACall = std::size_t(1) << 20;
    if (size < WorthACall)
        return;
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    // Rounds outward, as madvise needs a page-aligned start and the partly covered end pages
    // belong to the range too.
    const auto start = reinterpret_cast<std::uintptr_t>(data) & ~(page - 1);
    const std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + size + page - 1) & ~(page - 1);
    ::madvise(reinterpret_cast<void *>(start), end - start, MADV_POPULATE_WRITE);
#endif
}

} // namespace bv
