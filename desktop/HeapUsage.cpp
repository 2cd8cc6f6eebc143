/*
 * Reports the live heap size from the allocator in use, chosen when compiling: the sanitizer's
 * counter or glibc's mallinfo2.
 */
#include "HeapUsage.h"

#include <malloc.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PRISMHOLD_SANITIZED_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PRISMHOLD_SANITIZED_HEAP 1
#endif
#endif

#ifdef PRISMHOLD_SANITIZED_HEAP
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace desktop {

std::size_t heapBytesInUse()
{
#ifdef PRISMHOLD_SANITIZED_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    // Large blocks are mapped separately and counted in hblkhd, so both fields are needed for the
    // total.
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace desktop
