#include "platform/shell/MemoryReturn.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void returnLargeBlocksToSystem() {
#if defined(__GLIBC__)
    // Set explicitly, the threshold no longer moves; smaller blocks stay on the heap as before.
    constexpr int kMappedFromBytes = 1024 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMappedFromBytes);
#endif
}

} // namespace platform
