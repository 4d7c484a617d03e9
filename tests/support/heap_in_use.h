#pragma once

// The heap's own count of the bytes it has handed out and not taken back (glibc), for tests and benchmarks
// that check what a structure keeps.

#include <malloc.h>

#include <cstdint>

namespace dv_test {

inline int64_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>(info.uordblks + info.hblkhd);
}

} // namespace dv_test
