#pragma once

#include <cstddef>

namespace bv {

// Asks the kernel to back the untouched memory [data, data + size) with huge pages where it can.
// A vault of a few hundred megabytes is otherwise faulted in 4 KiB at a time, which costs more
// than reading and decrypting it. Call it on freshly allocated memory before writing to it; only
// whole huge pages inside the range are affected, and a refusal (or another system) changes
// nothing but the speed.
void PreferHugePages(void *data, std::size_t size);

// Asks the kernel to put memory behind [data, data + size) at once, before it is written. Faulting
// it in page by page as the bytes arrive costs far more on some virtual machines. Ranges under a
// megabyte are left as they are, the call would cost more than it saves. Like PreferHugePages, a
// refusal changes nothing but the speed.
void PopulateForWriting(void *data, std::size_t size);

} // namespace bv
