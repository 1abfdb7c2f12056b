#include "platform/shell/MemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // The allocator's own starting threshold, set explicitly so that it no longer moves.
    constexpr int kMappedFromBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

} // namespace platform
