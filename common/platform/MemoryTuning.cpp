#include "MemoryTuning.h"

#include <cstdlib> // defines __GLIBC__ on the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace ovantis {

void KeepFreedMemoryForReuse()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 16 << 20); // the largest value glibc accepts is 32 MiB
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

} // namespace ovantis
